// SPDX-License-Identifier: MIT
#include "platform/anim/AnimationLibrary.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"

namespace engine {
namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// Problems of one entry, prefixed with where it is.
struct Report {
    // Held by reference, so several reports can add to one list, while `ok` belongs to each report
    // alone.
    std::vector<std::string>& out;
    std::string where;
    bool ok = true;
    // Records the problem and lets parsing go on, so one load can list several problems. The
    // parsers look at `ok` at the end to decide whether the entry is kept.
    void Error(const std::string& message) {
        out.push_back(where + ": " + message);
        ok = false;
    }
};

// False (and an error) when `obj` is no object; its keys are checked otherwise.
bool CheckKeys(const json& obj, std::initializer_list<const char*> allowed, Report& r, const char* what) {
    // An unknown key clears `ok` but the result stays true: a misspelt key rejects the whole
    // entry, yet the rest of it is still read and its other errors are listed too.
    if (!obj.is_object()) {
        r.Error(std::string(what) + " must be an object");
        return false;
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
            r.Error("unknown key '" + it.key() + "'");
    }
    return true;
}

// The list under `key`; empty when absent, and an error when it is no list.
const json& ListOf(const json& obj, const char* key, Report& r) {
    // Static, because a reference to it is returned and has to outlive the call.
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) {
        r.Error(std::string("'") + key + "' must be a list");
        return empty;
    }
    return *it;
}

// True only when a finite number was stored. A missing key gives false without an error and leaves
// `out` alone, so the caller's default stays; a wrong type gives false and an error.
bool ReadNumber(const json& obj, const char* key, float& out, Report& r) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_number()) {
        r.Error(std::string("'") + key + "' must be a number");
        return false;
    }
    const float value = it->get<float>();
    // A number such as 1e300 is fine as a double but does not fit a float.
    if (!std::isfinite(value)) {
        r.Error(std::string("'") + key + "' is out of range");
        return false;
    }
    out = value;
    return true;
}

// A missing key and a wrong type both give an empty text, and only the second is reported, so
// callers that need the text test for empty themselves.
std::string ReadString(const json& obj, const char* key, Report& r) {
    auto it = obj.find(key);
    if (it == obj.end()) return {};
    if (!it->is_string()) {
        r.Error(std::string("'") + key + "' must be a text");
        return {};
    }
    return it->get<std::string>();
}

// Only the whole vectors take three numbers. Everything else takes one, so "localPosition.x" has
// one dimension just like "alpha".
int DimensionsOf(const std::string& property) {
    static const std::set<std::string> vectors = {"localPosition", "localEulerAngles", "localScale"};
    return vectors.count(property) ? 3 : 1;
}

bool ParseCurve(const json& j, AnimationCurve& curve, Report& r) {
    if (!CheckKeys(j, {"path", "property", "interpolation", "keys"}, r, "a curve")) return false;
    curve.path = ReadString(j, "path", r);
    curve.property = ReadString(j, "property", r);
    if (curve.property.empty()) r.Error("a curve needs a 'property'");
    curve.dimensions = DimensionsOf(curve.property);
    const std::string interp = ReadString(j, "interpolation", r);
    if (interp.empty() || interp == "linear") {
        curve.interpolation = CurveInterpolation::Linear;
    } else if (interp == "smooth") {
        curve.interpolation = CurveInterpolation::Smooth;
    } else if (interp == "constant") {
        curve.interpolation = CurveInterpolation::Constant;
    } else {
        r.Error("unknown interpolation '" + interp + "' (linear, smooth or constant)");
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        r.Error("curve '" + curve.property + "' needs a non-empty 'keys' list");
        return false;
    }
    // The list length must be one more than the dimensions: [0.5, 1] fits "alpha", while
    // "localScale" needs four numbers such as [0.5, 1, 1, 1]. The first bad key ends the curve.
    for (const json& k : *keys) {
        // A key is [time, value] or [time, x, y, z].
        if (!k.is_array() || k.size() != static_cast<size_t>(1 + curve.dimensions) ||
            !std::all_of(k.begin(), k.end(),
                         [](const json& v) { return v.is_number() && std::isfinite(v.get<float>()); })) {
            r.Error("curve '" + curve.property + "': a key must be [time, " +
                    (curve.dimensions == 3 ? std::string("x, y, z]") : std::string("value]")));
            return false;
        }
        AnimationKey key;
        key.time = k[0].get<float>();
        for (int d = 0; d < curve.dimensions; ++d) key.value[d] = k[static_cast<size_t>(d + 1)].get<float>();
        curve.keys.push_back(key);
    }
    // Evaluate searches by time and needs this order. The sort is stable, so keys of equal time
    // stay in file order and a jump inside a curve can be written as two keys at one time.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    // `r` covers the whole clip, so after an earlier error even a valid curve returns false and is
    // not added; the clip is dropped in that case anyway.
    return r.ok;
}

// Returns null if anything in the clip was reported. `fallbackName` is empty for clips of a file's
// own list, which makes their name mandatory, and is the state's name for inline clips.
std::shared_ptr<AnimationClip> ParseClip(const json& j, const std::string& fallbackName, Report& r) {
    if (!j.is_object()) {
        r.Error("a clip must be an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = ReadString(j, "name", r);
    if (clip->name.empty()) clip->name = fallbackName;
    if (clip->name.empty()) r.Error("a clip needs a 'name'");
    // Errors from here on name the clip; those above carry only the outer place.
    r.where += " clip '" + clip->name + "'";
    CheckKeys(j, {"name", "length", "loop", "curves", "events"}, r, "a clip");
    if (auto loop = j.find("loop"); loop != j.end()) {
        if (loop->is_boolean())
            clip->loop = loop->get<bool>();
        else
            r.Error("'loop' must be true or false");
    }
    if (auto curves = j.find("curves"); curves != j.end()) {
        if (!curves->is_array()) r.Error("'curves' must be a list");
        for (const json& c : curves->is_array() ? *curves : json::array()) {
            AnimationCurve curve;
            if (ParseCurve(c, curve, r)) clip->curves.push_back(std::move(curve));
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) r.Error("'events' must be a list");
        for (const json& e : events->is_array() ? *events : json::array()) {
            if (!CheckKeys(e, {"time", "function", "int", "float", "string"}, r, "an event")) continue;
            AnimationEvent ev;
            if (!ReadNumber(e, "time", ev.time, r)) r.Error("an event needs a 'time'");
            ev.functionName = ReadString(e, "function", r);
            if (ev.functionName.empty()) r.Error("an event needs a 'function'");
            // The integer is read through a float: 2.7 becomes 2, and whole numbers above 16777216
            // may be rounded. The limits below keep the cast within the range of int.
            float number = 0.0f;
            if (ReadNumber(e, "int", number, r)) {
                if (number >= -1e9f && number <= 1e9f)
                    ev.intParameter = static_cast<int>(number);
                else
                    r.Error("'int' is out of range");
            }
            ReadNumber(e, "float", ev.floatParameter, r);
            ev.stringParameter = ReadString(e, "string", r);
            clip->events.push_back(std::move(ev));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Without a length the clip lasts until its last key or event.
    if (!ReadNumber(j, "length", clip->length, r)) {
        // back() is valid and the latest key, since ParseCurve accepts only curves with at least
        // one key and sorts them. A last key at 1.2 and a last event at 1.5 give a length of 1.5.
        for (const auto& c : clip->curves) clip->length = std::max(clip->length, c.keys.back().time);
        for (const auto& e : clip->events) clip->length = std::max(clip->length, e.time);
    }
    if (clip->length < 0.0f) r.Error("'length' must not be negative");
    // Has to run once the length is settled. A derived length already reaches the last event, so
    // only a negative time can fail then; with a given length of 1, an event at 1.2 is an error
    // too.
    for (const auto& e : clip->events) {
        if (e.time < 0.0f || e.time > clip->length) r.Error("event '" + e.functionName + "' lies outside the clip");
    }
    return r.ok ? clip : nullptr;
}

// "true" and "trigger" both map to If. An unknown or missing mode also returns If, but just so
// that parsing can go on: the error makes ParseController return null.
ConditionMode ParseMode(const std::string& mode, Report& r) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"true", ConditionMode::If},    {"false", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less},  {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual},
        {"trigger", ConditionMode::If},
    };
    for (const auto& [name, value] : modes) {
        if (mode == name) return value;
    }
    r.Error("unknown condition mode '" + mode + "'");
    return ConditionMode::If;
}

// Reads things in the order their references need: parameters before the conditions that name
// them, and a layer's states before its default and transitions, which FindState turns into
// indices. `known` holds the library's clips at this moment. Many errors let parsing continue, but
// a single one makes the result null.
std::shared_ptr<AnimatorController> ParseController(const json& j, Report& r,
                                                    const std::map<std::string, ClipPtr>& known) {
    if (!j.is_object()) {
        r.Error("a controller must be an object");
        return nullptr;
    }
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = ReadString(j, "name", r);
    if (ctrl->name.empty()) r.Error("a controller needs a 'name'");
    r.where += " controller '" + ctrl->name + "'";
    CheckKeys(j, {"name", "parameters", "layers"}, r, "a controller");
    for (const json& p : ListOf(j, "parameters", r)) {
        if (!CheckKeys(p, {"name", "type", "default"}, r, "a parameter")) continue;
        AnimatorParameter param;
        param.name = ReadString(p, "name", r);
        const std::string type = ReadString(p, "type", r);
        if (type == "bool") {
            param.type = AnimatorParameterType::Bool;
        } else if (type == "float") {
            param.type = AnimatorParameterType::Float;
        } else if (type == "int") {
            param.type = AnimatorParameterType::Int;
        } else if (type == "trigger") {
            param.type = AnimatorParameterType::Trigger;
        } else {
            r.Error("parameter '" + param.name + "': unknown type '" + type + "'");
        }
        if (auto d = p.find("default"); d != p.end()) {
            // Every type keeps its default in one float, so true becomes 1 and false 0.
            if (d->is_boolean())
                param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else if (d->is_number() && std::isfinite(d->get<float>()))
                param.defaultValue = d->get<float>();
            else
                r.Error("parameter '" + param.name + "': 'default' must be true, false or a number");
        }
        ctrl->parameters.push_back(param);
    }
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        r.Error("needs a non-empty 'layers' list");
        return nullptr;
    }
    for (const json& l : *layers) {
        AnimatorLayer layer;
        if (!CheckKeys(l, {"name", "default", "states", "transitions"}, r, "a layer")) continue;
        layer.name = ReadString(l, "name", r);
        for (const json& s : ListOf(l, "states", r)) {
            AnimatorState state;
            if (!CheckKeys(s, {"name", "clip", "speed"}, r, "a state")) continue;
            state.name = ReadString(s, "name", r);
            ReadNumber(s, "speed", state.speed, r);
            auto clip = s.find("clip");
            if (clip == s.end()) {
                state.clipName = state.name;
            } else if (clip->is_string()) {
                state.clipName = clip->get<std::string>();
            } else {
                // An inline clip belongs to this controller alone; it takes the state's name.
                Report inner{r.out, r.where + " state '" + state.name + "'"};
                auto parsed = ParseClip(*clip, state.name, inner);
                // The inner report shares the error list but not `ok`, so its failure is carried
                // over by hand; otherwise the controller would be kept with a broken clip.
                if (!inner.ok) r.ok = false;
                state.clip = parsed;
                state.clipName = parsed ? parsed->name : state.name;
            }
            // Without a parsed inline clip, the name is looked up among the known clips. If it is
            // not there, the clip stays null and clipName keeps the name; no error is raised.
            if (!state.clip) {
                if (auto it = known.find(state.clipName); it != known.end()) state.clip = it->second;
            }
            layer.states.push_back(std::move(state));
        }
        if (layer.states.empty()) r.Error("layer '" + layer.name + "' has no states");
        const std::string def = ReadString(l, "default", r);
        // No "default" means the first state. For an unknown name the index is put back to 0 after
        // the error, so it is not left negative.
        layer.defaultState = def.empty() ? 0 : layer.FindState(def);
        if (layer.defaultState < 0) {
            r.Error("layer '" + layer.name + "': default state '" + def + "' does not exist");
            layer.defaultState = 0;
        }
        for (const json& t : ListOf(l, "transitions", r)) {
            AnimatorTransition tr;
            if (!CheckKeys(t, {"from", "to", "exitTime", "conditions"}, r, "a transition")) continue;
            const std::string from = ReadString(t, "from", r);
            const std::string to = ReadString(t, "to", r);
            // A negative index stands both for "from any state" and for a failed lookup. The check
            // below therefore goes back to the text: an empty one or "Any" is accepted, another
            // name that gave -1 is an error.
            tr.from = from.empty() || from == "Any" ? -1 : layer.FindState(from);
            tr.to = layer.FindState(to);
            if (tr.from == -1 && !from.empty() && from != "Any")
                r.Error("transition from unknown state '" + from + "'");
            if (tr.to < 0) r.Error("transition to unknown state '" + to + "'");
            // A valid number under the key is what turns the exit time on, so an exit time of 0
            // counts as well.
            tr.hasExitTime = ReadNumber(t, "exitTime", tr.exitTime, r);
            for (const json& c : ListOf(t, "conditions", r)) {
                if (!CheckKeys(c, {"parameter", "mode", "value"}, r, "a condition")) continue;
                AnimatorCondition cond;
                cond.parameter = ReadString(c, "parameter", r);
                cond.mode = ParseMode(ReadString(c, "mode", r), r);
                ReadNumber(c, "value", cond.threshold, r);
                // The whole parameter list was read before the layers, so its order in the file
                // does not matter here.
                const bool declared = std::any_of(ctrl->parameters.begin(), ctrl->parameters.end(),
                                                  [&](const auto& p) { return p.name == cond.parameter; });
                if (!declared) r.Error("condition on undeclared parameter '" + cond.parameter + "'");
                tr.conditions.push_back(cond);
            }
            layer.transitions.push_back(std::move(tr));
        }
        ctrl->layers.push_back(std::move(layer));
    }
    return r.ok ? ctrl : nullptr;
}
}  // namespace

AnimationLibrary& AnimationLibrary::instance() {
    static AnimationLibrary library;
    return library;
}

std::vector<std::string> AnimationLibrary::LoadFolder(const fs::path& dir) {
    // Set for loads asked for by the caller too, even failed ones, so that a later lookup does not
    // load the default folder on top.
    loaded_ = true;
    std::vector<std::string> errors;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back(dir.string() + ": no such folder");
        return errors;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Sorted to make the result independent of the directory's listing order, which matters twice:
    // of two clips with one name the later file wins, and a controller in "a.json" cannot yet find
    // a clip that only "b.json" brings.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto more = LoadFile(f);
        errors.insert(errors.end(), more.begin(), more.end());
    }
    return errors;
}

std::vector<std::string> AnimationLibrary::LoadFile(const fs::path& file) {
    loaded_ = true;
    std::string error;
    // A failed read shows as a discarded value with the reason in `error`. It goes back to the
    // caller and is not logged here, unlike the problems LoadJson collects.
    const json doc = ReadJsonFile(file, &error);
    if (doc.is_discarded()) return {file.string() + ": " + error};
    // "anim/enemies.json": the folder says which assets the file belongs to.
    return LoadJson(doc, (file.parent_path().filename() / file.filename()).string());
}

// Turns one document into library entries. Clips are stored first, because ParseController looks
// them up in `clips_` while it parses. Each entry has its own Report, so a faulty one is left out
// and the others are still added; all errors meet in one list, which is logged and returned.
std::vector<std::string> AnimationLibrary::LoadJson(const json& doc, const std::string& source) {
    loaded_ = true;
    std::vector<std::string> errors;
    Report top{errors, source};
    if (!CheckKeys(doc, {"clips", "controllers"}, top, "an animation file")) return errors;
    for (const json& c : ListOf(doc, "clips", top)) {
        Report r{errors, source};
        if (auto clip = ParseClip(c, "", r)) AddClip(std::move(clip));
    }
    for (const json& c : ListOf(doc, "controllers", top)) {
        Report r{errors, source};
        if (auto ctrl = ParseController(c, r, clips_)) AddController(std::move(ctrl));
    }
    for (const auto& e : errors) LogError("Animation data " + e);
    return errors;
}

void AnimationLibrary::AddClip(std::shared_ptr<AnimationClip> clip) {
    // A clip of the same name is replaced in the table only: states and players that hold the old
    // pointer keep the old clip alive.
    if (clip) clips_[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(std::shared_ptr<AnimatorController> controller) {
    if (controller) controllers_[controller->name] = std::move(controller);
}

void AnimationLibrary::EnsureLoaded() {
    if (loaded_) return;
    // Set here as well as in LoadFolder, so a missing folder is not searched for again at every
    // lookup.
    loaded_ = true;
    std::error_code ec;
    const fs::path dir = Paths::assets() / "anim";
    if (fs::is_directory(dir, ec)) LoadFolder(dir);
}

// Null for an unknown name. The first lookup may read the whole folder from disk.
ClipPtr AnimationLibrary::FindClip(const std::string& name) {
    EnsureLoaded();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

ControllerPtr AnimationLibrary::FindController(const std::string& name) {
    EnsureLoaded();
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

// Lists what is stored now, sorted by name, and does not start a load as the Find methods do.
std::vector<std::string> AnimationLibrary::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void AnimationLibrary::Clear() {
    clips_.clear();
    controllers_.clear();
    // Lets the next lookup load the default folder again. Clips and controllers still held
    // elsewhere live on through their shared pointers.
    loaded_ = false;
}

}  // namespace engine
