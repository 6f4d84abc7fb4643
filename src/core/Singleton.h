// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

// Base of plain objects that exist once per program run and are made on first use
// (DynamicData). `Instance()` creates the object with its default constructor.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_sInstance) _sInstance = std::make_unique<T>();
        return *_sInstance;
    }
    // Drops the shared object; the next Instance() makes a fresh one (tests).
    static void ResetInstance() { _sInstance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _sInstance;
};
