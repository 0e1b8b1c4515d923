/*
 * Plays the states of a controller on a game object: each advance moves the time on, writes the
 * curves' values, fires the events passed and takes at most one transition. Setters and event
 * handlers can call back into the animator in the middle of this. Whatever changes the state
 * therefore raises generation_, and the loops that call out compare it with the value they started
 * from and stop when it differs. paramsVersion_ does the same job for parameters, telling
 * pickTransition when its remembered result is out of date. Changing the state only marks an entry
 * as pending; enterCurrent carries it out.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimEventReceiver.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Shorter loops would fire their events thousands of times a frame; they play once instead.
constexpr double kMinLoopLength = 1e-4;

}  // namespace

Animator::Animator(std::string_view controllerPath) {
    setController(controllerPath);
}

// setController works on the animator's own fields and does not ask for the game object, so it can
// run here, ahead of awake.
Animator::Animator(AnimatorControllerPtr controller) {
    setController(std::move(controller));
}

// onDestroy clears system_, so the removal is not repeated here when it has already run.
Animator::~Animator() {
    if (system_) system_->remove(*this);
}

void Animator::setController(std::string_view path) {
    setController(AnimatorControllers::get().load(path));
}

void Animator::setController(AnimatorControllerPtr controller) {
    // The code further up the call stack may still be reading the old controller's clip or events,
    // so it is parked rather than released. Outside an advance nothing holds on to it and it can
    // go at once.
    if (advancing_ && controller_) retired_.push_back(std::move(controller_));
    controller_ = std::move(controller);
    // state() indexes the state list without a test for emptiness, so a controller with no states
    // counts as none.
    if (controller_ && controller_->states.empty()) controller_.reset();  // made in code, empty
    // params_ runs parallel to the controller's parameters, and conditions use the same index for
    // both. It is rebuilt from the defaults, so values set under the previous controller are lost.
    params_.clear();
    // Also invalidates quietTimed_, whose indices refer to the old controller's transitions.
    ++paramsVersion_;
    if (controller_)
        for (const AnimParameter& p : controller_->parameters)
            params_.push_back({p.f, p.i, p.b});
    // A name missing from the new controller should be reported even if the same text was logged
    // before.
    warned_.clear();
    resetToDefault();
}

// ---- lifecycle ----

void Animator::awake() {
    system_ = &Engine::current().service<AnimatorSystem>();
    system_->add(*this);
}

void Animator::onEnable() {
    // Lets the next time the object goes inactive reset the animator again.
    resetWhileInactive_ = false;
}

void Animator::onDisable() {
    // Switching the component off only freezes it; the object going inactive starts it over.
    if (!gameObject().activeInHierarchy()) {
        // The flag set below makes a later noteInactive do nothing, so the reset happens once per
        // inactive spell.
        resetToDefault();
        resetWhileInactive_ = true;
    }
}

void Animator::onDestroy() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

// A disabled animator gets no onDisable when its object goes inactive; the system tells it.
void Animator::noteInactive() {
    // Returning early also preserves a play() made while the object is inactive; a second reset
    // would throw that choice away.
    if (resetWhileInactive_) return;
    resetToDefault();
    resetWhileInactive_ = true;
}

// ---- parameters ----

void Animator::warn(const std::string& text) const {
    // insert reports whether the text is new, so a mistake repeated every frame is logged once
    // until setController empties the set.
    if (warned_.insert(text).second) log().warning(text);
}

// The type must match exactly: asking for a float by the name of an int parameter warns and gives
// null. Without a controller the answer is null with no warning. The pointer goes into params_ and
// is good until the next setController.
const Animator::ParamValue* Animator::param(std::string_view name, AnimParamType type,
                                            const char* what) const {
    if (!controller_) return nullptr;
    const int i = controller_->findParameter(name);
    if (i < 0 || controller_->parameters[i].type != type) {
        warn("Animator on '" + gameObject().name() + "': no " + what + " parameter '" +
             std::string(name) + "' in '" + controller_->name + "'");
        return nullptr;
    }
    return &params_[i];
}

Animator::ParamValue* Animator::param(std::string_view name, AnimParamType type, const char* what) {
    // Casting const away is allowed because this overload is called on an animator that is not
    // const.
    return const_cast<ParamValue*>(std::as_const(*this).param(name, type, what));
}

// The trigger stays set until take uses it or resetTrigger clears it, and setting it twice before
// then counts once.
void Animator::setTrigger(std::string_view name) {
    if (auto* p = param(name, AnimParamType::Trigger, "trigger")) {
        p->b = true;
        ++paramsVersion_;
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (auto* p = param(name, AnimParamType::Trigger, "trigger")) {
        p->b = false;
        ++paramsVersion_;
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    const auto* p = param(name, AnimParamType::Trigger, "trigger");
    return p && p->b;
}

// Like the other setters, this raises paramsVersion_ even when the value is the same, which costs
// one full scan of the transitions in the next pickTransition.
void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = param(name, AnimParamType::Bool, "bool")) {
        p->b = value;
        ++paramsVersion_;
    }
}

bool Animator::getBool(std::string_view name) const {
    const auto* p = param(name, AnimParamType::Bool, "bool");
    return p && p->b;
}

void Animator::setInteger(std::string_view name, int value) {
    if (auto* p = param(name, AnimParamType::Int, "int")) {
        p->i = value;
        ++paramsVersion_;
    }
}

int Animator::getInteger(std::string_view name) const {
    const auto* p = param(name, AnimParamType::Int, "int");
    return p ? p->i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = param(name, AnimParamType::Float, "float")) {
        p->f = value;
        ++paramsVersion_;
    }
}

float Animator::getFloat(std::string_view name) const {
    const auto* p = param(name, AnimParamType::Float, "float");
    return p ? p->f : 0.0f;
}

// Matches a parameter of any type and does not warn, so it suits asking before a set or get.
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name) >= 0;
}

// ---- state ----

const AnimState* Animator::state() const {
    // state_ has to be a valid index here; it comes from the controller's defaultState, from
    // findState or from a transition's target.
    return controller_ ? &controller_->states[static_cast<std::size_t>(state_)] : nullptr;
}

double Animator::clipLength() const {
    const AnimState* st = state();
    return st && st->clip ? st->clip->length : 0.0;
}

// The state's loop flag decides; the clip's own is not consulted. A true result also guarantees a
// length above zero, which the fmod and the divisions by length elsewhere rely on.
bool Animator::looping() const {
    const AnimState* st = state();
    return st && st->loop && clipLength() >= kMinLoopLength;
}

// Needs a controller, which advance checks first. The factors multiply: state speed 2, animator
// speed 0.5 and a parameter of 3 give 3. A negative product becomes 0, so time stands still rather
// than running backwards.
float Animator::effectiveSpeed() const {
    const AnimState* st = state();
    float s = st->speed * speed_;
    if (st->speedParameter >= 0) s *= params_[static_cast<std::size_t>(st->speedParameter)].f;
    return s > 0 ? s : 0.0f;
}

const std::string& Animator::currentStateName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const AnimState* st = state();
    return st ? st->name : none;
}

// Counts passes and is not wrapped or capped: 2.5 is the middle of the third pass of a loop. With
// no length to divide by, the state reads as 0 before it is entered and 1 after.
double Animator::normalizedTime() const {
    const double len = clipLength();
    if (len > 0) return elapsed_ / len;
    return pendingEntry_ ? 0.0 : 1.0;
}

// Parameters keep their values. Clearing bindings_ is allowed even from inside applyPose, because
// the raised generation_ makes its loop return before it touches an entry again.
void Animator::resetToDefault() {
    state_ = controller_ ? controller_->defaultState : 0;
    elapsed_ = 0;
    pendingEntry_ = true;
    bindings_.clear();
    ++generation_;
}

// Takes effect at the next advance, or within the current one when called from an event or a
// setter.
void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    const int s = controller_->findState(stateName);
    if (s < 0) {
        warn("Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) +
             "' in '" + controller_->name + "'");
        return;
    }
    state_ = s;
    // state_ must already be the new state, since clipLength reads it. A normalizedTime of 0.5 on
    // a clip of length 2 starts at 1; a negative one starts at 0.
    elapsed_ = std::max(0.0f, normalizedTime) * clipLength();
    pendingEntry_ = true;
    bindings_.clear();
    ++generation_;
}

void Animator::advance(float dt) {
    if (!controller_) return;
    // An event may swap the controller: the old one is kept until the outermost advance ends.
    struct Advancing {
        Animator& a;
        // Initialised before the constructor's body sets the flag, so it is true only for the
        // outermost call. An advance made from inside a handler sees the flag set and leaves the
        // clean-up to the outer one.
        const bool outer = !a.advancing_;
        explicit Advancing(Animator& an) : a(an) { a.advancing_ = true; }
        // A destructor covers each of the returns below, as well as an exception from a handler.
        ~Advancing() {
            if (!outer) return;
            a.advancing_ = false;
            a.retired_.clear();
        }
    } advancing(*this);
    // The entry frame ignores dt: it shows the pose at the starting time and tests no transitions
    // until the next advance.
    if (pendingEntry_) {
        enterCurrent();
        return;
    }
    const std::uint64_t gen = generation_;
    const double from = elapsed_;
    elapsed_ += static_cast<double>(dt) * effectiveSpeed();
    // The pose goes first so that event handlers see the object as it stands at the new time.
    applyPose();
    if (gen == generation_) fireEvents(from, elapsed_, false);
    if (gen != generation_) {
        // An event or curve played another state, or switched the object off.
        if (pendingEntry_ && isActiveAndEnabled()) enterCurrent();
        return;
    }
    // Tested after the events, so a trigger set by a handler can be used in the same frame.
    if (const int t = pickTransition(from, elapsed_); t >= 0) take(t);
}

void Animator::enterCurrent() {
    // Cleared before anything is called, so that a play() from a setter or handler can set it
    // again and not be overwritten.
    pendingEntry_ = false;
    // Bindings are matched to curves by index, so those of the previous clip must go.
    bindings_.clear();
    const std::uint64_t gen = generation_;
    applyPose();
    // An empty stretch with its start included fires just the events at the starting time. The
    // next advance excludes its start, so they do not fire again.
    if (gen == generation_) fireEvents(elapsed_, elapsed_, true);
}

void Animator::take(int index) {
    // The reference points into controller_, which a handler may replace, so t is not used after
    // enterCurrent.
    const AnimTransition& t = controller_->transitions[static_cast<std::size_t>(index)];
    // Only the transition that used a trigger consumes it.
    for (const AnimCondition& c : t.conditions)
        if (c.mode == AnimConditionMode::Trigger)
            params_[static_cast<std::size_t>(c.parameter)].b = false;
    ++paramsVersion_;
    state_ = t.to;
    // Time run past the exit point is dropped; the new state starts from 0.
    elapsed_ = 0;
    pendingEntry_ = true;
    // Raised before enterCurrent takes its own snapshot; an outer advance further up the stack
    // sees the change.
    ++generation_;
    enterCurrent();
}

// ---- transitions ----

bool Animator::exitReached(float exitTime, double from, double to) const {
    const double len = clipLength();
    if (len <= 0) return true;
    const double a = from / len;
    const double b = to / len;
    // Once reached, the exit time stays reached on a clip that plays once, so a condition that
    // becomes true later can still let the transition go.
    if (!looping()) return b >= exitTime;
    // The first exitTime + k (k = 0, 1, ...) after the previous frame; it must fall in this one.
    const double next = a < exitTime ? exitTime : exitTime + std::floor(a - exitTime) + 1;
    // With exitTime 0.75, going from 1.6 to 1.8 gives next = 0.75 + 0 + 1 = 1.75, which is
    // reached. Starting at exactly 0.75 also gives 1.75, so a frame that ended on the exit point
    // does not count it twice.
    return next <= b;
}

// All conditions must hold, and a transition without any always passes. Triggers are only read
// here; take clears them once the transition is chosen.
bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
        // Greater and Less serve both number types, and ParamValue holds an int and a float side
        // by side, so the parameter's type picks the field to compare.
        const bool isInt = controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                           AnimParamType::Int;
        bool ok = false;
        switch (c.mode) {
            case AnimConditionMode::Trigger:
            case AnimConditionMode::True:
                ok = v.b;
                break;
            case AnimConditionMode::False:
                ok = !v.b;
                break;
            case AnimConditionMode::Equals:
                ok = v.i == c.i;
                break;
            case AnimConditionMode::NotEquals:
                ok = v.i != c.i;
                break;
            case AnimConditionMode::Greater:
                ok = isInt ? v.i > c.i : v.f > c.f;
                break;
            case AnimConditionMode::Less:
                ok = isInt ? v.i < c.i : v.f < c.f;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

int Animator::pickTransition(double from, double to) const {
    // Without an exit time a transition hangs on the parameters and the state alone.
    auto eligible = [&](int index) {
        const AnimTransition& t = controller_->transitions[static_cast<std::size_t>(index)];
        // Without this, an any-state transition whose condition stays true would restart its own
        // target each time it was tested.
        if (t.from == AnimTransition::kAnyState && t.to == state_ && !t.canTransitionToSelf)
            return false;
        if (t.hasExitTime && !exitReached(t.exitTime, from, to)) return false;
        return conditionsHold(t);
    };
    // The last full scan found nothing, and neither the parameters nor the state have changed
    // since. Only the passing of time can make a difference, so the timed transitions are enough.
    if (quietParams_ == paramsVersion_ && quietState_ == state_) {
        for (int i : quietTimed_)
            if (eligible(i)) return i;
        return -1;
    }
    // Any-state transitions come before the state's own, and within a list the first eligible one
    // wins.
    for (int i : controller_->anyStateTransitions)
        if (eligible(i)) return i;
    for (int i : state()->transitions)
        if (eligible(i)) return i;
    // None could be taken: until a parameter or the state changes, only those with an exit time
    // can, in the same order.
    quietTimed_.clear();
    // The lists are joined in the order they were scanned, so the short path picks the same winner
    // as a full scan would.
    for (const std::vector<int>* list : {&controller_->anyStateTransitions, &state()->transitions})
        for (int i : *list)
            if (controller_->transitions[static_cast<std::size_t>(i)].hasExitTime)
                quietTimed_.push_back(i);
    quietParams_ = paramsVersion_;
    quietState_ = state_;
    return -1;
}

// ---- curves ----

void Animator::applyPose() {
    const AnimState* st = state();
    if (!st || !st->clip) return;
    // The controller holding the clip outlives this advance (see setController).
    const AnimationClip& clip = *st->clip;
    const double len = clip.length;
    // A loop of length 1 at 2.5 samples 0.5, and at exactly 2 it samples 0, the start. A clip that
    // plays once stays at its end while elapsed_ runs on.
    const double t = looping() ? std::fmod(elapsed_, len) : std::min(elapsed_, len);
    // One binding per curve. Within a state the size does not change, so lookups and key hints
    // carry over from frame to frame.
    bindings_.resize(clip.curves.size());
    const std::uint64_t gen = generation_;
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        GameObject* go = resolve(bindings_[i], clip.curves[i]);
        if (!go) continue;
        write(*go, bindings_[i], clip.curves[i], static_cast<float>(t));
        if (gen != generation_) return;  // switched its own object off
    }
}

GameObject* Animator::resolve(Binding& b, const AnimCurve& curve) {
    // Set for a property that does not exist or has another type; it lasts until the bindings are
    // cleared, so the lookup is not repeated each frame.
    if (b.unusable) return nullptr;
    // The animator's own object lives as long as the animator: no handle to look at.
    GameObject* go = curve.path.empty() ? &gameObject() : b.target.get();
    if (!go) {
        // Gone, or never found: look again, the child may have been made since.
        b.component.reset();
        // A missing child is not an error: the curve is skipped without a warning and tried again
        // at the next pose. The component found on the old child was dropped above, while the
        // property stays, since it does not depend on the object.
        Transform* t = transform().find(curve.path);
        if (!t) return nullptr;
        go = &t->gameObject();
        b.target = go;
    }
    // Built-in properties are written through the object itself and need neither a property nor a
    // component.
    if (curve.builtin != AnimBuiltin::None) return go;
    if (!b.property) {
        const AnimProperty* p = AnimBindings::property(curve.component, curve.property);
        if (!p || p->type != curve.type) {
            warn("Animator on '" + gameObject().name() + "': no animatable " +
                 toString(curve.type) + " " + curve.component + "." + curve.property);
            b.unusable = true;
            return nullptr;
        }
        b.property = p;
    }
    if (!b.component) {
        Component* c = AnimBindings::findComponent(*go, curve.component);
        // Not marked unusable, because the component may be added later.
        if (!c) return nullptr;
        b.component = c;
    }
    return go;
}

void Animator::write(GameObject& go, Binding& b, const AnimCurve& curve, float t) {
    // Null for built-in curves, so each branch that can meet one handles it before using p.
    const AnimProperty* p = b.property;
    switch (curve.type) {
        case AnimValueType::Float: {
            const float v = curve.sampleFloat(t, b.key);
            if (curve.builtin == AnimBuiltin::None) {
                // A property without a setter is skipped.
                if (p->setFloat) p->setFloat(*b.component, v);
                return;
            }
            Transform& tr = go.transform();
            switch (curve.builtin) {
                case AnimBuiltin::PositionX:
                case AnimBuiltin::PositionY:
                case AnimBuiltin::PositionZ: {
                    // Read, change one axis, write back: x, y and z are separate curves, and an
                    // axis without a curve must keep its value.
                    Vec3 pos = tr.localPosition();
                    (curve.builtin == AnimBuiltin::PositionX   ? pos.x
                     : curve.builtin == AnimBuiltin::PositionY ? pos.y
                                                               : pos.z) = v;
                    tr.setLocalPosition(pos);
                    return;
                }
                case AnimBuiltin::ScaleX:
                case AnimBuiltin::ScaleY:
                case AnimBuiltin::ScaleZ: {
                    Vec3 scale = tr.localScale();
                    (curve.builtin == AnimBuiltin::ScaleX   ? scale.x
                     : curve.builtin == AnimBuiltin::ScaleY ? scale.y
                                                            : scale.z) = v;
                    tr.setLocalScale(scale);
                    return;
                }
                case AnimBuiltin::Rotation:
                    tr.setLocalRotation(v);
                    return;
                default:
                    return;
            }
        }
        case AnimValueType::Color:
            if (p->setColor) p->setColor(*b.component, curve.sampleColor(t, b.key));
            return;
        case AnimValueType::Sprite: {
            // Setting a sprite may look it up by name, so only when it changes.
            const std::string& s = curve.sprites[curve.keyAt(t, b.key)];
            // Without a getter there is nothing to compare with, so the sprite is set at every
            // pose.
            if (p->getSprite && p->getSprite(*b.component) == s) return;
            if (p->setSprite) p->setSprite(*b.component, s);
            return;
        }
        case AnimValueType::Bool: {
            const bool v = curve.bools[curve.keyAt(t, b.key)];
            if (curve.builtin == AnimBuiltin::Active) {
                // With an empty path this is the animator's own object, and switching it off can
                // reset the animator; the generation check in applyPose then ends the loop.
                go.setActive(v);
                return;
            }
            if (p->getBool && p->getBool(*b.component) == v) return;
            if (p->setBool) p->setBool(*b.component, v);
            return;
        }
    }
}

// ---- events ----

void Animator::fireEvents(double from, double to, bool includeFrom) {
    const AnimState* st = state();
    if (!st || !st->clip || st->clip->events.empty()) return;
    const AnimationClip* clip = st->clip.get();  // kept with its controller (see setController)
    const std::uint64_t gen = generation_;
    // The start is excluded and the end included, so frames that follow on share no event and miss
    // none. With frames 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first only.
    auto within = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    // False once the handler moved the state machine on: the rest belong to the old state.
    auto fire = [&](const AnimEvent& e) {
        // An event nobody takes only warns; the events after it still fire.
        if (!sendAnimEvent(gameObject(), e.function, e.arg))
            warn("Animation event '" + e.function + "' of clip '" + clip->name + "' on '" +
                 gameObject().name() + "' has no receiver");
        return gen == generation_;
    };
    // Time may run past the end, but event times do not exceed the length, so each is passed once.
    if (!looping()) {
        for (const AnimEvent& e : clip->events)
            if (within(e.time) && !fire(e)) return;
        return;
    }
    // Every pass over the clip that this stretch of time touches, in order.
    const double len = clip->length;
    // With length 1, going from 0.9 to 2.1 visits passes 0, 1 and 2. An event at 0.5 is tried at
    // 0.5, 1.5 and 2.5 and fires once, at 1.5; an event at 0 fires at 1 and at 2. A long frame
    // thus fires the events of each pass it skipped over.
    const auto first = static_cast<long long>(std::floor(from / len));
    const auto last = static_cast<long long>(std::floor(to / len));
    for (long long k = first; k <= last; ++k)
        for (const AnimEvent& e : clip->events)
            if (within(static_cast<double>(k) * len + e.time) && !fire(e)) return;
}

}  // namespace engine
