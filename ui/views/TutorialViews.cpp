// The tutorial overlay: the cover that takes touches outside what a step needs, the president
// with the speech panel at the top of the field, and the pointing hand. Built hidden; the farm
// controller shows it on a save whose tutorial is still to play.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace ui::views {

namespace {
constexpr engine::Vec2 kTopLeft{0, 1};
// The speech panel stands at the top of the field, right of the buyer list and left of the
// button column, so neither the gauges nor any button the tutorial asks for is under it.
constexpr engine::Vec2 kSpeechAt{222, 240};
constexpr engine::Vec2 kSpeechSize{680, 236};
}  // namespace

Tutorial* buildTutorial(engine::Scene& scene, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::create(names::kTutorialCanvas, scene);
    go->addComponent<engine::Canvas>()->setSortingOrder(sortingOrder);
    engine::RectTransform* root = engine::RectTransform::of(*go);
    auto* tutorial = go->addComponent<Tutorial>();

    const char* coverNames[] = {"TutorialCoverTop", "TutorialCoverBottom", "TutorialCoverLeft",
                                "TutorialCoverRight"};
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* rt = widget(coverNames[i], root, kTopLeft, {0, 0}, {0, 0}, kTopLeft);
        tutorial->cover[static_cast<std::size_t>(i)] = solid(rt, {0, 0, 0, 0}, true);
    }
    // Locked from the first frame: the whole screen is covered until the first scene opens.
    engine::RectTransform::of(tutorial->cover[0]->gameObject())->setSizeDelta({1080, 1920});

    engine::RectTransform* speech = widget(names::kTutorialSpeech, root, kTopLeft,
                                           {kSpeechAt.x, -kSpeechAt.y}, kSpeechSize, kTopLeft);
    image(speech, "Tutorial/speech", false, false);
    engine::RectTransform* president =
        widget(names::kTutorialPresident, speech, {0, 0.5f}, {-4, 6}, {180, 216}, {0, 0.5f});
    image(president, "Tutorial/president");
    engine::Text* line =
        label(widget(names::kTutorialLine, speech, {0, 0.5f}, {186, 0}, {470, 200}, {0, 0.5f}), "",
              38, kBrown, engine::TextAlign::MiddleLeft);
    line->setWrap(true);
    line->setLineSpacing(1.12f);
    line->setShrinkToFit(true, 0.6f);
    tutorial->scriptText = line;

    // The fingertip at the picture's top middle is the point it names.
    engine::RectTransform* hand =
        widget(names::kTutorialHand, root, kTopLeft, {0, 0}, {120, 150}, {0.5f, 1});
    image(hand, "Tutorial/hand");
    hand->gameObject().setActive(false);
    tutorial->hand = hand;

    go->setActive(false);
    return tutorial;
}

}  // namespace ui::views
