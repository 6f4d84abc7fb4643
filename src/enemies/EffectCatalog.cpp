// SPDX-License-Identifier: MIT
#include "enemies/EffectCatalog.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Model.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the fields of one object, noting unknown keys and wrong types as errors of `where`.
class Reader {
public:
    // Keeps references to the object and the error list, so both must outlive the reader. The list
    // is shared by all readers, while the ok flag covers this object alone.
    Reader(const json& object, std::string where, std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), errors_(errors) {}

    bool ok() const { return ok_; }
    // Records and carries on, so one pass reports every problem of an entry; nothing sets the flag
    // back.
    void Fail(const std::string& key, const std::string& what) {
        errors_.push_back(where_ + "." + key + ": " + what);
        ok_ = false;
    }
    // Catches misspelt keys, which would otherwise leave a default in place unnoticed.
    void Known(std::initializer_list<const char*> keys) {
        std::set<std::string> allowed(keys.begin(), keys.end());
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!allowed.count(it.key())) Fail(it.key(), "unknown key");
    }
    template <class T>
    void Get(const char* key, T& out) {
        auto it = object_.find(key);
        // An absent key keeps the default already in the description.
        if (it == object_.end()) return;
        // bool is left out because C++ counts it as arithmetic, while a JSON true is not a number.
        // The bound is checked before the conversion, so a huge value never reaches an int, and
        // its negated form also refuses NaN. A fraction given for an int is cut: 2.7 becomes 2.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            // Numbers are sizes, counts and times of an effect: never past a million.
            if (!it->is_number() || !(std::abs(it->template get<double>()) <= 1e6)) return Fail(key, "not a number");
        }
        try {
            out = it->template get<T>();
        } catch (const json::exception&) {
            Fail(key, "wrong type");
        }
    }
    void Range(const char* key, glm::vec2& out) {
        auto it = object_.find(key);
        if (it == object_.end()) return;
        const auto number = [](const json& v) { return v.is_number() && std::abs(v.get<double>()) <= 1e6; };
        if (!it->is_array() || it->size() != 2 || !number((*it)[0]) || !number((*it)[1]))
            return Fail(key, "not a [min, max] pair");
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        // Equal ends are allowed: [1, 1] is a fixed value. A reversed pair has already been
        // stored, but the failure makes the caller drop the entry.
        if (out.x > out.y) Fail(key, "min above max");
    }
    void Color(const char* key, glm::vec4& out) {
        auto it = object_.find(key);
        if (it != object_.end() && !engine::ParseColor(*it, out)) Fail(key, "not a colour");
    }

private:
    const json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
};

// On false the description may be half filled, so the caller must not keep it.
bool ParseParticle(const json& j, const std::string& where, ParticleDesc& p, std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back(where + ": not an object");
        return false;
    }
    Reader r(j, where, errors);
    r.Known({"name", "from", "to", "burst", "rate", "speed", "size", "life", "gravity", "shape", "radius", "additive",
             "sizeEnd", "y"});
    r.Get("name", p.name);
    r.Color("from", p.from);
    r.Color("to", p.to);
    r.Get("burst", p.burst);
    r.Get("rate", p.rate);
    r.Range("speed", p.speed);
    r.Range("size", p.size);
    r.Range("life", p.life);
    r.Get("gravity", p.gravity);
    r.Get("shape", p.shape);
    r.Get("radius", p.radius);
    r.Get("additive", p.additive);
    r.Get("sizeEnd", p.sizeEnd);
    r.Get("y", p.y);
    // These checks run on the final values, defaults included, whether or not the file gave the
    // key.
    if (p.shape != "point" && p.shape != "sphere" && p.shape != "cone" && p.shape != "circle")
        r.Fail("shape", "unknown shape \"" + p.shape + "\"");
    if (p.burst < 0 || p.burst > 64) r.Fail("burst", "outside 0 to 64");
    if (p.rate < 0 || p.rate > 60) r.Fail("rate", "outside 0 to 60");
    // Testing the minimum is enough, since Range has already refused a maximum below it.
    if (p.life.x <= 0) r.Fail("life", "not above 0");
    return r.ok();
}

}  // namespace

// Keeps one catalog per assets folder, so switching folders loads another. Map entries do not move
// when others are added, so references handed out earlier stay valid.
const EffectCatalog& EffectCatalog::instance() {
    static std::map<std::filesystem::path, EffectCatalog> catalogs;
    // By assets folder: asked for by every effect made, so finding it builds no path.
    auto it = catalogs.find(engine::Paths::assets());
    if (it == catalogs.end()) {
        const std::filesystem::path file = engine::Paths::assets() / "effects" / "effects.json";
        std::vector<std::string> errors;
        EffectCatalog catalog;
        // The result is not needed: a missing or partly broken file still yields a catalog,
        // possibly empty, which is stored. Its errors are therefore logged once and the file is
        // not read again.
        catalog.Load(file, errors);
        for (const std::string& e : errors) engine::LogError(e);
        it = catalogs.emplace(engine::Paths::assets(), std::move(catalog)).first;
    }
    return it->second;
}

bool EffectCatalog::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    const std::string source = "effects/" + file.filename().string();
    std::string error;
    const json j = engine::ReadJsonFile(file, &error);
    // A discarded value is how a failed read shows itself; the reason is in the error text.
    if (j.is_discarded()) {
        errors.push_back(source + ": " + error);
        return false;
    }
    return Parse(j, source, errors);
}

// Adds the good entries even when it returns false; true means only that this call added no
// errors.
bool EffectCatalog::Parse(const json& j, const std::string& source, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so only growth from here counts.
    const size_t before = errors.size();
    // The order matters: indexing a constant object by a key it lacks is not allowed, so contains
    // must come first.
    if (!j.is_object() || !j.contains("effects") || !j["effects"].is_array()) {
        errors.push_back(source + ": no \"effects\" list");
        return false;
    }
    const json& list = j["effects"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = source + ": effects[" + std::to_string(i) + "]";
        const json& e = list[i];
        if (!e.is_object()) {
            errors.push_back(where + ": not an object");
            continue;
        }
        EffectDesc d;
        Reader r(e, where, errors);
        r.Known({"index", "name", "allTime", "model", "number", "harm", "clip", "looks", "particles"});
        // Reported explicitly, because the default index is 0 and the entry would otherwise pass
        // for effect 0.
        if (!e.contains("index")) r.Fail("index", "missing");
        r.Get("index", d.index);
        r.Get("name", d.name);
        r.Get("allTime", d.allTime);
        r.Get("model", d.model);
        r.Get("number", d.number);
        r.Get("harm", d.harm);
        r.Get("clip", d.clip);
        r.Get("looks", d.looks);
        if (d.allTime <= 0) r.Fail("allTime", "not above 0");
        if (d.harm < 0) r.Fail("harm", "below 0");
        // The name becomes part of a file path, so separators and double dots are refused: "puff"
        // passes, "a/puff" does not.
        if (d.model.find_first_of("/\\") != std::string::npos || d.model.find("..") != std::string::npos)
            r.Fail("model", "not a plain name");
        // The first accepted entry keeps the index. A rejected one is never stored, so a later
        // entry may still use its number.
        if (effects_.count(d.index)) r.Fail("index", "repeated");
        // Emitters are read by readers of their own, so their failures do not show in r.ok() and
        // need this flag. One bad emitter drops the whole effect, but the loop goes on to report
        // the others.
        bool particlesOk = true;
        if (auto p = e.find("particles"); p != e.end()) {
            if (!p->is_array()) {
                r.Fail("particles", "not a list");
            } else {
                for (size_t k = 0; k < p->size(); ++k) {
                    ParticleDesc desc;
                    if (ParseParticle((*p)[k], where + ".particles[" + std::to_string(k) + "]", desc, errors))
                        d.particles.push_back(desc);
                    else
                        particlesOk = false;
                }
            }
        }
        if (r.ok() && particlesOk) effects_[d.index] = std::move(d);
    }
    return errors.size() == before;
}

// Null for an unknown index, which includes entries rejected while parsing. The pointer refers
// into the catalog and is valid as long as that entry is.
const EffectDesc* EffectCatalog::Find(int index) const {
    auto it = effects_.find(index);
    return it == effects_.end() ? nullptr : &it->second;
}

}  // namespace game
