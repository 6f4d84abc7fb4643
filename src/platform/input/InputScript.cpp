// SPDX-License-Identifier: MIT
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Turns the text of an input script into events sorted by frame, plus a list of errors for the
// lines it could not use. Load reads the file and hands its text to Parse, which cuts it into
// lines, drops comments, splits each line into words and has ParseLine fill one event. The words
// are views into the caller's text, so they are valid only while that text lives; the finished
// events and errors hold copies.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12x" fails because parsing stops before its end, and a value
// too large for the type fails through `ec`.
bool ParseNumber(std::string_view text, long long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseNumber(std::string_view text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out == out;  // rejects NaN
}

// Parses one non-empty line; returns an error text or an empty string.
std::string ParseLine(const std::vector<std::string_view>& w, InputScriptEvent& ev) {
    if (w.size() < 2) return "expected 'FRAME EVENT ...'";
    if (!ParseNumber(w[0], ev.frame) || ev.frame < 0) return "bad frame number '" + std::string(w[0]) + "'";
    const std::string_view verb = w[1];
    // The frame and the verb are words too, hence the 2: "10 touch 5 6" has four words and two
    // arguments. Surplus words are an error, not ignored.
    auto expectArgs = [&](size_t n) { return w.size() == n + 2; };
    if (verb == "swipe") {
        if (!expectArgs(1)) return "swipe needs one direction (up, down, left, right)";
        static constexpr std::pair<std::string_view, SwipeDirection> kDirs[] = {
            {"up", SwipeDirection::Up},
            {"down", SwipeDirection::Down},
            {"left", SwipeDirection::Left},
            {"right", SwipeDirection::Right},
        };
        for (const auto& [name, dir] : kDirs) {
            if (w[2] == name) {
                ev.kind = InputScriptEvent::Kind::Swipe;
                ev.direction = dir;
                return {};
            }
        }
        return "unknown swipe direction '" + std::string(w[2]) + "'";
    }
    if (verb == "tap") {
        if (!expectArgs(1)) return "tap needs one object name";
        ev.kind = InputScriptEvent::Kind::Tap;
        // The target is a single word, so an object whose name contains a space cannot be tapped
        // from a script.
        ev.name = std::string(w[2]);
        return {};
    }
    if (verb == "touch" || verb == "move") {
        if (!expectArgs(2)) return std::string(verb) + " needs X and Y";
        // A failure on Y leaves X already written in the event, which does no harm because Parse
        // drops the event of a bad line.
        if (!ParseNumber(w[2], ev.position.x) || !ParseNumber(w[3], ev.position.y))
            return "bad position '" + std::string(w[2]) + " " + std::string(w[3]) + "'";
        ev.kind = verb == "touch" ? InputScriptEvent::Kind::Touch : InputScriptEvent::Kind::Move;
        return {};
    }
    if (verb == "release") {
        if (!expectArgs(0)) return "release takes no arguments";
        ev.kind = InputScriptEvent::Kind::Release;
        return {};
    }
    if (verb == "key") {
        if (!expectArgs(1)) return "key needs one key name";
        auto key = ParseKeyName(w[2]);
        // A name that maps to KeyCode::None is refused like an unknown one, so a key event always
        // carries a real key.
        if (!key || *key == KeyCode::None) return "unknown key '" + std::string(w[2]) + "'";
        ev.kind = InputScriptEvent::Kind::Key;
        ev.key = *key;
        return {};
    }
    return "unknown event '" + std::string(verb) + "'";
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a newline. It then ends at the end of the text, and the step to
        // end + 1 takes `pos` past the size, which stops the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so error messages match the line
        // numbers an editor shows.
        ++lineNo;
        // The cut is made at the first '#', even inside a word: "5 tap Coin#2" taps "Coin".
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        InputScriptEvent ev;
        ev.line = lineNo;
        if (std::string error = ParseLine(words, ev); !error.empty()) {
            // Gives, for example, "input:3: unknown event 'jump'".
            script.errors.push_back(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + error);
            continue;
        }
        script.events.push_back(std::move(ev));
    }
    // Lines may be written in any frame order. The sort must be stable so that events of one frame
    // keep their written order, such as a touch followed by its release.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    // Binary mode passes line ends through unchanged; the '\r' of a Windows line end is dropped
    // later, as SplitWords treats it as a blank.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        InputScript script;
        script.errors.push_back(file.string() + ": cannot read the input script");
        return script;
    }
    std::ostringstream text;
    // An empty file yields an empty text and so a script with neither events nor errors, unlike
    // one that cannot be opened.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace engine
