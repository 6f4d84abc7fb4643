// SPDX-License-Identifier: MIT
#pragma once

#include "core/MonoSingleton.h"

// A place for a socket connection to the game server; the game holds none yet.
class Socket : public MonoSingleton<Socket> {};
