#pragma once
// The field's two hold-and-tap helpers of the bottom bar: the automatic merge (one pair per
// press or repeat, the lowest level first) and collect-all (every egg on the field flies into
// the basket and is booked in one commit). The scene builder binds the two buttons to it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "farm/field/FieldKit.h"
#include "farm/host/ModelHost.h"

namespace engine {
class GameObject;
}

namespace farm {

class FieldActions : public engine::Component, protected ModelUser {
  public:
    // The basket the collected eggs fly into; set by the scene builder.
    engine::Ref<engine::GameObject> basket;
    // The field's chickens and eggs; set by the scene builder.
    FieldPools pools;

    // One automatic merge: the lowest level that has a pair merges once.
    void autoMerge();
    // Starts collect-all: the field's eggs fly to the basket and are booked when they land.
    void putEggAll();

  private:
    engine::Routine putEggAllRoutine();
};

}  // namespace farm
