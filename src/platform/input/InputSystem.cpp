// SPDX-License-Identifier: MIT
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

// Collects raw input between frames and turns it into a fixed per-frame picture of touches and
// keys. Pointer calls edit the contact list and key calls append to a queue, while swipes, taps
// and scripts go through a heap of actions ordered by frame, which end up making those same
// pointer and key calls. Sample then runs in the input phase: due actions first, then keys, then
// actions the keys have just caused, and touches last. That order lets everything due this frame
// show up in this frame.
InputSystem::InputSystem(World& world) : world_(world) {
    phaseHandler_ = world_.AddPhaseHandler(
        FramePhase::Input, [this] { Sample(); }, 0);
}

// An index out of range gives a shared Canceled touch instead of failing. A reference to a real
// touch lasts only until the next sample rebuilds the list.
const Touch& InputSystem::GetTouch(int index) const {
    static const Touch kNone{0, {0, 0}, {0, 0}, 0.0f, TouchPhase::Canceled, 0};
    if (index < 0 || index >= touchCount()) return kNone;
    return touches_[static_cast<size_t>(index)];
}

void InputSystem::SetScreenSize(glm::vec2 size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

// The pointer leads into contacts_, so it must not be kept across a call that adds or removes
// contacts.
InputSystem::Contact* InputSystem::FindContact(int fingerId) {
    for (auto& c : contacts_) {
        if (c.fingerId == fingerId) return &c;
    }
    return nullptr;
}

void InputSystem::PointerDown(int fingerId, glm::vec2 position) {
    if (fingerId == kMouseFinger) mousePosition_ = position;
    if (Contact* c = FindContact(fingerId)) {
        // Down again before the lift was seen: one continuing touch.
        c->upPending = false;
        c->position = position;
        return;
    }
    contacts_.push_back(Contact{fingerId, position, position, true, false});
}

// A finger that is not down has no contact, so a hovering mouse only updates mousePosition_. After
// a lift, moves are ignored, which keeps the lift position until it is sampled.
void InputSystem::PointerMove(int fingerId, glm::vec2 position) {
    if (fingerId == kMouseFinger) mousePosition_ = position;
    if (Contact* c = FindContact(fingerId); c && !c->upPending) c->position = position;
}

// The contact is only marked here; SampleTouches removes it once the game has been shown Ended.
// Lifting an unknown finger does nothing.
void InputSystem::PointerUp(int fingerId, std::optional<glm::vec2> position) {
    Contact* c = FindContact(fingerId);
    if (!c) return;
    if (position) c->position = *position;
    c->upPending = true;
}

// Count is refused because it lies one past the last bit of the key sets, where bitset's checked
// access throws.
void InputSystem::KeyDown(KeyCode key) {
    if (key != KeyCode::None && key != KeyCode::Count) pendingKeys_.emplace_back(key, true);
}

void InputSystem::KeyUp(KeyCode key) {
    if (key != KeyCode::None && key != KeyCode::Count) pendingKeys_.emplace_back(key, false);
}

long long InputSystem::NextFrame() const {
    // Between frames the clock shows the last frame; inside the input phase the current one.
    return world_.clock().frameCount() + 1;
}

// RunsAfter is a reversed comparison, so the standard max-heap keeps the earliest action on top.
// Actions for frames 5, 3 and 3, added in that order, come out as the first 3, the second 3, then
// 5.
void InputSystem::Schedule(long long frame, Action action) {
    schedule_.push_back(Scheduled{frame, scheduleOrder_++, std::move(action)});
    std::push_heap(schedule_.begin(), schedule_.end(), RunsAfter);
}

// Only a request is queued; the start frame and the path are worked out when it runs, from the
// screen size and the gesture queue of that moment.
void InputSystem::Swipe(SwipeDirection direction) {
    Action a{Action::Kind::Swipe};
    a.direction = direction;
    Schedule(NextFrame(), std::move(a));
}

// The lookup here only decides the answer. ScheduleTap looks the button up again when the action
// runs, so a button that has gone by then is logged and not tapped.
bool InputSystem::Tap(std::string_view objectName) {
    if (!tapResolver_ || !tapResolver_(objectName)) return false;
    Action a{Action::Kind::Tap};
    a.name = std::string(objectName);
    Schedule(NextFrame(), std::move(a));
    return true;
}

void InputSystem::ScheduleSwipe(long long frame, SwipeDirection direction) {
    // With no gesture running, a swipe asked for at frame 100 presses at 100, moves at 101 to 106
    // and lifts at 107. The next gesture may start at 108; a request before that waits.
    const long long start = std::max(frame, syntheticFreeFrame_);
    const int finger = nextSyntheticFinger_++;
    // Long enough per frame to pass any sensible swipe threshold, short enough to stay
    // on screen; the gesture starts at the centre.
    const float step = std::max(12.0f, std::min(screenSize_.x, screenSize_.y) * 0.03f);
    // On the default 540x960 screen a step is 540 * 0.03 = 16.2 pixels, so six moves cover 97.2.
    // The minimum of 12 takes over when the shorter side is under 400.
    glm::vec2 dir{0.0f};
    switch (direction) {
        case SwipeDirection::Up: dir = {0, 1}; break;
        case SwipeDirection::Down: dir = {0, -1}; break;
        case SwipeDirection::Left: dir = {-1, 0}; break;
        case SwipeDirection::Right: dir = {1, 0}; break;
    }
    const glm::vec2 from = screenSize_ * 0.5f;
    Schedule(start, Action{Action::Kind::Down, finger, from});
    for (int i = 1; i <= kSwipeFrames; ++i)
        Schedule(start + i, Action{Action::Kind::Move, finger, from + dir * (step * static_cast<float>(i))});
    // The lift repeats the last move's point, so the Ended touch adds no further movement.
    Schedule(start + kSwipeFrames + 1, Action{Action::Kind::Up, finger, from + dir * (step * kSwipeFrames)});
    syntheticFreeFrame_ = start + kSwipeFrames + 2;
}

bool InputSystem::ScheduleTap(long long frame, std::string_view name, int line) {
    // A missing resolver is treated like a button that was not found. The point is fixed now, even
    // if the press has to wait behind another gesture.
    std::optional<glm::vec2> at = tapResolver_ ? tapResolver_(name) : std::nullopt;
    if (!at) {
        std::string where = line > 0 ? "input script line " + std::to_string(line) + ": " : "";
        LogError(where + "no active button named '" + std::string(name) + "' to tap");
        return false;
    }
    const long long start = std::max(frame, syntheticFreeFrame_);
    const int finger = nextSyntheticFinger_++;
    Schedule(start, Action{Action::Kind::Down, finger, *at});
    Schedule(start + 1, Action{Action::Kind::Up, finger, *at});
    syntheticFreeFrame_ = start + 2;
    return true;
}

void InputSystem::RunAction(long long frame, const Action& a) {
    switch (a.kind) {
        case Action::Kind::Down: PointerDown(a.fingerId, a.position); break;
        case Action::Kind::Move: PointerMove(a.fingerId, a.position); break;
        case Action::Kind::Up:
            if (a.liftInPlace)
                PointerUp(a.fingerId);
            else
                PointerUp(a.fingerId, a.position);
            break;
        case Action::Kind::KeyDown: KeyDown(a.key); break;
        case Action::Kind::KeyUp: KeyUp(a.key); break;
        case Action::Kind::Swipe: ScheduleSwipe(frame, a.direction); break;
        case Action::Kind::Tap: ScheduleTap(frame, a.name, a.line); break;
    }
}

// Event frames are compared with the world's frame count, not with the moment Play is called; an
// event whose frame has passed runs at the next sample. Touch, move and release share the mouse
// finger, so they form one contact.
void InputSystem::Play(const InputScript& script) {
    for (const auto& ev : script.events) {
        Action a{Action::Kind::Down};
        a.line = ev.line;
        switch (ev.kind) {
            case InputScriptEvent::Kind::Swipe:
                a.kind = Action::Kind::Swipe;
                a.direction = ev.direction;
                break;
            case InputScriptEvent::Kind::Tap:
                a.kind = Action::Kind::Tap;
                a.name = ev.name;
                break;
            case InputScriptEvent::Kind::Touch:
                a.kind = Action::Kind::Down;
                a.fingerId = kMouseFinger;
                a.position = ev.position;
                break;
            case InputScriptEvent::Kind::Move:
                a.kind = Action::Kind::Move;
                a.fingerId = kMouseFinger;
                a.position = ev.position;
                break;
            case InputScriptEvent::Kind::Release:
                a.kind = Action::Kind::Up;
                a.fingerId = kMouseFinger;
                // A script's release names no point: the finger lifts where it is.
                a.liftInPlace = true;
                break;
            case InputScriptEvent::Kind::Key: {
                a.kind = Action::Kind::KeyDown;
                a.key = ev.key;
                // One script key becomes a press and a release: a key at frame 30 goes down at 30
                // and up at 31. The heap sorts them, so queueing the release first does no harm.
                Action up = a;
                up.kind = Action::Kind::KeyUp;
                Schedule(ev.frame + 1, std::move(up));
                break;
            }
        }
        Schedule(ev.frame, std::move(a));
    }
}

bool InputSystem::LoadScript(const std::filesystem::path& file) {
    InputScript script = InputScript::Load(file);
    for (const auto& error : script.errors) LogError(error);
    Play(script);
    LogInfo("input script " + file.string() + ": " + std::to_string(script.events.size()) + " events");
    return script.errors.empty();
}

void InputSystem::SampleKeys(long long frame) {
    pressed_.reset();
    released_.reset();
    std::vector<std::pair<KeyCode, bool>>& deferred = deferredKeys_;
    deferred.clear();
    for (const auto& [key, down] : pendingKeys_) {
        const size_t i = Index(key);
        if (down) {
            // A press of a key already held leaves pressed_ alone, so GetKeyDown is true for one
            // frame per press.
            if (!held_.test(i)) {
                held_.set(i);
                pressed_.set(i);
            }
        } else if (pressed_.test(i)) {
            // Pressed and released between two samples: the release shows next frame, so
            // the press is never lost.
            deferred.emplace_back(key, false);
        } else if (held_.test(i)) {
            held_.reset(i);
            released_.set(i);
        }
    }
    // Deferred releases become the start of the next queue. Swapping lets both vectors keep their
    // storage.
    pendingKeys_.swap(deferred);

    // Direction keys swipe, as a finger would.
    static constexpr std::pair<KeyCode, SwipeDirection> kSwipeKeys[] = {
        {KeyCode::Up, SwipeDirection::Up},       {KeyCode::W, SwipeDirection::Up},
        {KeyCode::Down, SwipeDirection::Down},   {KeyCode::S, SwipeDirection::Down},
        {KeyCode::Left, SwipeDirection::Left},   {KeyCode::A, SwipeDirection::Left},
        {KeyCode::Right, SwipeDirection::Right}, {KeyCode::D, SwipeDirection::Right},
    };
    // This tests pressed_ and not held_, so holding a key gives one swipe. Two direction keys
    // pressed in the same frame queue two swipes, one after the other.
    for (const auto& [key, dir] : kSwipeKeys) {
        if (pressed_.test(Index(key))) ScheduleSwipe(frame, dir);
    }
}

void InputSystem::SampleTouches() {
    touches_.clear();
    const float dt = world_.clock().unscaledDeltaTime();
    for (auto& c : contacts_) {
        Touch t;
        t.fingerId = c.fingerId;
        t.position = c.position;
        t.deltaTime = dt;
        if (c.beganPending) {
            t.phase = TouchPhase::Began;
            c.beganPending = false;
            // Movement is measured from the first sampled point, so a move between the press and
            // this sample is not reported as a delta.
            c.sampledPosition = c.position;
        } else {
            t.deltaPosition = c.position - c.sampledPosition;
            c.sampledPosition = c.position;
            if (c.upPending)
                t.phase = TouchPhase::Ended;
            else
                t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
    // A finger that went down and up between two samples shows Began now and Ended next.
    std::erase_if(contacts_, [this](const Contact& c) {
        // A press and lift both arriving before frame 20 give Began at 20, and the contact stays;
        // frame 21 reports Ended and removes it.
        if (!c.upPending) return false;
        for (const auto& t : touches_) {
            if (t.fingerId == c.fingerId) return t.phase == TouchPhase::Ended;
        }
        return false;
    });
}

void InputSystem::RunDue(long long frame) {
    lastDueFrame_ = frame;
    while (!schedule_.empty() && schedule_.front().frame <= frame) {
        std::pop_heap(schedule_.begin(), schedule_.end(), RunsAfter);
        // The action is moved out before it runs because running it may push onto schedule_ and
        // relocate its storage. The loop also picks up what was just added: a swipe request due
        // now can press in this same pass.
        const Action due = std::move(schedule_.back().action);
        schedule_.pop_back();
        RunAction(frame, due);
    }
}

void InputSystem::Sample() {
    const long long frame = world_.clock().frameCount();
    // Scripted keys reach the key state of their own frame, and a direction key pressed
    // now starts its swipe in this same frame.
    RunDue(frame);
    // If Left is pressed at frame 40 with no gesture running, SampleKeys schedules a press for 40,
    // the second RunDue applies it, and SampleTouches reports Began at 40.
    SampleKeys(frame);
    RunDue(frame);
    SampleTouches();
}

}  // namespace engine
