// SPDX-License-Identifier: MIT
// The bytes are an animation file. Loading never crashes or throws; every clip it keeps
// lasts a finite, non-negative time with its keys and events in order inside it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationLibrary.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = engine::ParseJson(text);
    if (doc.is_discarded()) return 0;
    engine::AnimationLibrary library;
    library.LoadJson(doc, "fuzz.json");
    for (const std::string& name : library.ClipNames()) {
        const auto clip = library.FindClip(name);
        Check(clip != nullptr, "a listed clip is found");
        Check(std::isfinite(clip->length) && clip->length >= 0, "a clip lasts a finite time");
        for (const auto& curve : clip->curves) {
            Check(!curve.keys.empty(), "a curve has keys");
            for (std::size_t i = 1; i < curve.keys.size(); ++i)
                Check(curve.keys[i - 1].time <= curve.keys[i].time, "keys are in time order");
        }
        for (const auto& event : clip->events)
            Check(event.time >= 0 && event.time <= clip->length, "events lie in the clip");
    }
    return 0;
}
