/*
 * Plays interface sounds by tag and hands the context to the scene's screen parts. Each part keeps
 * its own copy, so a later change to the original does not reach them.
 */
#include "ui/common/UiContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "toolkit/sound/SoundManager.h"

namespace ui {

void UiContext::playSound(const char* audioTag) const {
    if (toolkit::SoundManager* sound = sounds.get()) sound->callSound("SoundBank", audioTag);
}

void wireScreens(engine::Scene& scene, const UiContext& context) {
    scene.forEachObject([&](engine::GameObject& go) {
        for (UsesUiContext* part : go.getComponents<UsesUiContext>())
            part->setUiContext(context);
    });
}

}  // namespace ui
