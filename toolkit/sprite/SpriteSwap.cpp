/*
 * Dresses a list of target renderers, index by index, from design records or live renderers. The
 * public overloads only forward to three templates, one for each form: sprites from a separate
 * list, everything from the data, or colours from a separate list. Small overloads on the data
 * entry's type hide which source is read. A template compares the lengths and copies the shared
 * indices; the two with a separate list then blank the targets beyond that list.
 */
#include "toolkit/sprite/SpriteSwap.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace toolkit {

namespace {

void checkCount(std::size_t target, std::size_t data) {
    if (target == data) return;
    engine::log().debug("스프라이트 교체 갯수가 다릅니다.\ntarget : " + std::to_string(target) +
                        " - data : " + std::to_string(data));
}

// What a data entry gives, whether a design record or a live renderer.
engine::SpritePtr dataSprite(const engine::SpriteLook& d) {
    return SpriteSwap::spriteOf(d.sprite);
}
engine::SpritePtr dataSprite(const engine::SpriteRenderer* d) {
    return d ? d->sprite() : nullptr;
}
engine::Color dataColor(const engine::SpriteLook& d) {
    return d.color;
}
// Dereferences without a test, as dataOrder does, so a template must ask missing() first.
engine::Color dataColor(const engine::SpriteRenderer* d) {
    return d->color();
}
int dataOrder(const engine::SpriteLook& d) {
    return d.sortingOrder;
}
int dataOrder(const engine::SpriteRenderer* d) {
    return d->sortingOrder();
}
// A record is held by value and cannot be absent; this overload lets the templates ask the same
// question of both kinds.
bool missing(const engine::SpriteLook&) {
    return false;
}
bool missing(const engine::SpriteRenderer* d) {
    return d == nullptr;
}

engine::SpritePtr toSprite(const std::string& name) {
    return SpriteSwap::spriteOf(name);
}
engine::SpritePtr toSprite(const engine::SpritePtr& s) {
    return s;
}

// Targets from index `from` on lose their sprite.
void clearFrom(const SpriteSwap::Renderers& targets, std::size_t from) {
    for (std::size_t i = from; i < targets.size(); ++i)
        if (targets[i]) targets[i]->setSprite(nullptr);
}

template <class Data, class Sprites>
void withSprites(const SpriteSwap::Renderers& targets, const std::vector<Data>& data,
                 const Sprites& sprites) {
    checkCount(targets.size(), data.size());
    // With 5 targets, 2 data entries and 3 sprites, n is 2: targets 0 and 1 are dressed, 2 keeps
    // its old look, and 3 and 4 are blanked below.
    const std::size_t n = std::min({targets.size(), data.size(), sprites.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!targets[i] || missing(data[i])) continue;
        targets[i]->setSprite(toSprite(sprites[i]));
        targets[i]->setColor(dataColor(data[i]));
    }
    clearFrom(targets, sprites.size());
}

template <class Data>
void whole(const SpriteSwap::Renderers& targets, const std::vector<Data>& data) {
    // Leaves before the count check, so an empty target list logs no mismatch.
    if (targets.empty()) return;
    checkCount(targets.size(), data.size());
    // Surplus targets keep their old look here; nothing is blanked.
    const std::size_t n = std::min(targets.size(), data.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!targets[i] || missing(data[i])) continue;
        targets[i]->setSprite(dataSprite(data[i]));
        targets[i]->setColor(dataColor(data[i]));
        targets[i]->setSortingOrder(dataOrder(data[i]));
    }
}

template <class Data>
void withColors(const SpriteSwap::Renderers& targets, const std::vector<Data>& data,
                const std::vector<engine::Color>& colors) {
    checkCount(targets.size(), data.size());
    const std::size_t n = std::min({targets.size(), data.size(), colors.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!targets[i] || missing(data[i])) continue;
        targets[i]->setSprite(dataSprite(data[i]));
        targets[i]->setColor(colors[i]);
    }
    // With 4 targets, 4 data entries and 2 colours, targets 2 and 3 end without a sprite, whatever
    // their data holds.
    clearFrom(targets, colors.size());
}

}  // namespace

engine::SpritePtr SpriteSwap::spriteOf(const std::string& name) {
    // The test keeps an empty name from reaching the loader.
    return name.empty() ? nullptr : engine::Sprite::load(name);
}

void SpriteSwap::spriteChange(const Renderers& targetRanders, const Looks& dataRanders,
                              const std::vector<std::string>& sprites) {
    withSprites(targetRanders, dataRanders, sprites);
}
void SpriteSwap::spriteChange(const Renderers& targetRanders, const Renderers& dataRanders,
                              const std::vector<engine::SpritePtr>& sprites) {
    withSprites(targetRanders, dataRanders, sprites);
}

void SpriteSwap::spriteChange(const Renderers& targetRanders, const Looks& dataRanders) {
    whole(targetRanders, dataRanders);
}
void SpriteSwap::spriteChange(const Renderers& targetRanders, const Renderers& dataRanders) {
    whole(targetRanders, dataRanders);
}

void SpriteSwap::spriteChange(const Renderers& targetRanders, const Looks& dataRanders,
                              const std::vector<engine::Color>& colors) {
    withColors(targetRanders, dataRanders, colors);
}
// Sprites are read from the live renderers once, during the call; later changes there do not reach
// the targets.
void SpriteSwap::spriteChange(const Renderers& targetRanders, const Renderers& dataRanders,
                              const std::vector<engine::Color>& colors) {
    withColors(targetRanders, dataRanders, colors);
}

}  // namespace toolkit
