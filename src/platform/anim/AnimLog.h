// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// Logs a warning the first time this exact text comes up in the process (missing states,
// clips and handlers would otherwise repeat every frame for every pooled copy).
void LogWarningOnce(const std::string& message);

}  // namespace engine
