// SPDX-License-Identifier: MIT
#include "services/NetMessages.h"

#include <limits>

#include "platform/prefs/Settings.h"

namespace {

using nlohmann::json;

// Writes requests as JSON and reads replies field by field. The two Read helpers succeed and leave
// the target alone when a key is missing or null, but fail on a wrong type. The overloads for
// derived replies fill the shared base part first, then their own fields, stopping at the first
// failure.
bool ReadText(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const json& j, const char* key, std::int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // A fractional form such as 3.0 is refused too, since the parser stores it as a float.
    if (!it->is_number_integer()) return false;
    const auto v = it->get<std::int64_t>();
    // 2147483648 fits the 64-bit read but is refused here, where the cast would turn it negative.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

LevelRequest::LevelRequest() : gameId(engine::Settings::Get().GetInt("statistics.gameId", 0)) {}

nlohmann::ordered_json LevelRequest::ToJson() const {
    return {{"gameId", gameId},         {"deviceType", deviceType},   {"deviceId", deviceId},
            {"startLevel", startLevel}, {"finishLevel", finishLevel}, {"failLevel", failLevel},
            {"timeStamp", timeStamp}};
}

nlohmann::ordered_json LoginRequest::ToJson() const {
    return {{"id", id}, {"avatarUrl", avatarUrl}, {"nickName", nickName}};
}

nlohmann::ordered_json RankRequest::ToJson() const { return {{"id", id}}; }

namespace game {

bool ReadReply(const json& j, ResponseData& out) { return j.is_object() && ReadText(j, "error", out.error); }

bool ReadReply(const json& j, LevelResponse& out) {
    // The cast picks the base overload; without it this function would call itself endlessly.
    return ReadReply(j, static_cast<ResponseData&>(out)) && ReadText(j, "deviceID", out.deviceID);
}

bool ReadReply(const json& j, LoginResponse& out) {
    return ReadReply(j, static_cast<ResponseData&>(out)) && ReadText(j, "id", out.id);
}

bool ReadReply(const json& j, RankResponse& out) {
    if (!ReadReply(j, static_cast<ResponseData&>(out)) || !ReadInt(j, "selfRankIndex", out.selfRankIndex)) return false;
    auto it = j.find("rankInfos");
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const json& item : *it) {
        RankInfo info;
        if (!item.is_object() || !ReadInt(item, "rankIndex", info.rankIndex) || !ReadText(item, "id", info.id) ||
            !ReadText(item, "nickName", info.nickName) || !ReadText(item, "avatarUrl", info.avatarUrl) ||
            !ReadText(item, "score", info.score))
            return false;
        // Entries are appended as they pass, so a bad third item returns false with the first two
        // already in out.
        out.rankInfos.push_back(std::move(info));
    }
    return true;
}

}  // namespace game
