// SPDX-License-Identifier: MIT
#include "core/Debugger.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/World.h"

void Debugger::LogAtFrame(std::string_view infor) {
    // Outside a running world (tools) there is no frame to stamp; 0 stands for it.
    const engine::World* world = engine::World::CurrentOrNull();
    const long long frame = world ? world->clock().frameCount() : 0;
    engine::LogInfo("[" + std::to_string(frame) + "]" + std::string(infor));
}

void Debugger::Log(std::string_view infor) { engine::LogInfo(infor); }
void Debugger::LogWarning(std::string_view infor) { engine::LogWarning(infor); }
void Debugger::LogError(std::string_view infor) { engine::LogError(infor); }
