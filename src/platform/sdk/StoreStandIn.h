// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/World.h"

namespace engine {

// What the store platform is started with; all of it comes from the settings
// (store.clientId, store.clientToken, store.serverUrl) and none of it is ever logged.
struct StoreClientConfig {
    std::string clientId;
    std::string clientToken;
    std::string serverUrl;
    bool regionChina = true;
    static StoreClientConfig FromSettings();
};

struct AntiAddictionConfig {
    std::string gameId;
    bool useStoreLogin = true;
    bool showSwitchAccount = false;
};

struct StoreUser {
    std::string objectId;
    std::string nickname;
};

struct StoreError {
    int code = 0;
    std::string message;
};

// The desktop stand-in of the store platform's SDK: sign-in with a store account, the
// remembered login (kept in the data folder, in its own file, as the real SDK keeps its own
// session), logout and the real-name / play-time check, whose result is a code (500: the
// player may play). Asynchronous answers come on a later frame, on the main thread.
//
// Outcomes from the settings:
//   store.login.outcome        "ok" (default), "cancelled" (error 80002), "failed" or
//                              "silent" (the platform never answers)
//   store.login.errorCode      code of a failed login (default 80001)
//   store.login.userId         object id of the signed-in player (default "desktop-player")
//   store.logout.outcome       "ok" (default) or "failed"
//   store.antiAddiction.code   result of the check (default 500)
// Lives as long as its World (World::Service<StoreStandIn>()).
class StoreStandIn final : public WorldService {
public:
    static constexpr int kCodeAllowed = 500;
    static constexpr int kCodeLoginCancelled = 80002;
    static constexpr const char* kSessionFile = "store_session.json";

    using UserCallback = std::function<void(std::optional<StoreUser>)>;
    using LoginCallback = std::function<void(std::optional<StoreUser>, std::optional<StoreError>)>;
    using CheckCallback = std::function<void(int code, const std::string& message)>;

    explicit StoreStandIn(World& world);
    ~StoreStandIn() override;

    // False (with the reason logged, never the values) when the client id or token is missing.
    bool Init(const StoreClientConfig& config);
    void InitCommunity(const std::string& clientId);
    bool initialised() const { return initialised_; }

    void GetCurrentUser(UserCallback callback);
    void Login(LoginCallback callback);
    // Nothing on success; the platform's error otherwise (the login stays forgotten either way).
    std::optional<StoreError> Logout();
    const std::optional<StoreUser>& currentUser() const { return user_; }

    void InitAntiAddiction(AntiAddictionConfig config, CheckCallback callback);
    // Runs the check for the user; its callback gets the code on a later frame.
    void StartAntiAddiction(const std::string& userIdentifier);

    // Runs the answers that are due; the frame phase calls it.
    void Tick();

private:
    std::filesystem::path SessionPath() const;
    void LoadSession();
    void SaveSession();
    void Later(std::function<void()> job);

    World& world_;
    int phaseHandler_ = 0;
    bool initialised_ = false;
    std::optional<StoreUser> user_;
    AntiAddictionConfig antiAddiction_;
    CheckCallback checkCallback_;
    std::vector<std::function<void()>> due_;
};

}  // namespace engine
