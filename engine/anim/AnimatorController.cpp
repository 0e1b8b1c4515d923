/*
 * Turns a parsed JSON document into an AnimatorController, with each name it uses replaced by an
 * index. fromJson reads parameters, then inline clips, states, the default state and transitions,
 * in that order, because each section looks names up in the ones before it. The small readers
 * above it each check one piece and report bad input through fail, passing a path to the offending
 * spot. fromJson catches the resulting AnimFormatError and returns null with the message, so a
 * half-built controller never reaches the caller.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/anim/AnimJson.h"

namespace engine {

using namespace animjson;

namespace {

// Reserved in a transition's "from". States may not take this name, so "from" is unambiguous, and
// a "to" of "any" ends as an unknown state.
const char* kAnyStateName = "any";

// Fills only the default field that belongs to the type; the others keep their zero values. A
// trigger shares b with bool, so it can start out set.
AnimParameter readParameter(const json& j, const std::string& where) {
    requireObject(j, where);
    AnimParameter p;
    p.name = string(j, "name", where);
    if (p.name.empty()) fail(at(where, "name"), "empty name");
    const std::string type = string(j, "type", where);
    const std::string dw = at(where, "default");
    if (type == "float") {
        p.type = AnimParamType::Float;
        p.f = number(j, "default", 0, where);
    } else if (type == "int") {
        p.type = AnimParamType::Int;
        auto it = j.find("default");
        // A JSON number written as 2.0 counts as floating point and is refused here, while 2 is
        // accepted. A missing default gives 0.
        if (it != j.end() && !it->is_number_integer()) fail(dw, "expected a whole number");
        p.i = it == j.end() ? 0 : it->get<int>();
    } else if (type == "bool") {
        p.type = AnimParamType::Bool;
        p.b = boolean(j, "default", false, where);
    } else if (type == "trigger") {
        p.type = AnimParamType::Trigger;
        p.b = boolean(j, "default", false, where);
    } else {
        fail(at(where, "type"), "expected float, int, bool or trigger, not \"" + type + "\"");
    }
    return p;
}

// The path in where already includes the "mode" key, unlike in the readers that take the enclosing
// object's path. The lookup result is dereferenced straight after the check, which relies on fail
// not returning.
AnimConditionMode readMode(const std::string& s, const std::string& where) {
    static const std::map<std::string, AnimConditionMode, std::less<>> modes = {
        {"trigger", AnimConditionMode::Trigger},     {"true", AnimConditionMode::True},
        {"false", AnimConditionMode::False},         {"equals", AnimConditionMode::Equals},
        {"notEquals", AnimConditionMode::NotEquals}, {"greater", AnimConditionMode::Greater},
        {"less", AnimConditionMode::Less},
    };
    auto it = modes.find(s);
    if (it == modes.end()) fail(where, "unknown mode \"" + s + "\"");
    return it->second;
}

// Equality is for ints only; floats can be compared just with greater and less. Trigger and bool
// modes stay apart even though both kinds of parameter keep their value in b.
bool modeSuits(AnimConditionMode mode, AnimParamType type) {
    switch (mode) {
        case AnimConditionMode::Trigger:
            return type == AnimParamType::Trigger;
        case AnimConditionMode::True:
        case AnimConditionMode::False:
            return type == AnimParamType::Bool;
        case AnimConditionMode::Equals:
        case AnimConditionMode::NotEquals:
            return type == AnimParamType::Int;
        case AnimConditionMode::Greater:
        case AnimConditionMode::Less:
            return type == AnimParamType::Int || type == AnimParamType::Float;
    }
    return false;
}

// Needs c.parameters to be complete, since the condition stores an index into it. With an int
// parameter "hp" at index 1, mode "less" and value 3 give parameter 1, mode Less and i 3, with f
// left at 0; were "hp" a float, the 3 would go into f instead.
AnimCondition readCondition(const json& j, const AnimatorController& c, const std::string& where) {
    requireObject(j, where);
    AnimCondition cond;
    const std::string param = string(j, "parameter", where);
    cond.parameter = c.findParameter(param);
    if (cond.parameter < 0) fail(at(where, "parameter"), "unknown parameter \"" + param + "\"");
    const std::string mode = string(j, "mode", where);
    cond.mode = readMode(mode, at(where, "mode"));
    const AnimParamType type = c.parameters[cond.parameter].type;
    // Checked before the value is read, so from here on a condition with a threshold has an int or
    // a float parameter and the two branches below cover both.
    if (!modeSuits(cond.mode, type))
        fail(at(where, "mode"), "\"" + mode + "\" does not suit parameter \"" + param + "\"");
    const bool needsValue = cond.mode != AnimConditionMode::Trigger &&
                            cond.mode != AnimConditionMode::True &&
                            cond.mode != AnimConditionMode::False;
    if (needsValue) {
        const json& v = required(j, "value", where);
        if (type == AnimParamType::Int) {
            if (!v.is_number_integer()) fail(at(where, "value"), "expected a whole number");
            cond.i = v.get<int>();
        } else {
            cond.f = number(v, at(where, "value"));
        }
    }
    return cond;
}

// Looks up the state named under key and never returns a negative index, so callers can index
// states with the result unchecked. All states must have been read first.
int stateIndex(const AnimatorController& c, const json& obj, const char* key,
               const std::string& where) {
    const std::string name = string(obj, key, where);
    const int s = c.findState(name);
    if (s < 0) fail(at(where, key), "unknown state \"" + name + "\"");
    return s;
}

}  // namespace

int AnimatorController::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const json& j, std::string name,
                                                                 const ClipLoader& loadClip,
                                                                 std::string* error) {
    try {
        requireObject(j, "");
        auto c = std::make_shared<AnimatorController>();
        c->name = std::move(name);

        const json& params = array(j, "parameters", "");
        for (std::size_t i = 0; i < params.size(); ++i) {
            AnimParameter p = readParameter(params[i], item("parameters", i));
            // Lookup by name returns the first match, so a second parameter of the same name could
            // never be reached.
            if (c->findParameter(p.name) >= 0)
                fail(item("parameters", i), "parameter \"" + p.name + "\" given twice");
            c->parameters.push_back(std::move(p));
        }

        // Clips written in the controller file, by name.
        std::map<std::string, AnimationClipPtr, std::less<>> inlineClips;
        // The section is optional. One bad clip in it fails the whole controller, even if no state
        // uses that clip.
        if (auto it = j.find("clips"); it != j.end()) {
            if (!it->is_object()) fail("clips", "expected an object of clips by name");
            for (const auto& [clipName, body] : it->items()) {
                std::string why;
                auto clip = AnimationClip::fromJson(body, clipName, &why);
                if (!clip) fail(at("clips", clipName.c_str()), why);
                inlineClips.emplace(clipName, std::move(clip));
            }
        }

        const json& states = array(j, "states", "");
        // At least one state must exist because defaultState falls back to index 0.
        if (states.empty()) fail("states", "expected at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string sw = item("states", i);
            requireObject(states[i], sw);
            AnimState s;
            s.name = string(states[i], "name", sw);
            if (s.name.empty() || s.name == kAnyStateName)
                fail(at(sw, "name"), "\"" + s.name + "\" cannot name a state");
            if (c->findState(s.name) >= 0) fail(sw, "state \"" + s.name + "\" given twice");
            const std::string clipRef = string(states[i], "clip", "", sw);
            if (!clipRef.empty()) {
                // Inline clips come first, so one whose name ends in .json hides the file of that
                // name. Other references must end in .json, and without a loader they fail too. An
                // empty or absent reference leaves the state without a clip.
                if (auto found = inlineClips.find(clipRef); found != inlineClips.end()) {
                    s.clip = found->second;
                } else if (clipRef.ends_with(".json") && loadClip) {
                    std::string why;
                    s.clip = loadClip(clipRef, &why);
                    if (!s.clip) fail(at(sw, "clip"), why);
                } else {
                    fail(at(sw, "clip"), "no clip \"" + clipRef + "\"");
                }
            }
            s.speed = number(states[i], "speed", 1, sw);
            // The clip's own loop flag is the default, and a state can override it without
            // touching the clip, which other states may share. Without a clip the default is
            // false.
            s.loop = boolean(states[i], "loop", s.clip && s.clip->loop, sw);
            if (auto sp = states[i].find("speedParameter"); sp != states[i].end()) {
                const std::string pn = string(*sp, at(sw, "speedParameter"));
                s.speedParameter = c->findParameter(pn);
                // The index test has to come first: -1 must not be used to index parameters.
                if (s.speedParameter < 0 ||
                    c->parameters[s.speedParameter].type != AnimParamType::Float)
                    fail(at(sw, "speedParameter"), "no float parameter \"" + pn + "\"");
            }
            c->states.push_back(std::move(s));
        }

        c->defaultState = j.contains("defaultState") ? stateIndex(*c, j, "defaultState", "") : 0;

        const json& transitions = array(j, "transitions", "");
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const std::string tw = item("transitions", i);
            const json& tj = transitions[i];
            requireObject(tj, tw);
            AnimTransition t;
            t.from = string(tj, "from", tw) == kAnyStateName ? AnimTransition::kAnyState
                                                             : stateIndex(*c, tj, "from", tw);
            t.to = stateIndex(*c, tj, "to", tw);
            for (std::size_t k = 0; const json& cj : array(tj, "conditions", tw))
                t.conditions.push_back(readCondition(cj, *c, item(at(tw, "conditions"), k++)));
            // Giving "exitTime" is enough to switch it on. "exitTime": 0.5 alone waits for 0.5,
            // "hasExitTime": true alone waits for 1, and "hasExitTime": false ignores a given
            // time.
            t.hasExitTime = boolean(tj, "hasExitTime", tj.contains("exitTime"), tw);
            t.exitTime = number(tj, "exitTime", 1, tw);
            if (t.exitTime < 0) fail(at(tw, "exitTime"), "negative exit time");
            t.canTransitionToSelf = boolean(tj, "canTransitionToSelf", false, tw);
            // Nothing to wait for: it would fire every frame.
            if (t.conditions.empty() && !t.hasExitTime)
                fail(tw, "needs a condition or an exit time");
            // Taken before the push_back below, so it is the position this transition will get. If
            // the third transition in the file starts from "walk", walk's list receives 2.
            // Appending as the file is read keeps each list in file order. The lists are filled
            // before t is moved from, as t.from is still needed.
            const int index = static_cast<int>(c->transitions.size());
            if (t.from == AnimTransition::kAnyState)
                c->anyStateTransitions.push_back(index);
            else
                c->states[t.from].transitions.push_back(index);
            c->transitions.push_back(std::move(t));
        }
        return c;
    } catch (const AnimFormatError& e) {
        // The message is optional; a caller that passes no error string still sees the failure as
        // null.
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace engine
