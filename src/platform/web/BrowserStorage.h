// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The browser's storage as the engine needs it. The data folder is a memory file system
// mirrored in IndexedDB: the page fills it from IndexedDB before the game starts, and
// Persist copies it back in one IndexedDB transaction, so a tab closed in the middle
// keeps either the old or the new files. Small values (the device identifier) live in
// the page's local storage. Browser build only; every call runs on the main thread.
class BrowserStorage {
public:
    // Starts copying the data folder to IndexedDB. A call while a copy runs is folded into
    // one more copy after it, so the last save always reaches storage.
    static void Persist();
    // True while a copy is running or waiting.
    static bool persisting();

    // Local storage of the page; empty when the key is not there or storage is blocked.
    static std::string LocalGet(std::string_view key);
    // False when the page may not store (private mode, quota).
    static bool LocalSet(std::string_view key, std::string_view value);
};

}  // namespace engine
