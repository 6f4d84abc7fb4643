// SPDX-License-Identifier: MIT
#pragma once

#include <bitset>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/scene/World.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The world's input: fingers, the mouse as one finger, keys, a gamepad's d-pad, and
// injected or scripted input for tests and bots. Raw events may arrive at any time (from
// the window's event loop or a test); they are sampled once a frame in FramePhase::Input,
// so everything the game reads stays the same for the whole frame. Lives as long as its
// World (created on first use through World::Service).
class InputSystem final : public WorldService {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    static constexpr int kMouseFinger = 0;
    // Fingers of injected gestures (swipes, taps) start here, apart from real ones.
    static constexpr int kSyntheticFinger = 1000;
    // A synthetic swipe: a press, this many moving frames, then the release.
    static constexpr int kSwipeFrames = 6;

    // What this frame's sample saw.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode key) const { return held_.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return pressed_.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return released_.test(Index(key)); }
    // The phone's back action: Escape, the Android back key or a gamepad's B button.
    bool backPressed() const { return GetKeyDown(KeyCode::Escape); }
    glm::vec2 mousePosition() const { return mousePosition_; }

    // The drawable size in pixels; the window keeps it current, headless runs keep the
    // default portrait size unless told otherwise.
    glm::vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 size);

    // Raw input, in screen pixels with the origin bottom-left. Applied at the next sample.
    void PointerDown(int fingerId, glm::vec2 position);
    void PointerMove(int fingerId, glm::vec2 position);
    void PointerUp(int fingerId, std::optional<glm::vec2> position = std::nullopt);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // A one-finger swipe across the screen centre over the next frames, queued behind any
    // injected gesture still running so the game only ever sees one finger.
    void Swipe(SwipeDirection direction);
    // Presses and, next frame, releases the finger at the named button's centre. The
    // interface registers the resolver that finds the button; false when there is none.
    using TapResolver = std::function<std::optional<glm::vec2>(std::string_view objectName)>;
    void SetTapResolver(TapResolver resolver) { tapResolver_ = std::move(resolver); }
    bool Tap(std::string_view objectName);

    // Scripted input. Events run in the frames they name. LoadScript reports every bad
    // line with its number and returns false when the file is unreadable or had bad lines
    // (the good lines still play).
    void Play(const InputScript& script);
    bool LoadScript(const std::filesystem::path& file);
    // True when no scripted or injected event is due by the next frame and no synthetic
    // gesture is under way: a bot may act. Events scheduled further ahead (a script's later
    // lines) do not hold it back.
    bool idle() const {
        const long long next = lastDueFrame_ + 1;
        return syntheticFreeFrame_ <= next && (schedule_.empty() || schedule_.front().frame > next);
    }

    // One SDL event from the window's loop; true when it was input.
    bool HandleSdlEvent(const SDL_Event& event);
    // Starts SDL's game controller support (windowed runs), so pads plugged in now or
    // later send their d-pad and buttons; false when SDL cannot. Rumble uses it too.
    bool EnableGamepads();

    // Called in FramePhase::Input; tests that drive input without a frame may call it.
    void Sample();

private:
    struct Contact {
        int fingerId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 sampledPosition{0.0f};
        bool beganPending = true;
        bool upPending = false;
    };
    struct Action {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Tap, Swipe } kind;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        KeyCode key = KeyCode::None;
        SwipeDirection direction = SwipeDirection::Up;
        std::string name;
        int line = 0;
        bool liftInPlace = false;  // an Up that leaves the finger where it is
    };

    // A scheduled action; equal frames run in the order they were scheduled.
    struct Scheduled {
        long long frame = 0;
        unsigned long long order = 0;
        Action action;
    };
    static bool RunsAfter(const Scheduled& a, const Scheduled& b) {
        return a.frame != b.frame ? a.frame > b.frame : a.order > b.order;
    }

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    Contact* FindContact(int fingerId);
    long long NextFrame() const;
    void Schedule(long long frame, Action action);
    void RunAction(long long frame, const Action& action);
    void ScheduleSwipe(long long frame, SwipeDirection direction);
    bool ScheduleTap(long long frame, std::string_view name, int line);
    void RunDue(long long frame);
    void SampleKeys(long long frame);
    void SampleTouches();
    glm::vec2 WindowToScreen(unsigned windowId, int x, int y);
    int FingerFromSdl(long long touchId, long long sdlFinger, bool create);

    World& world_;
    int phaseHandler_ = 0;
    glm::vec2 screenSize_{540.0f, 960.0f};
    glm::vec2 mousePosition_{0.0f};
    std::vector<Contact> contacts_;
    std::vector<Touch> touches_;
    using KeyBits = std::bitset<static_cast<size_t>(KeyCode::Count)>;
    KeyBits held_, pressed_, released_;
    std::vector<std::pair<KeyCode, bool>> pendingKeys_;
    std::vector<std::pair<KeyCode, bool>> deferredKeys_;
    // A heap with the next action on top: it keeps its storage, so playing a script or a
    // gesture allocates nothing once it has grown.
    std::vector<Scheduled> schedule_;
    unsigned long long scheduleOrder_ = 0;
    long long syntheticFreeFrame_ = 0;
    long long lastDueFrame_ = 0;  // the frame RunDue last ran for
    int nextSyntheticFinger_ = kSyntheticFinger;
    TapResolver tapResolver_;
    std::map<std::pair<long long, long long>, int> sdlFingers_;
    int nextSdlFinger_ = 1;
    std::vector<_SDL_GameController*> controllers_;
    bool gamepadsStarted_ = false;
};

}  // namespace engine
