#pragma once
// What animation curves can drive, by component type name and property name, so the animator
// needs no header of the components it animates. A module registers its components once at
// start-up (registering again replaces):
//
//   AnimBindings::registerComponent("SpriteRenderer", [](GameObject& go) -> Component* {
//       return go.getComponent<SpriteRenderer>();
//   });
//   AnimBindings::registerColor(
//       "SpriteRenderer", "color",
//       [](Component& c) { return static_cast<SpriteRenderer&>(c).color(); },
//       [](Component& c, Color v) { static_cast<SpriteRenderer&>(c).setColor(v); });
//
// Built in, needing no registration: "Transform" with localPosition.x/.y/.z, localScale.x/.y/.z
// and localRotation (floats), and "GameObject" with active (bool).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;

enum class AnimValueType { Float, Color, Sprite, Bool };
const char* toString(AnimValueType type);

// One registered property. Only the accessors of its type are set. A getter may be empty; sprite
// and bool values are written only when they differ from what the getter reads.
struct AnimProperty {
    AnimValueType type = AnimValueType::Float;
    std::function<float(Component&)> getFloat;
    std::function<void(Component&, float)> setFloat;
    std::function<Color(Component&)> getColor;
    std::function<void(Component&, Color)> setColor;
    // A view of the sprite's name as the component keeps it (read every frame: no copy).
    std::function<std::string_view(Component&)> getSprite;
    std::function<void(Component&, const std::string&)> setSprite;
    std::function<bool(Component&)> getBool;
    std::function<void(Component&, bool)> setBool;
};

class AnimBindings {
  public:
    using Finder = std::function<Component*(GameObject&)>;

    static void registerComponent(std::string typeName, Finder find);
    static void registerFloat(std::string typeName, std::string property,
                              std::function<float(Component&)> get,
                              std::function<void(Component&, float)> set);
    static void registerColor(std::string typeName, std::string property,
                              std::function<Color(Component&)> get,
                              std::function<void(Component&, Color)> set);
    static void registerSprite(std::string typeName, std::string property,
                               std::function<std::string_view(Component&)> get,
                               std::function<void(Component&, const std::string&)> set);
    static void registerBool(std::string typeName, std::string property,
                             std::function<bool(Component&)> get,
                             std::function<void(Component&, bool)> set);

    // Null when the type has no finder or the object has no such component.
    static Component* findComponent(GameObject& go, std::string_view typeName);
    // Null when nothing is registered under that name.
    static const AnimProperty* property(std::string_view typeName, std::string_view property);

  private:
    static void add(std::string typeName, std::string property, AnimProperty p);
};

}  // namespace engine
