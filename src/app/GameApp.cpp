// SPDX-License-Identifier: MIT
// Placeholder until the application assembly lands.
