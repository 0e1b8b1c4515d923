/*
 * Connects the drawing components to the animation system by registering, per component type and
 * property name, a getter and a setter that take a plain Component. Two templates hold what the
 * types share: colour with the enabled flag, and the sprite by name. The casts in the accessors
 * are unchecked, so each type name must be registered with the class its component lookup returns.
 * A one-time guard in the entry point keeps a second call from registering again.
 */
#include "engine/render/RenderAnimBindings.h"

#include "engine/anim/AnimBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Colour, its channels and the enabled flag, for any component type with color()/setColor().
template <class T>
void registerColorAndEnabled(const char* type) {
    AnimBindings::registerComponent(
        type, [](GameObject& go) -> Component* { return go.getComponent<T>(); });
    AnimBindings::registerColor(
        type, "color", [](Component& c) { return static_cast<T&>(c).color(); },
        [](Component& c, Color v) { static_cast<T&>(c).setColor(v); });
    struct Channel {
        const char* name;
        float Color::*field;
    };
    for (Channel ch : {Channel{"color.r", &Color::r}, Channel{"color.g", &Color::g},
                       Channel{"color.b", &Color::b}, Channel{"color.a", &Color::a}}) {
        // The accessors outlive this loop, so they capture a copy of the member pointer and not a
        // reference to ch.
        const auto field = ch.field;
        AnimBindings::registerFloat(
            type, ch.name, [field](Component& c) { return static_cast<T&>(c).color().*field; },
            [field](Component& c, float v) {
                // Reads the whole colour, changes one channel and writes it back through the
                // setter, so clips on color.r and color.a can run together without undoing each
                // other.
                Color col = static_cast<T&>(c).color();
                col.*field = v;
                static_cast<T&>(c).setColor(col);
            });
    }
    AnimBindings::registerBool(
        type, "enabled", [](Component& c) { return c.enabled(); },
        [](Component& c, bool on) { c.setEnabled(on); });
}

template <class T>
void registerSprite(const char* type) {
    AnimBindings::registerSprite(
        type, "sprite",
        [](Component& c) {
            const auto& s = static_cast<T&>(c).sprite();
            // No sprite reads as an empty name, and the setter below turns an empty name back into
            // no sprite, so an empty value survives a round trip.
            return s ? std::string_view(s->name()) : std::string_view();
        },
        [](Component& c, const std::string& name) {
            static_cast<T&>(c).setSprite(name.empty() ? nullptr : Sprite::load(name));
        });
}
}  // namespace

void registerRenderAnimBindings() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so the guard already holds while they run.
    done = true;
    registerColorAndEnabled<SpriteRenderer>("SpriteRenderer");
    registerSprite<SpriteRenderer>("SpriteRenderer");
    AnimBindings::registerBool(
        "SpriteRenderer", "flipX",
        [](Component& c) { return static_cast<SpriteRenderer&>(c).flipX(); },
        [](Component& c, bool on) { static_cast<SpriteRenderer&>(c).setFlipX(on); });
    AnimBindings::registerBool(
        "SpriteRenderer", "flipY",
        [](Component& c) { return static_cast<SpriteRenderer&>(c).flipY(); },
        [](Component& c, bool on) { static_cast<SpriteRenderer&>(c).setFlipY(on); });

    registerColorAndEnabled<Image>("Image");
    registerSprite<Image>("Image");
    AnimBindings::registerFloat(
        "Image", "fillAmount", [](Component& c) { return static_cast<Image&>(c).fillAmount(); },
        [](Component& c, float v) { static_cast<Image&>(c).setFillAmount(v); });

    registerColorAndEnabled<Text>("Text");
}

}  // namespace engine
