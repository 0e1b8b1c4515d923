#pragma once
// Pointer events for widgets. Every frame (Input phase) the first touch is ray cast against the
// canvases: a press goes to the nearest handler at or above the top graphic under the finger, a
// drag past the threshold to the nearest drag handler (taking the touch from a different press
// handler: no click then), and a release over the same press handler is a click.
//
// A touch that began over a widget belongs to the UI for its whole life: touchBeganOverUI() says
// so, and the game's field input skips it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class Graphic;
class GameObject;
class Component;

struct PointerEvent {
    Vec2 position;       // screen pixels now
    Vec2 pressPosition;  // where the touch began
    Vec2 delta;          // movement since the last event, screen pixels (y down)
    int fingerId = 0;
};

// Mixed into a Component to receive pointer events. A press handler gets down, up and click; a
// drag handler gets the drag events. Handlers on inactive or disabled components are skipped.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool acceptsPress() const { return false; }
    virtual bool acceptsDrag() const { return false; }
    virtual void handlePointerDown(const PointerEvent&) {}
    virtual void handlePointerUp(const PointerEvent&) {}
    virtual void handleClick(const PointerEvent&) {}
    virtual void handleBeginDrag(const PointerEvent&) {}
    virtual void handleDrag(const PointerEvent&) {}
    virtual void handleEndDrag(const PointerEvent&) {}
};

struct RaycastHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
};

class EventSystem {
  public:
    explicit EventSystem(Engine& engine);
    static EventSystem& get();  // of the current engine (made on first use)

    // Every active, enabled graphic with raycastTarget under the point, top first (later
    // canvases and later siblings are on top; clipped parts do not count).
    std::vector<RaycastHit> raycastAll(Vec2 screenPos) const;
    bool isPointerOverUI(Vec2 screenPos) const;
    bool isPointerOverUI() const;  // at the current pointer position
    // True from the frame the current first touch began until the frame it ended, when it began
    // over a ray cast target.
    bool touchBeganOverUI() const { return touchOverUI_; }

    GameObject* pressedObject() const;  // the press handler's object while held
    GameObject* draggedObject() const;
    bool dragging() const { return dragging_; }

    // Keyboard focus (text fields); a press anywhere else moves it.
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* go);

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float px) { dragThreshold_ = px; }

    // Runs the pointer logic for this frame (the Input phase hook calls it).
    void process();

  private:
    Ref<Component> press_;
    Ref<Component> drag_;
    Ref<GameObject> selected_;
    Vec2 pressPos_;
    Vec2 lastPos_;
    bool touchOverUI_ = false;
    bool tracking_ = false;
    bool dragging_ = false;
    float dragThreshold_ = 10;
};

// The nearest component at or above the object that accepts presses (or drags).
Component* findPressHandler(GameObject* from);
Component* findDragHandler(GameObject* from);

}  // namespace engine
