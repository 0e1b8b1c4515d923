/*
 * Turns raw events into the touch, pointer, key and text state of one frame. The inject methods
 * only edit queue_; beginFrame drops what belonged to the last frame, then feeds the queue to
 * apply, front first. An event that apply refuses stays at the front and holds back those behind
 * it, so order survives across frames. Mouse buttons go through fingerEvent as one more finger,
 * and the primary flags are read off the first touch at the end.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Input::Input(Engine& engine) {
    // The hook captures this, so the object must stay at its address as long as the hook can run.
    engine.addHook(FramePhase::Input, [this] { beginFrame(); });
}

Input& Input::get() {
    return Engine::current().service<Input>();
}

std::optional<Touch> Input::firstTouch() const {
    if (touches_.empty()) return std::nullopt;
    return touches_.front();
}

bool Input::keyPressed(Key k) const {
    return keyCount(k) > 0;
}

// keys_ keeps repeats, so two Backspace events applied in one frame count as 2.
int Input::keyCount(Key k) const {
    return static_cast<int>(std::count(keys_.begin(), keys_.end(), k));
}

void Input::injectTouch(TouchPhase phase, Vec2 pos, int fingerId) {
    injectFinger(fingerId, phase, pos, false);
}

void Input::injectFinger(int fingerId, TouchPhase phase, Vec2 pos, bool fromMouse) {
    if (fromMouse || phase == TouchPhase::Stationary) return;
    Event e;
    e.kind = Event::Finger;
    e.finger = fingerId;
    e.phase = phase;
    e.pos = pos;
    queue_.push_back(std::move(e));
}

void Input::injectMouseButton(bool down, Vec2 pos, bool fromTouch) {
    if (fromTouch) return;
    Event e;
    e.kind = Event::MouseButton;
    e.down = down;
    e.pos = pos;
    queue_.push_back(std::move(e));
}

void Input::injectMouseMove(Vec2 pos, bool fromTouch) {
    if (fromTouch) return;
    // Consecutive moves collapse into the latest.
    if (!queue_.empty() && queue_.back().kind == Event::MouseMove) {
        // Only the last queued event is merged, so a move never slides past a press: move, press,
        // move stays three events.
        queue_.back().pos = pos;
        return;
    }
    Event e;
    e.kind = Event::MouseMove;
    e.pos = pos;
    queue_.push_back(std::move(e));
}

void Input::injectWheel(float steps) {
    Event e;
    e.kind = Event::Wheel;
    e.amount = steps;
    queue_.push_back(std::move(e));
}

void Input::injectKey(Key k) {
    Event e;
    e.kind = Event::KeyDown;
    e.key = k;
    queue_.push_back(std::move(e));
}

void Input::injectText(std::string utf8) {
    Event e;
    e.kind = Event::Text;
    e.text = std::move(utf8);
    queue_.push_back(std::move(e));
}

void Input::injectComposition(std::string utf8) {
    Event e;
    e.kind = Event::Composition;
    e.text = std::move(utf8);
    queue_.push_back(std::move(e));
}

// Queued like the rest, so events injected earlier take effect before the cancel.
void Input::cancelAll() {
    Event e;
    e.kind = Event::CancelAll;
    queue_.push_back(std::move(e));
}

Touch* Input::find(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool Input::fingerEvent(int finger, TouchPhase phase, Vec2 pos) {
    const bool changed = std::find(changedThisFrame_.begin(), changedThisFrame_.end(), finger) !=
                         changedThisFrame_.end();
    Touch* t = find(finger);
    switch (phase) {
        case TouchPhase::Began:
            // Tested before t, because an ended touch stays in touches_ until the next beginFrame;
            // the other order would swallow the new press.
            if (changed) return false;  // it ended this frame: begin again next frame
            if (t) return true;         // already down
            touches_.push_back({finger, pos, {}, pos, TouchPhase::Began});
            changedThisFrame_.push_back(finger);
            return true;
        case TouchPhase::Moved:
            // An event for an unknown finger counts as done; refusing it would block the queue for
            // good.
            if (!t) return true;
            // A touch is seen where it went down in the frame it began; moves wait a frame.
            if (t->phase != TouchPhase::Stationary && t->phase != TouchPhase::Moved) return false;
            // Deltas add up over several moves in a frame: from x 10 to 14 to 19 gives 4 + 5 = 9.
            t->deltaPosition = t->deltaPosition + (pos - t->position);
            t->position = pos;
            t->phase = TouchPhase::Moved;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return true;
            if (changed) return false;  // began this frame: let it be seen down first
            t->deltaPosition = t->deltaPosition + (pos - t->position);
            t->position = pos;
            t->phase = phase;
            changedThisFrame_.push_back(finger);
            return true;
        case TouchPhase::Stationary:
            return true;
    }
    return true;
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
        case Event::Finger:
            return fingerEvent(e.finger, e.phase, e.pos);
        case Event::MouseButton:
            // mouseDown_ and pointer_ change only once the touch accepts the event, so a retry
            // next frame starts from unchanged state.
            if (!fingerEvent(kMouseFinger, e.down ? TouchPhase::Began : TouchPhase::Ended, e.pos))
                return false;
            mouseDown_ = e.down;
            pointer_ = e.pos;
            return true;
        case Event::MouseMove:
            if (mouseDown_ && !fingerEvent(kMouseFinger, TouchPhase::Moved, e.pos)) return false;
            pointer_ = e.pos;
            return true;
        case Event::Wheel:
            wheel_ += e.amount;
            return true;
        case Event::KeyDown:
            keys_.push_back(e.key);
            return true;
        case Event::Text:
            text_ += e.text;
            if (!composition_.empty()) compositionChanged_ = true;
            composition_.clear();
            return true;
        case Event::Composition:
            composition_ = e.text;
            compositionChanged_ = true;
            return true;
        case Event::CancelAll:
            // Waits for a frame with no press or release before it, so those are seen before the
            // touches turn Canceled.
            if (!changedThisFrame_.empty()) return false;
            for (Touch& t : touches_) {
                t.phase = TouchPhase::Canceled;
                changedThisFrame_.push_back(t.fingerId);
            }
            mouseDown_ = false;
            return true;
    }
    return true;
}

void Input::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    changedThisFrame_.clear();
    keys_.clear();
    text_.clear();
    wheel_ = 0;
    compositionChanged_ = false;

    // Press, release and wheel queued together: this frame takes the press and stops at the
    // release; the next takes the release and the wheel.
    while (!queue_.empty() && apply(queue_.front()))
        queue_.pop_front();

    // With no touch left, pointer_ keeps its last value, so moves with the button up still show.
    if (touches_.empty()) {
        pressed_ = released_ = held_ = false;
        return;
    }
    const Touch& first = touches_.front();
    pointer_ = first.position;
    pressed_ = first.phase == TouchPhase::Began;
    released_ = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
    held_ = !released_;
}

}  // namespace engine
