/*
 * Maps a component type name to a way of finding that component on an object, and a type plus
 * property name to typed accessors for reading and writing it. The typed register functions each
 * pack their accessors into one AnimProperty and hand it to add(), which stores it in the table
 * that both lookups read. Registration has to come before lookup, since an unregistered name gives
 * null.
 */
#include "engine/anim/AnimBindings.h"

#include <map>

namespace engine {

namespace {

// The finder and the properties arrive by separate calls in either order, so find may be empty
// while properties is filled. The std::less<> comparator lets a string_view be looked up without
// building a std::string.
struct TypeEntry {
    AnimBindings::Finder find;
    std::map<std::string, AnimProperty, std::less<>> properties;
};

// Filled at start-up by the modules; the facts are about types, so one table per process.
// Map nodes never move, so the animators may keep pointers to the properties.
std::map<std::string, TypeEntry, std::less<>>& table() {
    // Built on the first call, so registering works even from another file's static initialiser.
    static std::map<std::string, TypeEntry, std::less<>> types;
    return types;
}

}  // namespace

const char* toString(AnimValueType type) {
    switch (type) {
        case AnimValueType::Float:
            return "float";
        case AnimValueType::Color:
            return "color";
        case AnimValueType::Sprite:
            return "sprite";
        case AnimValueType::Bool:
            return "bool";
    }
    return "?";
}

void AnimBindings::registerComponent(std::string typeName, Finder find) {
    // Creates the entry if the type is new, and otherwise replaces only the finder, keeping the
    // properties already added.
    table()[std::move(typeName)].find = std::move(find);
}

// The whole property is replaced, not merged: a name registered as Float and then as Bool ends
// with type Bool and empty float accessors.
void AnimBindings::add(std::string typeName, std::string property, AnimProperty p) {
    // Assigned in place: a pointer an animator holds stays valid and sees the new accessors.
    table()[std::move(typeName)].properties[std::move(property)] = std::move(p);
}

void AnimBindings::registerFloat(std::string typeName, std::string property,
                                 std::function<float(Component&)> get,
                                 std::function<void(Component&, float)> set) {
    // The type tells a caller which accessors are set; calling one of the empty ones throws
    // std::bad_function_call.
    AnimProperty p;
    p.type = AnimValueType::Float;
    p.getFloat = std::move(get);
    p.setFloat = std::move(set);
    add(std::move(typeName), std::move(property), std::move(p));
}

void AnimBindings::registerColor(std::string typeName, std::string property,
                                 std::function<Color(Component&)> get,
                                 std::function<void(Component&, Color)> set) {
    AnimProperty p;
    p.type = AnimValueType::Color;
    p.getColor = std::move(get);
    p.setColor = std::move(set);
    add(std::move(typeName), std::move(property), std::move(p));
}

void AnimBindings::registerSprite(std::string typeName, std::string property,
                                  std::function<std::string_view(Component&)> get,
                                  std::function<void(Component&, const std::string&)> set) {
    // The getter must view text that outlives the call: one returning a std::string by value would
    // still compile, but leave the view dangling.
    AnimProperty p;
    p.type = AnimValueType::Sprite;
    p.getSprite = std::move(get);
    p.setSprite = std::move(set);
    add(std::move(typeName), std::move(property), std::move(p));
}

void AnimBindings::registerBool(std::string typeName, std::string property,
                                std::function<bool(Component&)> get,
                                std::function<void(Component&, bool)> set) {
    AnimProperty p;
    p.type = AnimValueType::Bool;
    p.getBool = std::move(get);
    p.setBool = std::move(set);
    add(std::move(typeName), std::move(property), std::move(p));
}

Component* AnimBindings::findComponent(GameObject& go, std::string_view typeName) {
    auto& types = table();
    // find() rather than [], so asking for an unknown name adds no empty entry.
    auto it = types.find(typeName);
    if (it == types.end() || !it->second.find) return nullptr;
    return it->second.find(go);
}

const AnimProperty* AnimBindings::property(std::string_view typeName, std::string_view property) {
    auto& types = table();
    auto it = types.find(typeName);
    if (it == types.end()) return nullptr;
    // Does not look at the finder, so a property can be found here while findComponent() gives
    // null for the same type.
    auto p = it->second.properties.find(property);
    return p == it->second.properties.end() ? nullptr : &p->second;
}

}  // namespace engine
