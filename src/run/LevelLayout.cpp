// SPDX-License-Identifier: MIT
#include "run/LevelLayout.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/json/JsonReader.h"

namespace game {

namespace {

using nlohmann::json;

// No coordinate or scale of a board reaches this far; larger ones are typos.
constexpr double kLargest = 1000.0;
// The longest stand-off, speed and time a layout may name.
constexpr float kMostDes = 3.0f;
constexpr float kMostSpeed = 100.0f;
constexpr float kMostSeconds = 600.0f;
constexpr float kMostYaw = 3600.0f;

// std::to_string prints six decimals, so trailing zeros go first and then a point left bare:
// 3.000000 becomes "3." and then "3". The point it prints stops the erasing, so 100 keeps its own
// zeros.
std::string Text(float v) {
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// Reads the fields of one entry; the first failure is kept with the entry's place, and every
// later read is skipped, so a parse function reads straight through and checks once.
class EntryReader {
public:
    // Keeps a reference to `error` and writes it on failure only, so nested readers can share one
    // string. An entry that is not an object fails here, and the keyed reads then return before
    // they touch it. The separator joins place and key: "." inside an entry, ": " at the top of a
    // file.
    EntryReader(const json& entry, std::string where, std::string& error, const char* separator = ".")
        : entry_(entry), where_(std::move(where)), error_(error), separator_(separator) {
        if (!entry_.is_object()) Fail("", "must be an object");
    }

    bool ok() const { return ok_; }

    // Every key must be one of `known`: a misspelt key would silently fall back to a default.
    void AllowOnly(std::initializer_list<std::string_view> known) {
        if (!ok_) return;
        for (const auto& item : entry_.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || item.key() == k;
            if (!found) return Fail(item.key(), "unknown key");
        }
    }

    template <class E>
    void Enum(const char* key, E& out) {
        if (!ok_) return;
        // The key is required, so the default kind of a placement struct never stands in for a
        // forgotten one.
        const json* v = Find(key, true);
        if (!v) return;
        if (!v->is_string()) return Fail(key, "must be a name");
        const auto parsed = ParseEnum<E>(v->get<std::string>());
        if (!parsed) return Fail(key, "unknown kind \"" + v->get<std::string>() + "\"");
        out = *parsed;
    }

    // A number in [low, high]: speeds, times and stand-offs beyond the board's scale are
    // typos that would stall the slide rule or the timers built on them.
    void Number(const char* key, float& out, float low, float high, bool required = false) {
        if (!ok_) return;
        const json* v = Find(key, required);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) return Fail(key, "must be a number");
        const double value = v->get<double>();
        // Both ends are allowed, and the check is made in double before the value is narrowed:
        // with des limited to 0 … 3, 3 passes and 3.01 is refused as "3.01 is outside 0 to 3".
        if (value < low || value > high) return Fail(key, v->dump() + " is outside " + Text(low) + " to " + Text(high));
        out = static_cast<float>(value);
    }

    void Bool(const char* key, bool& out) {
        if (!ok_) return;
        const json* v = Find(key, false);
        if (!v) return;
        if (!v->is_boolean()) return Fail(key, "must be true or false");
        out = v->get<bool>();
    }

    void Vec3(const char* key, glm::vec3& out, bool required) {
        if (!ok_) return;
        const json* v = Find(key, required);
        if (!v) return;
        ReadVec3(*v, key, out);
    }

    // A sub-record such as "itemObs1"; absent means all its defaults.
    const json* Object(const char* key) {
        if (!ok_) return nullptr;
        const json* v = Find(key, false);
        if (v && !v->is_object()) {
            Fail(key, "must be an object");
            return nullptr;
        }
        return v;
    }

    // Takes the value itself rather than a key, so it also serves waypoints, which are bare
    // arrays. The components are written one by one, so a failure on the third leaves the first
    // two changed; ParseLevelLayout clears the layout when an entry fails.
    void ReadVec3(const json& v, const std::string& key, glm::vec3& out) {
        if (!v.is_array() || v.size() != 3) return Fail(key, "must be [x, y, z]");
        for (int i = 0; i < 3; ++i) {
            // Written as a negated <= so that a value that does not compare, such as NaN, is
            // refused too; 1000 and -1000 themselves pass.
            if (!v[i].is_number() || !(std::abs(v[i].get<double>()) <= kLargest)) return Fail(key, "must be [x, y, z]");
            out[i] = v[i].get<float>();
        }
    }

    // Later calls return at once, so the error names the first thing wrong, in the order the parse
    // function reads. An empty key puts the message on the entry itself, as in "waypoints[2]:
    // outside the board".
    void Fail(const std::string& key, const std::string& why) {
        if (!ok_) return;
        ok_ = false;
        error_ = where_ + (key.empty() ? "" : separator_ + key) + ": " + why;
    }

    // A nested reader failed and already wrote its error.
    void MarkFailed() { ok_ = false; }

private:
    // Points into the entry, without a copy. A key present with the value null counts as present
    // and goes on to fail the caller's type check, so "yaw": null is an error and not a default.
    const json* Find(const char* key, bool required) {
        const auto it = entry_.find(key);
        if (it == entry_.end()) {
            if (required) Fail(key, "missing");
            return nullptr;
        }
        return &*it;
    }

    const json& entry_;
    std::string where_;
    std::string& error_;
    std::string separator_;
    bool ok_ = true;
};

std::string Place(const std::string& file, const char* list, std::size_t index) {
    return file + ": " + list + "[" + std::to_string(index) + "]";
}

// Footprints are boxes on the board's axes, so only quarter turns are meaningful.
bool QuarterTurn(float yaw) {
    // The tolerance is a share of a quarter turn, about 0.009 degrees: 270 gives 3 and passes, 45
    // gives 0.5 and is refused. Negative turns and more than one full turn pass as well.
    const float q = yaw / 90.0f;
    return std::fabs(q - std::round(q)) < 1e-4f;
}

// Checks the origin point in x and z only: y is free, and the footprint may reach over the edge.
// The slack lets a position on the edge line pass in spite of float rounding.
bool OnBoard(const glm::vec3& p) {
    constexpr float kSlack = 1e-4f;
    return p.x >= LevelBoard::kMinX - kSlack && p.x <= LevelBoard::kMaxX + kSlack &&
           p.z >= LevelBoard::kMinZ - kSlack && p.z <= LevelBoard::kMaxZ + kSlack;
}

bool Positive(const glm::vec3& s) { return s.x > 0.0f && s.y > 0.0f && s.z > 0.0f; }
bool Sized(const glm::vec3& s) { return s.x <= 20.0f && s.y <= 20.0f && s.z <= 20.0f; }

// Has three outcomes: the list; null with `ok` untouched for an absent key, which callers take as
// an empty list; null with `ok` false and the error set for a value of another type.
const json* List(const json& root, const char* key, const std::string& file, std::string& error, bool& ok) {
    const auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) {
        error = file + ": " + key + ": must be a list";
        ok = false;
        return nullptr;
    }
    return &*it;
}

void ParseObstacle(EntryReader& r, ObstaclePlacement& o) {
    r.AllowOnly({"kind", "position", "yaw", "scale", "des"});
    r.Enum("kind", o.kind);
    r.Vec3("position", o.position, true);
    r.Number("yaw", o.yaw, -kMostYaw, kMostYaw);
    r.Vec3("scale", o.scale, false);
    r.Number("des", o.des, 0.0f, kMostDes);
    if (!r.ok()) return;
    if (!OnBoard(o.position)) return r.Fail("position", "outside the board");
    if (!QuarterTurn(o.yaw)) return r.Fail("yaw", "must be a multiple of 90");
    if (!Positive(o.scale)) return r.Fail("scale", "must be above 0");
    if (!Sized(o.scale)) r.Fail("scale", "must be at most 20");
}

// Yaw may be any angle within its range here, unlike that of obstacles, whose footprints must stay
// on the axes.
void ParseEnemy(EntryReader& r, EnemyPlacement& e) {
    r.AllowOnly({"kind", "moveBool", "position", "yaw"});
    r.Enum("kind", e.kind);
    r.Bool("moveBool", e.moveBool);
    r.Vec3("position", e.position, true);
    r.Number("yaw", e.yaw, -kMostYaw, kMostYaw);
    if (!r.ok()) return;
    if (!OnBoard(e.position)) return r.Fail("position", "outside the board");
    // The level controller starts a marker with moveBool as an enemy and one without as a
    // prop; the other pairings would run a barrel's patrol or leave an enemy unstarted.
    const bool prop =
        e.kind == Enums::AiEnemyId::banzi || e.kind == Enums::AiEnemyId::Tong || e.kind == Enums::AiEnemyId::XiangZi;
    // The bad pairings are those where the two flags are equal. moveBool defaults to true, so a
    // banzi that leaves it out gives true == true and fails: a prop has to say false.
    if (e.moveBool == prop) r.Fail("moveBool", prop ? "must be false for a prop" : "must be true for an enemy");
}

void ParseItemObs(EntryReader& r, ItemObsPlacement& p, const std::string& where, std::string& error) {
    r.AllowOnly({"type", "position", "yaw", "scale", "itemObs0", "itemObs1", "itemObs2"});
    r.Enum("type", p.type);
    r.Vec3("position", p.position, true);
    r.Number("yaw", p.yaw, -kMostYaw, kMostYaw);
    r.Vec3("scale", p.scale, false);
    const json* s0 = r.Object("itemObs0");
    const json* s1 = r.Object("itemObs1");
    const json* s2 = r.Object("itemObs2");
    if (!r.ok()) return;
    if (!OnBoard(p.position)) return r.Fail("position", "outside the board");
    if (!QuarterTurn(p.yaw)) return r.Fail("yaw", "must be a multiple of 90");
    if (!Positive(p.scale)) return r.Fail("scale", "must be above 0");
    if (!Sized(p.scale)) return r.Fail("scale", "must be at most 20");
    // Set before the sub-record is read, so that a blade without an `end` has its own position as
    // its shuttle end instead of the origin.
    p.end = p.position;
    if (s0) {
        // The nested reader shares `error` and extends the place, giving
        // "itemObstacles[0].itemObs0.moveSpeed: …".
        EntryReader b(*s0, where + ".itemObs0", error);
        b.AllowOnly({"moveBool", "end", "moveSpeed", "rotateSpeed", "direction"});
        b.Bool("moveBool", p.itemObs0.moveBool);
        b.Vec3("end", p.end, false);
        b.Number("moveSpeed", p.itemObs0.moveSpeed, 0.0f, kMostSpeed);
        b.Number("rotateSpeed", p.itemObs0.rotateSpeed, -kMostYaw, kMostYaw);
        b.Bool("direction", p.itemObs0.direction);
        if (b.ok() && !OnBoard(p.end)) b.Fail("end", "outside the board");
        // `r` has to learn of the failure without writing a message of its own over the nested
        // one; if it stayed ok, the caller would go on and accept the layout.
        if (!b.ok()) return r.MarkFailed();
    }
    if (s1) {
        EntryReader b(*s1, where + ".itemObs1", error);
        b.AllowOnly({"upDownBool", "speed", "topStopTime", "downStopTime"});
        b.Bool("upDownBool", p.itemObs1.upDownBool);
        b.Number("speed", p.itemObs1.speed, 0.0f, kMostSpeed);
        b.Number("topStopTime", p.itemObs1.topStopTime, 0.0f, kMostSeconds);
        b.Number("downStopTime", p.itemObs1.downStopTime, 0.0f, kMostSeconds);
        if (!b.ok()) return r.MarkFailed();
    }
    if (s2) {
        EntryReader b(*s2, where + ".itemObs2", error);
        b.AllowOnly({"direction", "topStopTime", "downStopTime", "speed", "sequence"});
        b.Bool("direction", p.itemObs2.direction);
        b.Number("topStopTime", p.itemObs2.topStopTime, 0.0f, kMostSeconds);
        b.Number("downStopTime", p.itemObs2.downStopTime, 0.0f, kMostSeconds);
        b.Number("speed", p.itemObs2.speed, 0.0f, kMostSpeed);
        b.Bool("sequence", p.itemObs2.sequence);
        if (!b.ok()) return r.MarkFailed();
    }
}

}  // namespace

// Runs from the whole to the parts: root type, keys, name, then the four lists in a fixed order,
// stopping at the first failure. `layout` is empty after every false return; `error` is written on
// failure only.
bool ParseLevelLayout(const json& root, const std::string& file, LevelLayout& layout, std::string& error) {
    layout = LevelLayout{};
    if (!root.is_object()) {
        error = file + ": must be a JSON object";
        return false;
    }
    {
        EntryReader top(root, file, error, ": ");
        top.AllowOnly({"name", "obstacles", "enemies", "waypoints", "itemObstacles", "comment"});
        if (!top.ok()) return false;
    }
    const auto name = root.find("name");
    if (name == root.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = file + ": name: missing or not a text";
        return false;
    }
    layout.name = name->get<std::string>();

    bool ok = true;
    if (const json* list = List(root, "obstacles", file, error, ok)) {
        for (std::size_t i = 0; ok && i < list->size(); ++i) {
            EntryReader r((*list)[i], Place(file, "obstacles", i), error);
            ParseObstacle(r, layout.obstacles.emplace_back());
            ok = r.ok();
        }
    }
    if (const json* list = ok ? List(root, "enemies", file, error, ok) : nullptr) {
        for (std::size_t i = 0; ok && i < list->size(); ++i) {
            EntryReader r((*list)[i], Place(file, "enemies", i), error);
            ParseEnemy(r, layout.enemies.emplace_back());
            ok = r.ok();
        }
    }
    if (const json* list = ok ? List(root, "waypoints", file, error, ok) : nullptr) {
        for (std::size_t i = 0; ok && i < list->size(); ++i) {
            const std::string where = Place(file, "waypoints", i);
            glm::vec3 p{0.0f};
            EntryReader r(json::object(), where, error);
            r.ReadVec3((*list)[i], "", p);
            if (r.ok() && !OnBoard(p)) r.Fail("", "outside the board");
            ok = r.ok();
            layout.waypoints.push_back(p);
        }
    }
    if (const json* list = ok ? List(root, "itemObstacles", file, error, ok) : nullptr) {
        for (std::size_t i = 0; ok && i < list->size(); ++i) {
            const std::string where = Place(file, "itemObstacles", i);
            EntryReader r((*list)[i], where, error);
            ParseItemObs(r, layout.itemObstacles.emplace_back(), where, error);
            ok = r.ok();
        }
    }
    // Also drops the name and the entries that did parse, so a caller cannot take part of a level
    // for a whole one.
    if (!ok) layout = LevelLayout{};
    return ok;
}

bool LoadLevelLayoutFile(const std::filesystem::path& path, const std::string& file, LevelLayout& layout,
                         std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = file + ": cannot be read";
        return false;
    }
    std::string why;
    // The fields read here nest at most five deep (root, itemObstacles, entry, itemObs0, end),
    // within the depth of 8; the size limit is 1,048,576 bytes. A discarded value marks a failed
    // read, with the reason in `why`.
    const json root = engine::ReadJsonFile(path, &why, {.maxDepth = 8, .maxBytes = 1u << 20});
    if (root.is_discarded()) {
        error = file + ": " + why;
        return false;
    }
    return ParseLevelLayout(root, file, layout, error);
}

}  // namespace game
