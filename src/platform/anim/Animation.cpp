// SPDX-License-Identifier: MIT
#include "platform/anim/Animation.h"

#include "platform/anim/AnimLog.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Steps one named clip at a time and poses the object with it. Play chooses the clip and restarts
// the playback; Tick advances it, fires events through the callback and then applies the sampled
// pose. Tick does nothing until OnActivated has made the binder. The constructor skips names the
// library does not have, so the first one found becomes the default.
Animation::Animation(std::initializer_list<std::string> clipNames) {
    for (const std::string& name : clipNames) AddClip(name);
}

void Animation::AddClip(ClipPtr clip, const std::string& name) {
    if (!clip) return;
    const std::string key = name.empty() ? clip->name : name;
    // A name already in the list gets its clip replaced in place, so the list order and the
    // default clip stay.
    for (auto& [n, c] : clips_) {
        if (n == key) {
            c = std::move(clip);
            return;
        }
    }
    if (defaultClip_.empty()) defaultClip_ = key;
    clips_.emplace_back(key, std::move(clip));
}

bool Animation::AddClip(const std::string& libraryName) {
    ClipPtr clip = AnimationLibrary::instance().FindClip(libraryName);
    if (!clip) {
        LogWarningOnce("Animation clip '" + libraryName + "' does not exist");
        return false;
    }
    AddClip(std::move(clip), libraryName);
    return true;
}

const ClipPtr* Animation::Find(std::string_view name) const {
    for (const auto& [n, c] : clips_) {
        if (n == name) return &c;
    }
    return nullptr;
}

float Animation::GetClipLength(std::string_view name) const {
    const ClipPtr* clip = Find(name);
    return clip ? (*clip)->length : 0.0f;
}

bool Animation::Play(std::string_view name) {
    const ClipPtr* clip = Find(name);
    if (!clip) {
        LogWarningOnce("Animation on '" + (owner_ ? gameObject().name() : std::string("?")) + "' has no clip '" +
                       std::string(name) + "'");
        return false;
    }
    if (name == current_ && play_.running()) return true;
    current_.assign(name);
    play_.Start(*clip, 0.0);
    return true;
}

void Animation::OnActivated() {
    AnimatedComponent::OnActivated();
    if (!binder_) binder_ = std::make_unique<ClipBinder>(gameObject());
    if (playAutomatically_ && !defaultClip_.empty()) Play(defaultClip_);
}

void Animation::Tick(float dt, float unscaledDt) {
    if (!play_.playing || !play_.clip || !binder_) return;
    // With speed 1.5 a frame of 0.02 s moves the clip by 0.03 s.
    const float step = (updateMode() == AnimationUpdateMode::UnscaledTime ? unscaledDt : dt) * speed_;
    const unsigned serial = play_.serial;
    const std::string& owner = gameObject().name();
    // current_ names the clip as long as the sweep goes on: a handler that plays another
    // one changes the serial and ends it.
    play_.Advance(step, [&](const AnimationEvent& e) {
        events_.Fire(e, owner, current_);
        return play_.serial == serial && isActiveAndEnabled();
    });
    // An event handler may have disabled this component during the sweep; no pose is written then.
    if (!isActiveAndEnabled() || !play_.clip) return;
    binder_->Apply(*play_.clip, play_.SampleTime());
    // Cleared only after Apply, so the final pose of an ended clip still reaches the object.
    if (!play_.running()) play_.playing = false;
}

}  // namespace engine
