// SPDX-License-Identifier: MIT
#include "screens/TapTapSDK.h"

#include "platform/scene/World.h"

TapTapSDK& TapTapSDK::Instance() {
    // Built on the first call, so the constructor reads the client settings once and later changes
    // to them don't reach this object.
    static TapTapSDK sdk;
    return sdk;
}

TapTapSDK::TapTapSDK() {
    const engine::StoreClientConfig settings = engine::StoreClientConfig::FromSettings();
    clientId = settings.clientId;
    clientToken = settings.clientToken;
    serverUrl = settings.serverUrl;
    // The anti-addiction check runs under the same id as the store client.
    config.gameId = clientId;
    config.useStoreLogin = true;
    config.showSwitchAccount = false;
}

engine::StoreStandIn& TapTapSDK::Store() { return engine::World::Current().Service<engine::StoreStandIn>(); }

bool TapTapSDK::Init() {
    engine::StoreStandIn& store = Store();
    // Only this result goes back to the caller; the community module's start has no part in it.
    const bool ok = store.Init({clientId, clientToken, serverUrl, true});
    store.InitCommunity(clientId);
    return ok;
}

void TapTapSDK::InitAntiAddiction(const std::string& userIdentifier,
                                  std::function<void(int, const std::string&)> callback) {
    engine::StoreStandIn& store = Store();
    // The callback is registered before the check starts, so the outcome finds it in place.
    store.InitAntiAddiction(config, std::move(callback));
    store.StartAntiAddiction(userIdentifier);
}
