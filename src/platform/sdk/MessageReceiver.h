// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A component that takes text messages sent to its object by name, the way the native SDKs
// report back to the game ("SDKControl" gets "OnAdCallBack" with "true" or "false"). A
// component mixes this in beside its engine base; messages arrive on the main thread.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when the component knew the method.
    virtual bool OnMessage(std::string_view method, const std::string& text) = 0;
};

// Hands `text` to every receiver on the active object named `objectName` in the current
// world. False (and a warning in the log) when no such object or no receiver took it.
bool SendMessageTo(std::string_view objectName, std::string_view method, const std::string& text);

}  // namespace engine
