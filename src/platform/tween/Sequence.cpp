// SPDX-License-Identifier: MIT
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenManager.h"

namespace engine {

// Builds sequences through a chainable handle. Create makes a shared SequenceCore and adds it to a
// manager; the other methods forward to that core, which does the placing, and return the handle
// itself. On a handle that is not active they change nothing, and the tween or callback passed in
// is not placed.
Sequence Sequence::Create() { return Create(TweenManager::Current()); }

// The manager gets the core first, because the move into the handle leaves `core` empty.
Sequence Sequence::Create(TweenManager& manager) {
    auto core = std::make_shared<SequenceCore>();
    manager.Add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (IsActive()) sequence()->Append(tween.shared());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (IsActive()) sequence()->Join(tween.shared());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (IsActive()) sequence()->Insert(seconds, tween.shared());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsActive()) sequence()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (IsActive()) sequence()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (IsActive()) sequence()->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace engine
