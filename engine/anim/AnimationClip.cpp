/*
 * Turns a clip's JSON into curves and events in time order, then samples the curves at a given
 * time. AnimationClip::fromJson runs the whole read; a failed check anywhere below it ends in its
 * catch, so the caller gets a complete clip or null. readCurve fills parallel lists, where index i
 * of times, interpolation and the one value list used describes the same key. Sampling finds the
 * key in force with keyAt and blends towards the next. It changes nothing but the caller's hint,
 * which lets several animators share one clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/AnimJson.h"

namespace engine {

using namespace animjson;

namespace {

struct BuiltinName {
    const char* component;
    const char* property;
    AnimBuiltin builtin;
    AnimValueType type;
};

// The last column is the value type the keys must have, checked by readCurve. A new row also needs
// a case in Animator::write, which switches on builtin for floats and tests Active among the
// bools.
constexpr BuiltinName kBuiltins[] = {
    {"Transform", "localPosition.x", AnimBuiltin::PositionX, AnimValueType::Float},
    {"Transform", "localPosition.y", AnimBuiltin::PositionY, AnimValueType::Float},
    {"Transform", "localPosition.z", AnimBuiltin::PositionZ, AnimValueType::Float},
    {"Transform", "localScale.x", AnimBuiltin::ScaleX, AnimValueType::Float},
    {"Transform", "localScale.y", AnimBuiltin::ScaleY, AnimValueType::Float},
    {"Transform", "localScale.z", AnimBuiltin::ScaleZ, AnimValueType::Float},
    {"Transform", "localRotation", AnimBuiltin::Rotation, AnimValueType::Float},
    {"GameObject", "active", AnimBuiltin::Active, AnimValueType::Bool},
};

// The two forms treat absent channels differently. An array of three leaves alpha at Color's own
// default, while an object takes 1 for each channel it lacks, so {"r": 0.5} reads as 0.5, 1, 1, 1.
Color readColor(const json& v, const std::string& where) {
    Color c;
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) fail(where, "a color needs 3 or 4 numbers");
        c.r = number(v[0], item(where, 0));
        c.g = number(v[1], item(where, 1));
        c.b = number(v[2], item(where, 2));
        if (v.size() == 4) c.a = number(v[3], item(where, 3));
        return c;
    }
    if (v.is_object()) {
        c.r = number(v, "r", 1, where);
        c.g = number(v, "g", 1, where);
        c.b = number(v, "b", 1, where);
        c.a = number(v, "a", 1, where);
        return c;
    }
    fail(where, "expected a color ([r, g, b, a] or {\"r\": ...})");
}

// The value kind a key's JSON value has.
AnimValueType kindOf(const json& v, const std::string& where) {
    if (v.is_number()) return AnimValueType::Float;
    if (v.is_boolean()) return AnimValueType::Bool;
    if (v.is_string()) return AnimValueType::Sprite;
    // Only the JSON kind is looked at here; an array of the wrong size passes and is refused later
    // by readColor.
    if (v.is_array() || v.is_object()) return AnimValueType::Color;
    fail(where, "expected a number, a color, a sprite name or true/false");
}

// Used at two levels: the curve falls back to Linear, and each key falls back to its curve. A
// curve marked "constant" with one key marked "linear" therefore blends only in the segment
// starting at that key.
AnimInterpolation readInterpolation(const json& obj, AnimInterpolation fallback,
                                    const std::string& where) {
    auto it = obj.find("interpolation");
    if (it == obj.end()) return fallback;
    const std::string s = string(*it, at(where, "interpolation"));
    if (s == "linear") return AnimInterpolation::Linear;
    if (s == "constant") return AnimInterpolation::Constant;
    fail(at(where, "interpolation"), "expected \"linear\" or \"constant\", not \"" + s + "\"");
}

// Works in two passes: the first checks each key and notes where its value lies, the second runs
// after sorting and copies the values into the curve's lists. At least one key is required because
// sampling and fromJson use the first and last entries without testing for empty lists.
AnimCurve readCurve(const json& j, const std::string& where) {
    requireObject(j, where);
    AnimCurve c;
    c.path = string(j, "path", "", where);
    c.component = string(j, "component", where);
    c.property = string(j, "property", where);
    const AnimInterpolation curveInterp = readInterpolation(j, AnimInterpolation::Linear, where);

    const json& keys = required(j, "keys", where);
    if (!keys.is_array() || keys.empty()) fail(at(where, "keys"), "expected at least one key");

    struct Key {
        float time;
        // Points into the JSON being read, so it is good only while j is alive; the sort then
        // moves small records, not JSON values.
        const json* value;
        AnimInterpolation interp;
    };
    std::vector<Key> read;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string kw = item(at(where, "keys"), i);
        requireObject(keys[i], kw);
        const float t = number(required(keys[i], "time", kw), at(kw, "time"));
        if (t < 0) fail(at(kw, "time"), "negative time");
        const json& v = required(keys[i], "value", kw);
        const AnimValueType kind = kindOf(v, at(kw, "value"));
        // The first key in file order sets the type, before any sorting, and the others must match
        // it.
        if (i == 0)
            c.type = kind;
        else if (kind != c.type)
            fail(at(kw, "value"), std::string("expected a ") + toString(c.type) + " like key 0");
        read.push_back({t, &v, readInterpolation(keys[i], curveInterp, kw)});
    }
    // Keys written out of order still mean what their times say.
    std::stable_sort(read.begin(), read.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });

    // Sprites and bools have nothing between two values, so their segments are Constant whatever
    // the JSON asked for.
    const bool stepped = c.type == AnimValueType::Sprite || c.type == AnimValueType::Bool;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string vw = item(at(where, "keys"), i);
        c.times.push_back(read[i].time);
        c.interpolation.push_back(stepped ? AnimInterpolation::Constant : read[i].interp);
        const json& v = *read[i].value;
        switch (c.type) {
            case AnimValueType::Float:
                c.floats.push_back(v.get<float>());
                break;
            case AnimValueType::Color:
                c.colors.push_back(readColor(v, vw));
                break;
            case AnimValueType::Sprite:
                c.sprites.push_back(v.get<std::string>());
                break;
            case AnimValueType::Bool:
                c.bools.push_back(v.get<bool>());
                break;
        }
    }

    // The shortcut must return exactly what blending would. Keys of 2 and 2 give 2 + 0 * f = 2,
    // but two infinite keys would give NaN and two keys of -0 would give +0, so those values are
    // left to the normal path.
    if (c.type == AnimValueType::Float && !c.floats.empty()) {
        const float v = c.floats.front();
        c.constantFloat = std::isfinite(v) && !(v == 0 && std::signbit(v)) &&
                          std::all_of(c.floats.begin(), c.floats.end(),
                                      [v](float f) { return std::memcmp(&f, &v, sizeof f) == 0; });
    }

    // The built-in properties are known now, so a typo there is caught at load.
    if (c.component == "Transform" || c.component == "GameObject") {
        // For any other component, builtin stays None and the name is looked up through
        // AnimBindings when the animator first uses the curve.
        const BuiltinName* found = nullptr;
        for (const auto& b : kBuiltins)
            if (c.component == b.component && c.property == b.property) found = &b;
        if (!found) fail(where, c.component + " has no animatable property \"" + c.property + "\"");
        if (found->type != c.type)
            fail(where, c.component + "." + c.property + " takes a " + toString(found->type) +
                            ", the keys hold a " + toString(c.type));
        c.builtin = found->builtin;
    }
    return c;
}

}  // namespace

// The search finds the first key after t and steps back one. With times 0, 1, 2 and t = 1.5 it
// finds index 2 and returns 1. Of several keys at the same time the last one wins. A t before the
// first key gives 0.
std::size_t AnimCurve::keyAt(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

// Any hint is allowed, since inForce rejects an index past the end. With times 0, 1, 2, hint 0 and
// t = 1.2, key 0 fails and key 1 is taken without a search; a jump back, as when a loop wraps,
// falls through to the search.
std::size_t AnimCurve::keyAt(float t, std::size_t& hint) const {
    const std::size_t n = times.size();
    // Key i is in force when it starts at or before t (or is the first) and the next starts
    // after t: the last such key, as the search finds.
    auto inForce = [&](std::size_t i) {
        return i < n && (i == 0 || times[i] <= t) && (i + 1 == n || t < times[i + 1]);
    };
    if (!inForce(hint)) hint = inForce(hint + 1) ? hint + 1 : keyAt(t);
    return hint;
}

float AnimCurve::sampleFloat(float t) const {
    std::size_t hint = 0;
    return sampleFloat(t, hint);
}

float AnimCurve::sampleFloat(float t, std::size_t& hint) const {
    // The hint is left as it was, which is harmless because the flag does not change between
    // samples.
    if (constantFloat) return floats.front();
    const std::size_t i = keyAt(t, hint);
    // Outside the keys the nearest end value is held. The division below cannot be by zero: keyAt
    // chose i so that the next key is later than t, and t is later than key i. With keys 10 at 1
    // and 20 at 3, t = 1.5 gives f = 0.25 and the result 12.5.
    if (i + 1 >= times.size() || t <= times[i] || interpolation[i] == AnimInterpolation::Constant)
        return floats[i];
    const float f = (t - times[i]) / (times[i + 1] - times[i]);
    return floats[i] + (floats[i + 1] - floats[i]) * f;
}

Color AnimCurve::sampleColor(float t) const {
    std::size_t hint = 0;
    return sampleColor(t, hint);
}

// Follows the same rules as sampleFloat, with alpha blended by the same f as the other channels.
Color AnimCurve::sampleColor(float t, std::size_t& hint) const {
    const std::size_t i = keyAt(t, hint);
    if (i + 1 >= times.size() || t <= times[i] || interpolation[i] == AnimInterpolation::Constant)
        return colors[i];
    const float f = (t - times[i]) / (times[i + 1] - times[i]);
    const Color& a = colors[i];
    const Color& b = colors[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const json& j, std::string name,
                                                       std::string* error) {
    try {
        const std::string where;
        requireObject(j, where);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = std::move(name);
        clip->loop = boolean(j, "loop", false, where);

        const json& curves = array(j, "curves", where);
        for (std::size_t i = 0; i < curves.size(); ++i)
            clip->curves.push_back(readCurve(curves[i], item("curves", i)));

        const json& events = array(j, "events", where);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string ew = item("events", i);
            requireObject(events[i], ew);
            AnimEvent e;
            e.time = number(required(events[i], "time", ew), at(ew, "time"));
            if (e.time < 0) fail(at(ew, "time"), "negative time");
            e.function = string(events[i], "function", ew);
            if (e.function.empty()) fail(at(ew, "function"), "empty name");
            e.arg = string(events[i], "arg", "", ew);
            clip->events.push_back(std::move(e));
        }
        // Animator::fireEvents walks this list front to back, so its order is the firing order; a
        // stable sort keeps events of equal time as written.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });

        // Without a length the clip ends at its last key or event.
        float last = 0;
        // The keys are sorted and there is at least one, so back() exists and is the curve's
        // latest.
        for (const auto& c : clip->curves)
            last = std::max(last, c.times.back());
        for (const auto& e : clip->events)
            last = std::max(last, e.time);
        // A given length may cut curves short, but not events. With a last key at 2 and an event
        // at 2.5, the length defaults to 2.5; an explicit length of 2 makes the clip fail on that
        // event.
        clip->length = number(j, "length", last, where);
        if (clip->length < 0) fail("length", "negative length");
        for (std::size_t i = 0; i < clip->events.size(); ++i)
            if (clip->events[i].time > clip->length)
                fail("events", "\"" + clip->events[i].function + "\" is after the clip's end");
        return clip;
    } catch (const AnimFormatError& e) {
        // Only format errors become a null result; any other exception goes on to the caller.
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace engine
