/*
 * Switches a component on and off, runs its named operations and guards the start of its routines.
 * The wish to be enabled is kept apart from the notice given, so setEnabled sends onDisable only
 * after an onEnable, even when a component is switched before it awakes. Routines are checked here
 * and then handed to the current engine's scenes, which also stop them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

// The update order holds disabled components too; the frame's lists do not.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && (frameWork_ & kAll)) Engine::current().scenes().markFrameListsStale();
    if (on) {
        if (awoken_ && !destroyed_ && !owner_->dying_ && owner_->activeInHierarchy() &&
            !enableNotified_) {
            // Set before the call, so that an onEnable which switches the component off again
            // finds the flag and gets its onDisable.
            enableNotified_ = true;
            onEnable();
        }
    } else if (enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

void Component::registerOperation(std::string name, std::function<void()> fn) {
    operations_[std::move(name)] = std::move(fn);
}

bool Component::invokeOperation(std::string_view name) {
    auto it = operations_.find(std::string(name));
    if (it == operations_.end()) return false;
    auto fn = it->second;  // the call may re-register operations
    fn();
    return true;
}

RoutineId Component::startRoutine(Routine routine) {
    // The handle leaves the Routine here, so both refusals below must destroy it themselves or the
    // coroutine's frame would leak.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner_ || !owner_->activeInHierarchy()) {
        h.destroy();
        log().error("Routine couldn't be started because the object '" +
                    (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
        return 0;
    }
    if (destroyed_ || owner_->dying_) {  // it would be stopped before its first frame
        h.destroy();
        log().error("Routine couldn't be started because the object '" + owner_->name() +
                    "' is being destroyed");
        return 0;
    }
    return Engine::current().scenes().addRoutine(*this, h);
}

void Component::stopRoutine(RoutineId id) {
    Engine::current().scenes().stopRoutine(*this, id);
}

void Component::stopAllRoutines() {
    Engine::current().scenes().stopRoutinesOf(*this);
}

}  // namespace engine
