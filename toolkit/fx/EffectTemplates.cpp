/*
 * Builds the effects as prefabs: a name, a flag that leaves the copy switched off, and a function
 * that fills in a new object. The root gets a PoolChild, and the visible parts go either on the
 * root itself or on children that switch on and off with it. Effects with a life above zero are
 * ended by the PoolChild's timer, so that life has to cover the longest particle or fade inside.
 * The ring and the throw icons have no timer and stay on until the effects manager switches them
 * off.
 */
#include "toolkit/fx/EffectTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/fx/EggCounText.h"
#include "toolkit/fx/RiseAndFade.h"
#include "toolkit/pool/PoolChild.h"

namespace toolkit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

// The "Out" colours are end colours with alpha 0, so a particle fades away while it shifts to a
// deeper tone instead of vanishing at full strength.
constexpr Color kGold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr Color kGoldOut{1.0f, 0.62f, 0.08f, 0.0f};
constexpr Color kPaleGold{1.0f, 0.96f, 0.66f, 1.0f};
constexpr Color kPaleGoldOut{1.0f, 0.82f, 0.32f, 0.0f};

// A life of 0 turns the timer off, and whoever switched the item on must then switch it off. Any
// positive life is the number of seconds the item stays on.
PoolChild* effectRoot(GameObject& go, float life) {
    auto* item = go.addComponent<PoolChild>();
    item->isAutoDisable = life > 0;
    item->autoDisableTime = life;
    return item;
}

// A one-shot burst on a child of the effect.
ParticleSystem* burst(GameObject& root, const char* name, const char* sprite, int count) {
    GameObject* go = GameObject::create(name, &root.transform());
    auto* ps = go->addComponent<ParticleSystem>();
    ps->spriteName = sprite;
    ps->burstCount = count;
    // With no duration the count comes out once and nothing follows. A caller that wants a stream
    // sets rate and duration on the returned system, as upgradeBurst() does.
    ps->duration = 0;
    ps->sortingOrder = EffectTemplates::kBurstSortingOrder;
    return ps;
}

// The lambda keeps only the sprite pointer and reads it when a copy is built, long after this call
// may have returned. The name must therefore outlive the prefab, as the string literals in
// fxsprite do; a pointer into a temporary string would dangle.
engine::Prefab throwIcon(const char* name, const char* sprite) {
    return {name, false, [sprite](GameObject& go) {
                // No timer, because the flight time is chosen per throw; the throw routine
                // switches the icons off together.
                effectRoot(go, 0);
                auto* image = go.addComponent<engine::Image>(engine::Sprite::load(sprite));
                image->setRaycastTarget(false);  // flies over buttons without blocking them
                image->setNativeSize();
            }};
}

}  // namespace

engine::Prefab EffectTemplates::mergeBurst() {
    return {"MergeParticle", false, [](GameObject& go) {
                // The longest particle here is a star at 0.9 s, so the 1.2 s life lets them all
                // fade out before the root goes off. Raise kMergeLife if a lifetime is pushed
                // beyond it.
                effectRoot(go, kMergeLife);
                ParticleSystem* flash = burst(go, "Flash", fxsprite::kSparkle, 1);
                flash->lifetime = {0.3f, 0.3f};
                // One particle without speed stays on the spot, and only its size and colour
                // change: it swells from 2.2 to 2.2 * 1.6 = 3.52 while fading.
                flash->startSpeed = {0, 0};
                flash->startSize = {2.2f, 2.2f};
                flash->endSizeScale = 1.6f;
                flash->startColor = {1, 0.97f, 0.8f, 0.9f};
                flash->endColor = {1, 0.9f, 0.5f, 0};

                ParticleSystem* stars = burst(go, "Stars", fxsprite::kStar, 10);
                stars->lifetime = {0.55f, 0.9f};
                stars->startSpeed = {1.8f, 3.2f};
                // Positive gravity pulls the stars back down after they fly out; the negative
                // values in the other bursts make particles rise.
                stars->gravity = 3.0f;
                stars->startSize = {0.35f, 0.6f};
                stars->endSizeScale = 0.3f;
                stars->startRotation = {-180, 180};
                stars->rotationSpeed = {-360, 360};
                stars->startColor = kGold;
                stars->endColor = kGoldOut;

                ParticleSystem* sparkles = burst(go, "Sparkles", fxsprite::kSparkle, 16);
                sparkles->lifetime = {0.4f, 0.8f};
                sparkles->startSpeed = {0.6f, 2.2f};
                sparkles->shapeRadius = 0.2f;
                sparkles->startSize = {0.3f, 0.7f};
                // Shrinks to nothing as well as fading, while the stars above keep 0.3 of their
                // size.
                sparkles->endSizeScale = 0;
                sparkles->startColor = kPaleGold;
                sparkles->endColor = kPaleGoldOut;
            }};
}

engine::Prefab EffectTemplates::chickenCreateBurst() {
    return {"ChickenCreateParticle", false, [](GameObject& go) {
                // The puffs last longest, up to 0.8 s, which leaves 0.2 s to spare in the 1.0 s
                // life.
                effectRoot(go, kChickenCreateLife);
                ParticleSystem* puffs = burst(go, "Puffs", fxsprite::kPuff, 8);
                puffs->lifetime = {0.5f, 0.8f};
                puffs->startSpeed = {0.8f, 1.6f};
                puffs->shapeRadius = 0.25f;
                puffs->gravity = -0.4f;  // smoke drifts up
                puffs->startSize = {0.6f, 0.9f};
                puffs->endSizeScale = 1.6f;
                puffs->startRotation = {0, 360};
                puffs->rotationSpeed = {-60, 60};
                puffs->startColor = {1, 1, 1, 0.9f};
                puffs->endColor = {1, 1, 1, 0};

                ParticleSystem* sparkles = burst(go, "Sparkles", fxsprite::kSparkle, 10);
                sparkles->lifetime = {0.4f, 0.7f};
                sparkles->startSpeed = {1.5f, 2.6f};
                sparkles->startSize = {0.25f, 0.5f};
                sparkles->endSizeScale = 0.2f;
                sparkles->startColor = {1, 1, 0.85f, 1};
                sparkles->endColor = {1, 0.95f, 0.6f, 0};
            }};
}

engine::Prefab EffectTemplates::upgradeBurst() {
    return {"UpgradeParticle", false, [](GameObject& go) {
                // This life has no slack: the stream runs for 0.35 s and its last sparkle may live
                // 0.65 s, which makes exactly 1.0 s. Lengthening either one without raising
                // kUpgradeLife would cut the last sparkles off.
                effectRoot(go, kUpgradeLife);
                ParticleSystem* sparkles = burst(go, "Sparkles", fxsprite::kSparkle, 8);
                // Over 0.35 s this adds about 24 * 0.35 = 8 sparkles to the 8 of the burst.
                sparkles->rate = 24;  // and a short stream after the first pop
                sparkles->duration = 0.35f;
                sparkles->lifetime = {0.45f, 0.65f};
                sparkles->startSpeed = {0.6f, 1.4f};
                sparkles->spread = 70;
                sparkles->shapeRadius = 0.55f;
                sparkles->gravity = -2.0f;  // rising faster and faster
                sparkles->startSize = {0.3f, 0.6f};
                sparkles->endSizeScale = 0.2f;
                sparkles->startColor = kPaleGold;
                sparkles->endColor = kPaleGoldOut;

                ParticleSystem* stars = burst(go, "Stars", fxsprite::kStar, 5);
                stars->lifetime = {0.5f, 0.7f};
                stars->startSpeed = {1.0f, 1.8f};
                stars->spread = 90;
                stars->shapeRadius = 0.3f;
                // Half the upward pull of the sparkles, so the stars gain speed more slowly.
                stars->gravity = -1.0f;
                stars->startSize = {0.25f, 0.4f};
                stars->endSizeScale = 0.5f;
                stars->rotationSpeed = {-180, 180};
                stars->startColor = kGold;
                stars->endColor = kGoldOut;
            }};
}

engine::Prefab EffectTemplates::chickenSelectRing() {
    return {"ChickenSelectParticle", false, [](GameObject& go) {
                // A ring has no time limit: it stays until the manager's chickenSelectOff(), or a
                // new call for the same chicken, disables it.
                effectRoot(go, 0);
                // At the feet: a chicken's position is the middle of its body.
                GameObject* ring = GameObject::create("Ring", &go.transform());
                ring->transform().setLocalPosition({0, -0.3f, 0});
                auto* sr = ring->addComponent<engine::SpriteRenderer>(
                    engine::Sprite::load(fxsprite::kRing));
                sr->setColor({1, 0.9f, 0.35f, 0.9f});
                sr->setSortingOrder(kRingSortingOrder);

                // The pulse: a fading copy of the ring swells out twice a second.
                auto* pulse = ring->addComponent<ParticleSystem>();
                pulse->spriteName = fxsprite::kRing;
                pulse->loop = true;
                // Equal to the lifetime below, so a new copy starts just as the previous one has
                // faded and there is one pulse at a time.
                pulse->duration = 0.5f;
                pulse->burstCount = 1;
                pulse->lifetime = {0.5f, 0.5f};
                pulse->startSpeed = {0, 0};
                pulse->endSizeScale = 1.35f;
                pulse->startColor = {1, 0.9f, 0.35f, 0.8f};
                pulse->endColor = {1, 0.9f, 0.35f, 0};
                // One step behind the ring, at -11, so the swelling copy does not cover the steady
                // one.
                pulse->sortingOrder = kRingSortingOrder - 1;
            }};
}

engine::Prefab EffectTemplates::coinThrowIcon() {
    return throwIcon("CoinThrow", fxsprite::kCoin);
}
engine::Prefab EffectTemplates::eggThrowIcon() {
    return throwIcon("EggThrow", fxsprite::kEgg);
}
engine::Prefab EffectTemplates::rareThrowIcon() {
    return throwIcon("RareThrow", fxsprite::kGem);
}

engine::Prefab EffectTemplates::eggText() {
    return {"EggText", false, [](GameObject& go) {
                effectRoot(go, kEggTextLife);
                auto* rt = engine::RectTransform::of(go);
                rt->setSizeDelta({320, 90});
                // The "+0" only stands in until the manager writes the real count, which it does
                // before switching the item on.
                auto* text = go.addComponent<engine::Text>("+0", 52);
                text->setBold(true);
                // A long count runs on in one line instead of breaking into a second one.
                text->setWrap(false);
                text->setColor({1, 0.93f, 0.45f, 1});
                text->setOutline({0.36f, 0.22f, 0.08f, 1}, 4);
                auto* label = go.addComponent<EggCounText>();
                label->countText = text;
                auto* rise = go.addComponent<RiseAndFade>();
                rise->riseTime = kEggTextLife;
                // Makes the fade end together with the timer: fadeDelay is 0.35, so fadeTime
                // becomes 0.9 - 0.35 = 0.55 and the alpha reaches zero at 0.9 s, when the root
                // switches off. The defaults of RiseAndFade would finish at 0.85 s.
                rise->fadeTime = kEggTextLife - rise->fadeDelay;
            }};
}

}  // namespace toolkit
