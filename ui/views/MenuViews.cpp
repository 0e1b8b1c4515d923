// The upgrade menu, the quest menu and the buttons on the head-up display that open them.
#include <string>

#include "data/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "ui/menus/OptionMenu.h"
#include "ui/menus/QuestMenu.h"
#include "ui/menus/SkillMenu.h"
#include "ui/menus/SkillRowTexts.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace ui::views {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::TextAlign;
using engine::Vec2;

constexpr float kPanelWidth = 1000;
constexpr float kRowWidth = 920;
constexpr float kHeaderHeight = 180;
constexpr Color kDescription{0.45f, 0.32f, 0.2f, 1};

// A menu's panel with its title and close button; the back key clicks the close button.
template <class Menu>
RectTransform* menuPanel(const char* name, RectTransform* parent, float height, const char* art,
                         const char* title, const char* closeName) {
    RectTransform* panel = centred(name, parent, {0, 0}, {kPanelWidth, height});
    image(panel, art, true, false);
    label(centred("Title", panel, {0, height / 2 - 96}, {kPanelWidth - 260, 90}), title, 60);
    // The builders below fetch this component again with getComponent on the returned panel, so it
    // has to sit on the panel object itself.
    Menu* menu = panel->gameObject().addComponent<Menu>();
    // The button stands 80 in from the right and top edges. The title is 260 narrower than the
    // panel, which keeps its right end at 370, just clear of the button's left edge at 420 - 56 =
    // 364 only for text that does not fill it.
    engine::Button* close = button(
        closeName, panel, {kPanelWidth / 2 - 80, height / 2 - 80}, {112, 112}, "Ui/btn_close",
        [ref = engine::Ref<Menu>(menu)] {
            if (Menu* m = ref.get()) m->closeBtn();
        },
        menu);
    closedByBackKey(panel, close);
    return panel;
}

// The centre of row i, rows of the given pitch stacked down from under the header.
float rowY(float panelHeight, float pitch, int i) {
    // For the upgrade panel, 1300 high with a pitch of 212, row 0 is at 650 - 180 - 106 = 364 and
    // row 1 at 152. Nothing checks the lower end, so the caller's height must have room for its
    // rows.
    return panelHeight / 2 - kHeaderHeight - pitch / 2 - pitch * static_cast<float>(i);
}

// The pivot is at the left middle, so `position` is where the text begins, not its centre. The
// label starts empty and the caller sets the text.
Text* leftLabel(const char* name, RectTransform* parent, Vec2 position, Vec2 size, float font,
                Color color = kBrown) {
    return label(widget(name, parent, {0.5f, 0.5f}, position, size, {0, 0.5f}), "", font, color,
                 TextAlign::MiddleLeft);
}

// A hold-to-repeat button: the press runs the action, holding repeats it.
toolkit::OnClickButtonSystem* holdButton(const std::string& name, RectTransform* parent,
                                         Vec2 position, Vec2 size) {
    RectTransform* rt = centred(name, parent, position, size);
    // Starts with the grey face, which is also the first sprite of the menus' inactive sets.
    image(rt, "Ui/btn_grey", true, false);
    rt->gameObject().addComponent<engine::Button>();
    return rt->gameObject().addComponent<toolkit::OnClickButtonSystem>();
}

// Reads back the image that holdButton put on the same object, so it suits buttons made that way.
engine::Image* faceOf(toolkit::OnClickButtonSystem* hold) {
    return hold->gameObject().getComponent<engine::Image>();
}

// ---- upgrade menu

struct UpgradeRowLook {
    // Names the row and its buy button, and is the key under which the row enters the menu's
    // skillList.
    const char* key;
    const char* icon;
    // Chooses coin art when true and gem art when false.
    bool gold;
};

// The order here is the order of the rows from the top and of the entries in skillList.
constexpr UpgradeRowLook kUpgradeRows[] = {
    {kEggFieldMaxRow, "Ui/upgrade_egg_field", true},
    {kChickenFieldMaxRow, "Ui/upgrade_chicken_field", true},
    {kOutEggSpeedRow, "Ui/upgrade_speed", false},
    {kEggCostUpRow, "Ui/upgrade_price", false},
    {kEggAmountUpRow, "Ui/upgrade_amount", false},
};
// Holds the five rows: 180 + 5 * 212 = 1240 of 1300. A sixth row needs a taller panel or a smaller
// pitch.
constexpr float kUpgradePanelHeight = 1300;
constexpr float kUpgradeRowPitch = 212;

// Builds row `i` and returns the handles to the parts that change: texts, button, price and
// sprites. The name, description and price are left empty, and the arrow and currency start in
// their off art to match the grey button.
SkillRowUI upgradeRow(RectTransform* panel, const UpgradeRowLook& look, int i) {
    // A std::string, so that the name prefixes below can be joined to it with +.
    const std::string key = look.key;
    RectTransform* row = centred(names::kUpgradeRowPrefix + key, panel,
                                 {0, rowY(kUpgradePanelHeight, kUpgradeRowPitch, i)},
                                 {kRowWidth, kUpgradeRowPitch - 12});
    image(row, "Ui/row", false, false);
    image(centred("Icon", row, {-370, 0}, {136, 136}), look.icon);

    SkillRowUI ui;
    ui.textChicken = leftLabel(names::kRowTitle, row, {-286, 50}, {500, 60}, 40);
    Text* description =
        leftLabel(names::kRowDescription, row, {-286, -28}, {480, 110}, 28, kDescription);
    description->setWrap(true);
    description->setLineSpacing(1.1f);
    // Kept as `description` until here because wrapping and line spacing are set on the Text
    // itself before it is stored under the row's general name.
    ui.textSub = description;

    toolkit::OnClickButtonSystem* hold =
        holdButton(names::kBuyUpgradePrefix + key, row, {330, 0}, {236, 140});
    RectTransform* face = RectTransform::of(hold->gameObject());
    ui.btn = hold;
    ui.imageBtn = faceOf(hold);
    ui.imageSub = image(centred("Arrow", face, {-82, 6}, {52, 52}), "Ui/arrow_off");
    // The currency sprites are kept per row because gold rows and gem rows differ. The face and
    // arrow sprites are the same for the five rows and are stored once on the menu.
    ui.costOnSprite = Sprite::load(look.gold ? "Ui/coin_on" : "Ui/gem_on");
    ui.costOffSprite = Sprite::load(look.gold ? "Ui/coin_off" : "Ui/gem_off");
    ui.costImage = image(centred("Currency", face, {-36, 6}, {46, 46}),
                         look.gold ? "Ui/coin_off" : "Ui/gem_off");
    // Left-aligned from -8, just right of the currency icon, which ends at -36 + 23 = -13, so the
    // price grows away from the icon as it gets longer.
    Text* price = shadowed(
        widget(names::kRowPrice, face, {0.5f, 0.5f}, {-8, 6}, {116, 60}, {0, 0.5f}), "", 36);
    price->setAlignment(TextAlign::MiddleLeft);
    ui.costText = price;
    return ui;
}

// ---- quest menu

constexpr float kQuestPanelHeight = 1560;
// Eight rows fit the panel: 180 + 8 * 164 = 1492 of 1560. A ninth would need 1656 and run past the
// bottom edge.
constexpr float kQuestRowPitch = 164;

// Looks the quest id up by an exact, case-sensitive match and falls back to the general quest
// icon, so a new quest in the table shows up even before it has an entry here.
const char* questIcon(const std::string& id) {
    const std::pair<const char*, const char*> icons[] = {
        {"ChickenBuy", "Hud/chicken"},
        {"AutoEggBuff", "Ui/icon_buff_auto"},
        {"SunpungtimeBuff", "Ui/icon_buff_fast"},
        {"EggInput", "Ui/icon_collect"},
        {"BuyerSale", "Buyer/buyer1"},
        {"UseGold", "Hud/gold"},
        {"PlayTime", "Ui/icon_clock"},
        {"Merge", "Ui/icon_automerge"},
    };
    for (const auto& [quest, icon] : icons)
        if (id == quest) return icon;
    return "Ui/icon_quest";
}

// Turns one table row into a row of widgets plus the data the menu works with. data.title serves
// as the quest's id: it is stored in the result, picks the icon and becomes part of the row's and
// the claim button's names, so it must be unique in the table.
QuestData questRow(RectTransform* panel, const data::QuestRowData& data, int i) {
    QuestData q;
    q.title = data.title;
    // Both arrays have a fixed size. Missing table entries become 0 and surplus ones are dropped:
    // targets of 10 and 20 fill indexes 0 and 1 and leave 0 from index 2 on. The loop runs over
    // the targets but writes the rewards too, so rewardCostArr must be no shorter than
    // targetCountArr.
    for (std::size_t t = 0; t < q.targetCountArr.size(); ++t) {
        q.targetCountArr[t] = t < data.targetCountArr.size() ? data.targetCountArr[t] : 0;
        q.rewardCostArr[t] = t < data.rewardCostArr.size() ? data.rewardCostArr[t] : 0;
    }

    RectTransform* row =
        centred(names::kQuestRowPrefix + data.title, panel,
                {0, rowY(kQuestPanelHeight, kQuestRowPitch, i)}, {kRowWidth, kQuestRowPitch - 12});
    image(row, "Ui/row", false, false);
    image(centred("Icon", row, {-392, 0}, {104, 104}), questIcon(data.title));
    // The player sees the caption; the id stands in for it when the table has none.
    leftLabel(names::kRowTitle, row, {-326, 34}, {400, 54}, 34)
        ->setText(data.caption.empty() ? data.title : data.caption);
    // One star for each tier, 46 wide and 52 apart, so they stand at 100, 152, 204 and so on with
    // 6 between them. They start unlit.
    for (std::size_t t = 0; t < q.susseceImageArr.size(); ++t)
        q.susseceImageArr[t] = image(centred("Tier" + std::to_string(t), row,
                                             {100 + 52 * static_cast<float>(t), 34}, {46, 46}),
                                     "Ui/star_off");

    RectTransform* gauge = widget("Gauge", row, {0.5f, 0.5f}, {-326, -30}, {520, 46}, {0, 0.5f});
    image(gauge, "Hud/gauge_bg", false, false);
    RectTransform* fill = stretched("Fill", gauge, 7);
    engine::Image* fillImage = image(fill, "Hud/gauge_fill", false, false);
    // Set to Filled along the horizontal so that a share of the bar can be shown. The slider is
    // handed this same rect as the part it drives.
    fillImage->setType(engine::Image::Type::Filled);
    fillImage->setFillMethod(engine::Image::FillMethod::Horizontal);
    auto* slider = gauge->gameObject().addComponent<engine::Slider>();
    slider->setFillRect(fill);
    q.gaugeSlider = slider;
    // Dark on the light gauge and its light green fill alike.
    q.gaugeText = label(stretched(names::kRowGaugeText, gauge), "", 28, kBrown);

    toolkit::OnClickButtonSystem* hold =
        holdButton(names::kClaimQuestPrefix + data.title, row, {340, 0}, {210, 124});
    RectTransform* face = RectTransform::of(hold->gameObject());
    q.btn = hold;
    // The face comes first and the gem second, the same order as in btnOnSpriteArr and
    // btnOffSpriteArr, so one index serves the image and its sprite.
    q.btnImageArr = {faceOf(hold), image(centred("Gem", face, {-52, 6}, {50, 50}), "Ui/gem_off")};
    Text* reward = shadowed(
        widget(names::kRowReward, face, {0.5f, 0.5f}, {-22, 6}, {110, 60}, {0, 0.5f}), "", 36);
    reward->setAlignment(TextAlign::MiddleLeft);
    q.rewardText = reward;
    return q;
}

}  // namespace

SkillMenu* buildSkillMenu(RectTransform* parent) {
    RectTransform* panel =
        menuPanel<SkillMenu>(names::kUpgradeMenu, parent, kUpgradePanelHeight, "Ui/menu_panel",
                             "업그레이드", names::kUpgradeCloseButton);
    auto* menu = panel->gameObject().getComponent<SkillMenu>();
    // Index 0 is the button's face and index 1 the arrow, in both arrays. Keep the order the same
    // when adding art.
    menu->btnActiveSpriteArr = {Sprite::load("Ui/btn_green"), Sprite::load("Ui/arrow_on")};
    menu->btnUnactiveSpriteArr = {Sprite::load("Ui/btn_grey"), Sprite::load("Ui/arrow_off")};
    int i = 0;
    // The counter rises once per row and gives upgradeRow its place on the panel; the key is
    // stored next to the handles.
    for (const UpgradeRowLook& look : kUpgradeRows)
        menu->skillList.emplace_back(look.key, upgradeRow(panel, look, i++));
    return menu;
}

QuestMenu* buildQuestMenu(RectTransform* parent) {
    RectTransform* panel =
        menuPanel<QuestMenu>(names::kQuestMenu, parent, kQuestPanelHeight, "Ui/menu_panel_tall",
                             "일일 퀘스트", names::kQuestCloseButton);
    auto* menu = panel->gameObject().getComponent<QuestMenu>();
    // Index 0 is the unlit star and index 1 the lit one.
    menu->susseceSpriteArr = {Sprite::load("Ui/star_off"), Sprite::load("Ui/star_on")};
    menu->btnOnSpriteArr = {Sprite::load("Ui/btn_green"), Sprite::load("Ui/gem_on")};
    menu->btnOffSpriteArr = {Sprite::load("Ui/btn_grey"), Sprite::load("Ui/gem_off")};
    menu->doneSprite = Sprite::load("UI/clear");
    // If the quest table does not load, the menu is still returned with its title and close
    // button, but without rows.
    if (const data::QuestMenuData* quests = data::QuestMenuData::load()) {
        int i = 0;
        for (const data::QuestRowData& row : quests->questDataArr)
            menu->questDataArr.push_back(questRow(panel, row, i++));
    }
    return menu;
}

OptionMenu* buildOptionMenu(RectTransform* parent) {
    constexpr float kHeight = 1000;
    RectTransform* panel = menuPanel<OptionMenu>(
        names::kOptionMenu, parent, kHeight, "Ui/menu_panel", "설정", names::kOptionCloseButton);
    auto* menu = panel->gameObject().getComponent<OptionMenu>();
    // Each handler below captures its own copy of this Ref, so none of them relies on this local
    // variable after the function returns.
    const engine::Ref<OptionMenu> ref(menu);

    // A sound row: its icon and name, and a switch whose two drawings the menu shows in turn.
    struct SwitchRow {
        const char* name;
        const char* icon;
        const char* title;
        // These members point into OptionMenu, so the music row and the effects row share one
        // piece of building code and differ only in the table below.
        void (OptionMenu::*set)(bool);
        bool (OptionMenu::*drawnOn)() const;
        engine::Ref<engine::GameObject> OptionMenu::*on;
        engine::Ref<engine::GameObject> OptionMenu::*off;
    };
    const SwitchRow rows[] = {
        {names::kOptionMusicButton, "Ui/icon_music", "배경음", &OptionMenu::setMusicMuted,
         &OptionMenu::musicDrawnOn, &OptionMenu::bgmOn, &OptionMenu::bgmOff},
        {names::kOptionEffectsButton, "Ui/icon_effects", "효과음", &OptionMenu::setEffectsMuted,
         &OptionMenu::effectsDrawnOn, &OptionMenu::effectOn, &OptionMenu::effectOff},
    };
    constexpr float kRowPitch = 190;
    for (int i = 0; i < 2; ++i) {
        // Two rows are built, matching the table; the loop's limit is written out, so a further
        // row needs it raised, and the reset and report buttons moved down.
        const SwitchRow& r = rows[i];
        RectTransform* row = centred(std::string("OptionRow") + std::to_string(i), panel,
                                     {0, rowY(kHeight, kRowPitch, i)}, {kRowWidth, kRowPitch - 16});
        image(row, "Ui/row", false, false);
        image(centred("Icon", row, {-370, 0}, {110, 110}), r.icon);
        leftLabel(names::kRowTitle, row, {-290, 0}, {360, 80}, 48)->setText(r.title);
        // Pressed while drawn on, it mutes; while drawn off, it unmutes.
        engine::Button* sw = button(
            r.name, row, {300, 0}, {240, 120}, "Ui/switch_off",
            [ref, set = r.set, drawnOn = r.drawnOn] {
                if (OptionMenu* m = ref.get()) (m->*set)((m->*drawnOn)());
            },
            menu);
        // The face under the drawings only catches the touch.
        sw->gameObject().getComponent<engine::Image>()->setColor({1, 1, 1, 0});
        RectTransform* swRt = RectTransform::of(sw->gameObject());
        // The two drawings cover the same area and both are active as built. Which one shows is
        // left to the menu, through the handles stored below.
        RectTransform* on = stretched("On", swRt);
        image(on, "Ui/switch_on", false, false);
        shadowed(widget("Label", on, {0.5f, 0.5f}, {-44, 4}, {120, 70}), "ON", 38);
        RectTransform* off = stretched("Off", swRt);
        image(off, "Ui/switch_off", false, false);
        shadowed(widget("Label", off, {0.5f, 0.5f}, {44, 4}, {120, 70}), "OFF", 38);
        // r.on is itself a pointer to a member, so this writes to the field of the menu that the
        // row names, such as bgmOn for music.
        menu->*r.on = &on->gameObject();
        menu->*r.off = &off->gameObject();
    }

    // The reset and the problem report, side by side under the switches.
    const float buttonsY = rowY(kHeight, kRowPitch, 2) - 10;
    // buttonsY is the centre of a third row moved down by 10: 500 - 180 - 95 - 380 - 10 = -165. At
    // 400 wide and centred on -225 and 225, the two buttons leave 50 between them.
    engine::Button* reset = button(
        names::kOptionResetButton, panel, {-225, buttonsY}, {400, 140}, "Ui/btn_blue",
        [ref] {
            if (OptionMenu* m = ref.get()) m->resetBtn();
        },
        menu);
    shadowed(stretched("Label", RectTransform::of(reset->gameObject())), "게임 초기화", 44);
    engine::Button* report = button(
        names::kOptionReportButton, panel, {225, buttonsY}, {400, 140}, "Ui/btn_green",
        [ref] {
            if (OptionMenu* m = ref.get()) m->bugReportBtn();
        },
        menu);
    shadowed(stretched("Label", RectTransform::of(report->gameObject())), "문의하기", 44);

    // The version at the foot of the panel.
    RectTransform* foot = centred("VersionRow", panel, {0, -kHeight / 2 + 110}, {kRowWidth, 70});
    // The caption is pinned by its right end at -60 and the version by its left end at -40, so 20
    // stays between them whatever the length of either text.
    label(widget("Caption", foot, {0.5f, 0.5f}, {-60, 0}, {200, 60}, {1, 0.5f}), "버전", 36,
          kDescription, TextAlign::MiddleRight);
    // Left empty here and handed to the menu to fill.
    menu->versionText =
        label(widget(names::kOptionVersionText, foot, {0.5f, 0.5f}, {-40, 0}, {400, 60}, {0, 0.5f}),
              "", 36, kDescription, TextAlign::MiddleLeft);
    return menu;
}

engine::Button* buildMenuButton(RectTransform* slot, const char* name, const char* icon,
                                const char* text) {
    // Fills the given slot, so the slot decides place and size. The button is returned without a
    // handler; the caller adds one to onClick.
    RectTransform* rt = stretched(name, slot);
    // Under the slot's badge, which stays on top.
    rt->transform().setSiblingIndex(0);
    image(rt, "Ui/btn_round", true);
    auto* b = rt->gameObject().addComponent<engine::Button>();
    image(centred("Icon", rt, {0, 10}, {84, 84}), icon);
    // A plate under the name: the column stands over the bright field and the path.
    RectTransform* plate = centred("LabelPlate", rt, {0, -52}, {150, 40});
    // The tint turns the light row art into a dark, slightly see-through plate on which the cream
    // text can be read.
    image(plate, "Ui/row", false, false)->setColor({0.45f, 0.3f, 0.16f, 0.9f});
    label(stretched("Label", plate), text, 26, kCream);
    return b;
}

}  // namespace ui::views
