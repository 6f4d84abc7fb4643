// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/StoreStandIn.h"

// The game's wrapper of the store platform: holds the client settings it is started with
// and the anti-addiction configuration, and starts the real-name / play-time check for a
// signed-in player. The settings come from the deployment (store.clientId, store.clientToken,
// store.serverUrl) and are never logged. Made on first use; lives for the application run.
class TapTapSDK {
public:
    static TapTapSDK& Instance();

    std::string clientId;
    std::string clientToken;
    std::string serverUrl;
    engine::AntiAddictionConfig config;

    // Starts the store SDK and its community module; false (logged) without client settings.
    bool Init();
    // Hands the check its callback and starts it for the player; code 500 means may play.
    void InitAntiAddiction(const std::string& userIdentifier, std::function<void(int, const std::string&)> callback);

    // The platform of the current world.
    static engine::StoreStandIn& Store();

private:
    TapTapSDK();
};
