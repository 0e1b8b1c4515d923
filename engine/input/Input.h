#pragma once
// What the player's finger (or the mouse, seen as the first touch) and keys did this frame.
// Backends and tests feed raw events at any time; the Input phase of the next frame applies them,
// one press or release of a finger per frame at most, so a press and release that arrive together
// still show as Began in one frame and Ended in the next; a touch is where it went down in the
// frame it began (moves that came with the press show in the next frame).
//
// Only one source counts for each action: a touch that the platform also reports as a mouse click
// (or a mouse click it also reports as a touch) is passed in flagged and dropped, so a tap never
// counts twice.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // logical screen pixels, top-left origin, y down
    Vec2 deltaPosition;  // since last frame
    Vec2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, Backspace, Enter, Delete, Left, Right, Home, End };

class Input {
  public:
    explicit Input(Engine& engine);
    static Input& get();  // of the current engine

    // ---- touches: index 0 is the first touch ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    std::optional<Touch> firstTouch() const;

    // ---- the pointer (mouse, or the first finger) ----
    Vec2 pointerPosition() const { return pointer_; }
    bool primaryHeld() const { return held_; }
    bool primaryPressed() const { return pressed_; }    // went down this frame
    bool primaryReleased() const { return released_; }  // went up this frame
    float wheel() const { return wheel_; }              // scroll steps this frame, + up

    // ---- keys and text ----
    bool backPressed() const { return keyPressed(Key::Back); }
    bool keyPressed(Key k) const;
    int keyCount(Key k) const;  // presses this frame (key repeat sends several)
    const std::string& textEntered() const { return text_; }         // committed UTF-8 this frame
    const std::string& composition() const { return composition_; }  // IME text being composed
    bool compositionChanged() const { return compositionChanged_; }

    // A text field wants the keyboard (the backend starts text input and the IME).
    bool textInputWanted() const { return textWanted_; }
    void setTextInputWanted(bool on) { textWanted_ = on; }

    // ---- feeding (backends, tests); applied at the next frame's Input phase ----
    // The first touch as a scripted finger.
    void injectTouch(TouchPhase phase, Vec2 screenPos, int fingerId = 0);
    void injectFinger(int fingerId, TouchPhase phase, Vec2 screenPos, bool fromMouse = false);
    void injectMouseButton(bool down, Vec2 screenPos, bool fromTouch = false);
    void injectMouseMove(Vec2 screenPos, bool fromTouch = false);
    void injectWheel(float steps);
    void injectKey(Key k);
    void injectText(std::string utf8);
    void injectComposition(std::string utf8);
    // Lifts every finger and the mouse as Canceled (focus lost mid-touch).
    void cancelAll();

    // Applies the queued events; the Input phase hook calls it once a frame.
    void beginFrame();

  private:
    struct Event {
        enum Kind { Finger, MouseButton, MouseMove, Wheel, KeyDown, Text, Composition, CancelAll };
        Kind kind = Finger;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 pos;
        bool down = false;
        float amount = 0;
        Key key = Key::Back;
        std::string text;
    };
    static constexpr int kMouseFinger = -1;
    // Answers false when the event has to wait for the next frame.
    bool apply(const Event& e);
    bool fingerEvent(int finger, TouchPhase phase, Vec2 pos);
    Touch* find(int finger);

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::vector<int> changedThisFrame_;  // fingers that began or ended this frame
    std::vector<Key> keys_;
    Vec2 pointer_;
    bool held_ = false, pressed_ = false, released_ = false;
    bool mouseDown_ = false;
    float wheel_ = 0;
    std::string text_;
    std::string composition_;
    bool compositionChanged_ = false;
    bool textWanted_ = false;
};

}  // namespace engine
