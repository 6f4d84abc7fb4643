// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The records the statistics server speaks: requests are written with their fields in
// declaration order as the JSON keys; replies are read leniently (a missing key keeps its
// default) but a key of the wrong type makes the whole reply unreadable.

struct RequestData {
    virtual ~RequestData() = default;
    virtual nlohmann::ordered_json ToJson() const { return nlohmann::ordered_json::object(); }
};

struct ResponseData {
    std::string error;
};

struct LevelRequest : RequestData {
    // gameId comes from the setting statistics.gameId.
    LevelRequest();
    std::int32_t gameId = 0;
    std::string deviceType = "ios";
    std::string deviceId;
    std::string startLevel = "-1";
    std::string finishLevel = "-1";
    std::string failLevel = "-1";
    std::string timeStamp = "-1";
    nlohmann::ordered_json ToJson() const override;
};

struct LevelResponse : ResponseData {
    std::string deviceID;
};

struct LoginRequest : RequestData {
    std::string id;
    std::string avatarUrl;
    std::string nickName;
    nlohmann::ordered_json ToJson() const override;
};

struct LoginResponse : ResponseData {
    std::string id;
};

struct RankRequest : RequestData {
    std::string id;
    nlohmann::ordered_json ToJson() const override;
};

struct RankInfo {
    std::int32_t rankIndex = 0;
    std::string id;
    std::string nickName;
    std::string avatarUrl;
    std::string score;
};

struct RankResponse : ResponseData {
    std::vector<RankInfo> rankInfos;
    std::int32_t selfRankIndex = 0;
};

namespace game {

// Fill a reply from the JSON of "msgs"; false when it cannot be read as that reply.
bool ReadReply(const nlohmann::json& json, ResponseData& out);
bool ReadReply(const nlohmann::json& json, LevelResponse& out);
bool ReadReply(const nlohmann::json& json, LoginResponse& out);
bool ReadReply(const nlohmann::json& json, RankResponse& out);

}  // namespace game
