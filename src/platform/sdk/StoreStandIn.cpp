// SPDX-License-Identifier: MIT
#include "platform/sdk/StoreStandIn.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"

namespace engine {

// Imitates a store platform's sign-in and play check, with outcomes read from the settings.
// Requests decide their result and hand a job to Later; Tick, run once a frame, executes the jobs,
// so callbacks do not fire inside the request itself. Logout is the exception and answers
// directly. user_ is the login held in memory, and SaveSession mirrors it to a file that the
// constructor reads back.
StoreClientConfig StoreClientConfig::FromSettings() {
    const Settings& s = Settings::Get();
    return {s.GetString("store.clientId"), s.GetString("store.clientToken"), s.GetString("store.serverUrl"), true};
}

StoreStandIn::StoreStandIn(World& world) : world_(world) {
    phaseHandler_ = world_.AddPhaseHandler(
        FramePhase::AfterRoutines, [this] { Tick(); }, 40);
    LoadSession();
}

StoreStandIn::~StoreStandIn() { world_.RemovePhaseHandler(phaseHandler_); }

// Collects every missing name before it warns, so one log line covers both. An empty server
// address is accepted. A failed call also clears the flag set by an earlier successful one.
bool StoreStandIn::Init(const StoreClientConfig& config) {
    std::string missing;
    if (config.clientId.empty()) missing += " store.clientId";
    if (config.clientToken.empty()) missing += " store.clientToken";
    if (!missing.empty()) {
        LogWarning("The store platform starts without its client settings:" + missing);
        initialised_ = false;
        return false;
    }
    initialised_ = true;
    return true;
}

void StoreStandIn::InitCommunity(const std::string& /*clientId*/) {}

void StoreStandIn::GetCurrentUser(UserCallback callback) {
    // user_ is read when the job runs, not when it is queued: after Login and then GetCurrentUser
    // in one frame, the second callback already sees the new user.
    Later([this, callback = std::move(callback)] {
        if (callback) callback(user_);
    });
}

void StoreStandIn::Login(LoginCallback callback) {
    const Settings& s = Settings::Get();
    const std::string outcome = s.GetString("store.login.outcome", "ok");
    std::optional<StoreUser> user;
    std::optional<StoreError> error;
    if (outcome == "cancelled") {
        error = StoreError{kCodeLoginCancelled, "login cancelled by the player"};
    } else if (outcome == "failed") {
        error = StoreError{s.GetInt("store.login.errorCode", 80001), "login failed"};
    } else if (outcome == "silent") {
        // Nothing is queued, so the callback is dropped and the caller waits without an answer.
        return;
    } else {
        if (outcome != "ok")
            LogWarning("store.login.outcome \"" + outcome + "\" is not ok, cancelled, failed or silent");
        user = StoreUser{s.GetString("store.login.userId", "desktop-player"), "Player"};
    }
    Later([this, user, error, callback = std::move(callback)] {
        if (user) {
            // Stored and saved before the callback, so currentUser() already agrees inside it. A
            // failed or cancelled login leaves the previous user in place.
            user_ = user;
            SaveSession();
        }
        if (callback) callback(user, error);
    });
}

std::optional<StoreError> StoreStandIn::Logout() {
    user_.reset();
    SaveSession();
    if (Settings::Get().GetString("store.logout.outcome", "ok") == "failed") return StoreError{1, "logout failed"};
    return std::nullopt;
}

void StoreStandIn::InitAntiAddiction(AntiAddictionConfig config, CheckCallback callback) {
    antiAddiction_ = std::move(config);
    checkCallback_ = std::move(callback);
}

void StoreStandIn::StartAntiAddiction(const std::string& userIdentifier) {
    // An empty identifier gives 9002 whatever the setting says. The code is fixed here, but
    // checkCallback_ is looked up when the job runs, so a callback replaced in between gets the
    // answer.
    const int code = userIdentifier.empty() ? 9002 : Settings::Get().GetInt("store.antiAddiction.code", kCodeAllowed);
    Later([this, code] {
        if (checkCallback_) checkCallback_(code, code == kCodeAllowed ? "play allowed" : "check not passed");
    });
}

void StoreStandIn::Tick() {
    if (due_.empty()) return;
    // Answers asked for while these run come next frame, as from a real platform.
    std::vector<std::function<void()>> now;
    // The swap also keeps the loop valid: a job that calls Later grows due_, not the vector being
    // walked.
    now.swap(due_);
    for (auto& job : now) job();
}

void StoreStandIn::Later(std::function<void()> job) { due_.push_back(std::move(job)); }

std::filesystem::path StoreStandIn::SessionPath() const { return Paths::dataDir() / kSessionFile; }

void StoreStandIn::LoadSession() {
    user_.reset();
    std::error_code ec;
    const auto path = SessionPath();
    if (!std::filesystem::exists(path, ec)) return;
    const auto json = ReadJsonFile(path, nullptr, {.maxDepth = 4, .maxBytes = 64u << 10});
    // Yields an empty string for a missing key, a value that is not a string or a document that is
    // not an object, so the check below covers all of these. Only objectId is required; a login
    // without a nickname still loads.
    const auto text = [&](const char* key) {
        auto it = json.is_object() ? json.find(key) : json.end();
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (!text("objectId").empty()) {
        user_ = StoreUser{text("objectId"), text("nickname")};
        return;
    }
    LogWarning("The store login file " + path.string() + " cannot be read; the player signs in again");
}

// Writes the file to match user_: no user means the file is removed. Otherwise the text goes to a
// temporary file that is then renamed, so a failed write leaves the previous login intact.
void StoreStandIn::SaveSession() {
    std::error_code ec;
    const auto path = SessionPath();
    if (!user_) {
        std::filesystem::remove(path, ec);
        return;
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto temp = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which some systems refuse for an
        // open file.
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"objectId", user_->objectId}, {"nickname", user_->nickname}}.dump();
        // Buffered text may fail only when it is flushed, so the flush has to come before the
        // stream is tested.
        out.flush();
        if (!out) {
            LogWarning("The store login cannot be remembered in " + path.string());
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) LogWarning("The store login cannot be remembered in " + path.string() + ": " + ec.message());
}

}  // namespace engine
