#pragma once
// The field's touch dispatcher. Each frame it turns the first finger into clickDown, clickDrag
// and clickUp calls on one held actor: a new touch picks the first IClickSelect under the finger
// on each layer mask in turn; moves drag it; the end releases it. Actors pass the held role to
// one another with the hand-over operations (an egg touched over a chicken gives the touch to
// the chicken, a touched egg gives it to the floor).
//
// A touch that began over a widget belongs to the interface and never reaches the field.
#include <functional>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "toolkit/input/IClickSelect.h"
#include "toolkit/singleton/Singleton.h"

namespace toolkit {

class InputClickSystem2D : public SingletonSetting<InputClickSystem2D> {
  public:
    std::vector<engine::LayerMask> maskArr;  // tried in order when a touch begins
    bool isInputLock = false;                // touches are ignored entirely
    bool isReselect = false;                 // pick anew at the next frame with a touch
    engine::CallbackList<> inputDownCall;    // runs at every new pick, before the casts

    // Every collider on the mask's layers under the screen point, in the engine's hit order.
    static std::vector<engine::Collider2D*> clickRay2D(engine::Vec2 inputPos,
                                                       engine::LayerMask mask);
    // Every collider on the mask's layers overlapping a circle of `range` world units around
    // the world point under the screen point.
    static std::vector<engine::Collider2D*> clickRayCircle2D(engine::Vec2 inputPos,
                                                             engine::LayerMask mask, float range);

    // The first hit whose object carries a T that checkCall accepts goes to callBack; when none
    // does, callBackElse runs (if given). An empty checkCall accepts every T.
    template <class T>
    static void clickSelectAction(const std::vector<engine::Collider2D*>& rayHits,
                                  const std::function<bool(T&)>& checkCall,
                                  const std::function<void(T&)>& callBack,
                                  const std::function<void()>& callBackElse = {}) {
        for (engine::Collider2D* hit : rayHits) {
            if (!hit) continue;
            T* found = hit->gameObject().getComponent<T>();
            if (!found || (checkCall && !checkCall(*found))) continue;
            if (callBack) callBack(*found);
            return;
        }
        if (callBackElse) callBackElse();
    }

    // Of the actors hit (and accepted), the one drawn on top: the highest sorting-group place
    // (engine/render/SortingGroup.h), the first hit among equals. Null when none is.
    static IClickSelect* topmost(const std::vector<engine::Collider2D*>& hits,
                                 const std::function<bool(IClickSelect&)>& accept = {});

    // The held actor, or null (also once its component is gone).
    IClickSelect* selectObj() const;
    // Holds next and calls its clickDown at the pointer; the old one hears nothing.
    void changeSelectObj(IClickSelect* nextSelectObj);
    // Releases the held actor with clickUp at (100, 0) and holds nothing.
    void cancleSelectObj();
    // Holds nothing and picks again at the next frame with a touch.
    void reSelectObj();
    // Holds nothing, without any call.
    void resetSelectObj();
    bool checkSelectObj(const IClickSelect* target) const { return selectObj() == target; }

    void update() override;

  private:
    void hold(IClickSelect* obj);
    void pick(engine::Vec2 pos);

    // Actors are components; the handle reads empty once the held one is destroyed.
    engine::Ref<IClickSelect> held_;
};

}  // namespace toolkit
