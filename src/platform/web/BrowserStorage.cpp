// SPDX-License-Identifier: MIT
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// The copy itself is the page's (page/pre.js), which also waits for it before it tells a
// test that the run is over. The bodies are JavaScript, kept out of the C++ formatter.
// clang-format off
EM_JS(void, swipeblade_persist, (), { Module.swipebladePersist(); });
EM_JS(int, swipeblade_persisting, (), { return Module.swipebladePersisting() ? 1 : 0; });

EM_JS(char*, swipeblade_local_get, (const char* key), {
    var value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

EM_JS(int, swipeblade_local_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

void BrowserStorage::Persist() { swipeblade_persist(); }

bool BrowserStorage::persisting() { return swipeblade_persisting() != 0; }

std::string BrowserStorage::LocalGet(std::string_view key) {
    char* value = swipeblade_local_get(std::string(key).c_str());
    if (!value) return {};
    std::string out(value);
    std::free(value);
    return out;
}

bool BrowserStorage::LocalSet(std::string_view key, std::string_view value) {
    return swipeblade_local_set(std::string(key).c_str(), std::string(value).c_str()) != 0;
}

}  // namespace engine
