// SPDX-License-Identifier: MIT
// The bytes are an input script. Parsing never crashes; events come in frame order with
// their line numbers; every bad line is one error naming the script and the line.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input/InputScript.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::InputScript script = engine::InputScript::Parse(text, "fuzz");
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        const auto& e = script.events[i];
        Check(e.line >= 1, "an event names its line");
        if (i > 0) Check(script.events[i - 1].frame <= e.frame, "events come in frame order");
        if (e.kind == engine::InputScriptEvent::Kind::Tap) Check(!e.name.empty(), "a tap names its button");
    }
    for (const std::string& error : script.errors)
        Check(error.starts_with("fuzz:") && error.size() > 5 && std::isdigit(static_cast<unsigned char>(error[5])),
              "an error names the script and its line");
    return 0;
}
