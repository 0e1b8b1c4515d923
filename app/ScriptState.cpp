/*
 * Looks into the running game on behalf of scripts: finds the button or text field a command
 * names, and prints saves and state as tab-separated lines. A state line starts with its kind, and
 * a part whose object is not there prints nothing, so one `writeState` serves the boot scene as
 * well as the farm. A button counts as pressable when a raycast at some point of its rect leads to
 * that button; `findButton` and the `button` lines share this search. `escapeField` keeps a tab or
 * newline inside a value from breaking the columns.
 */
#include "app/ScriptState.h"

#include <cstdio>
#include <utility>

#include "engine/ads/LocalAdsProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/Hud.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/pool/PoolingSystem.h"
#include "ui/boot/LogoStart.h"
#include "ui/chickens/ChickenShopMenu.h"
#include "ui/menus/EventMenu.h"
#include "ui/menus/OptionMenu.h"
#include "ui/menus/QuestMenu.h"
#include "ui/menus/SkillMenu.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/views/UiNames.h"

namespace app::script {

namespace {

std::string num(float v, int decimals) {
    // Holds the longest finite float at the 3 decimals used here: sign, 39 digits, point, 3
    // decimals and the terminator make 45.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    std::string s = buf;
    // A small negative number rounds to a negative zero: -0.04 at one decimal prints as `-0.0`.
    // Dropping the sign gives the same place the same text. The two spellings match the 1 and 3
    // decimals asked for in this file.
    if (s == "-0.0" || s == "-0.000") s.erase(0, 1);
    return s;
}

// There is no default label, so a compiler that warns about unhandled enumerators can point here
// when a state is added. A value outside the enum reads `?`.
const char* stateName(farm::ChickenState s) {
    using S = farm::ChickenState;
    switch (s) {
        case S::Idle_Jump:
            return "Idle_Jump";
        case S::Idle_Mirror:
            return "Idle_Mirror";
        case S::Idle_Paint:
            return "Idle_Paint";
        case S::Idle_Newspaper:
            return "Idle_Newspaper";
        case S::Idle_Demo:
            return "Idle_Demo";
        case S::Idle_Song:
            return "Idle_Song";
        case S::Idle_Phone:
            return "Idle_Phone";
        case S::Idle:
            return "Idle";
        case S::Move:
            return "Move";
        case S::Run:
            return "Run";
        case S::Select:
            return "Select";
        case S::OutEgg:
            return "OutEgg";
        case S::Merge:
            return "Merge";
    }
    return "?";
}

// The field's pools as the running scene handed them to its actors (through the chicken
// spawner's kit); none in a scene without a field.
farm::FieldPools fieldPools() {
    // Without a spawner the references are default-made; `onField` answers a reference that leads
    // to no pool with an empty list, so callers need not ask which scene is running.
    const farm::MergeDataManager* spawner = farm::MergeDataManager::Existing();
    return spawner ? spawner->kit.pools : farm::FieldPools{};
}

// The active items of one of them, without making a pool.
template <class T>
std::vector<T*> onField(const toolkit::PoolRef<T>& pool) {
    const auto* p = pool.get();
    return p ? p->getActiveList() : std::vector<T*>{};
}

// Chickens and eggs share these columns: kind, tag, level, state, world x and y, screen x and y.
// The world's z is left out. Without a main camera a default point stands in for the screen
// position, so the number of columns stays the same.
void actorLine(std::ostream& out, const char* kind, const std::string& tag, int level,
               const char* state, engine::Transform& t) {
    const engine::Vec3 w = t.position();
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 sc = cam ? cam->worldToScreen(w) : engine::Vec2{};
    out << kind << '\t' << escapeField(tag) << '\t' << level << '\t' << state << '\t' << num(w.x, 3)
        << '\t' << num(w.y, 3) << '\t' << num(sc.x, 1) << '\t' << num(sc.y, 1) << '\n';
}

// Where a touch on the button lands: the centre first, then a grid over its rect, so a label
// or a badge over part of it does not hide the rest.
std::optional<engine::Vec2> reachablePoint(engine::Button& b, std::string& coveredBy) {
    engine::Canvas* canvas = b.gameObject().getComponentInParent<engine::Canvas>();
    if (!canvas) return std::nullopt;
    const auto w = engine::RectTransform::of(b.gameObject())->worldCorners();
    // Three corners are enough: the points tried start at `bl` and run along the two edges, so a
    // turned or scaled rect is followed too.
    const engine::Vec2 bl = canvas->worldToScreen(w[0]), tl = canvas->worldToScreen(w[1]),
                       br = canvas->worldToScreen(w[3]);
    engine::EventSystem& events = engine::Engine::current().service<engine::EventSystem>();
    // The order decides which point wins. For a rect from (100, 200) to (300, 260) the first try
    // is (200, 230), the next (160, 230), and after at most 25 tries the button is given up.
    // Shares of 0.1 and 0.9 keep off the very edge.
    constexpr float kSteps[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    for (float v : kSteps)
        for (float u : kSteps) {
            const engine::Vec2 p = bl + (br - bl) * u + (tl - bl) * v;
            // The screen's far edges are exclusive: x equal to the width is already outside.
            if (p.x < 0 || p.y < 0 || p.x >= engine::kScreenSize.x || p.y >= engine::kScreenSize.y)
                continue;
            const auto hits = events.raycastAll(p);
            if (hits.empty()) continue;
            // The front hit alone decides, as that is where a touch would land. The handler found
            // for it is compared, not the object itself, so a hit on a child can still count for
            // the button.
            if (engine::findPressHandler(hits.front().object) == &b) return p;
            // Keeps the first cover met, for the message. It stays empty when the points tried
            // were off the screen or hit nothing, which `findButton` words differently.
            if (coveredBy.empty()) coveredBy = hits.front().object->name();
        }
    return std::nullopt;
}

template <class Fn>
void forEachButton(engine::Engine& engine, Fn fn) {
    // No filter here: `findButton` needs the buttons that are switched off too, to say why they
    // cannot be pressed, while `pressableButtons` drops them itself.
    engine.scenes().forEachLoaded([&](engine::GameObject& go) {
        for (engine::Button* b : go.getComponents<engine::Button>())
            fn(*b);
    });
}

engine::Vec2 screenOf(engine::Vec3 world) {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->worldToScreen(world) : engine::Vec2{};
}

const char* droneKindName(farm::DroneKind kind) {
    switch (kind) {
        case farm::DroneKind::Gold:
            return "gold";
        case farm::DroneKind::Rare:
            return "gems";
        case farm::DroneKind::Egg:
            return "eggs";
    }
    return "?";
}

// The drone while it is out, then every box that a tap can open.
void writeGifts(std::ostream& out) {
    const farm::GiftSpawner* gifts = farm::GiftSpawner::Existing();
    // A missing spawner gives a null drone, so one test covers no spawner, no drone and a drone
    // that is not out.
    if (const farm::DroneItem* d = gifts ? gifts->drone.get() : nullptr; d && d->IsOnEnable()) {
        const engine::Vec2 sc = screenOf(d->dronePosition());
        // Being open comes before speed, so an opened drone that still moves reads `emptied`.
        const char* state = d->isOpen ? "emptied" : d->moveSpeed > 0 ? "flying" : "stopped";
        out << "drone\t" << droneKindName(d->itemKind) << '\t' << d->basicAmount << '\t'
            << d->adAmount << '\t' << state << '\t' << num(sc.x, 1) << '\t' << num(sc.y, 1) << '\n';
    }
    for (farm::DropBoxItem* box : onField(fieldPools().boxes)) {
        if (box->isOpening) continue;
        const engine::Vec2 sc = screenOf(box->transform().position());
        // The third column is a range that starts at 1: a `basicChickenLv` of 4 prints `1-4`. The
        // rare level follows in a column of its own, whichever sort of box it is.
        out << "box\t" << (box->isRareBox ? "rare" : "basic") << "\t1-" << box->basicChickenLv
            << '\t' << box->rareChickenLv << '\t' << num(sc.x, 1) << '\t' << num(sc.y, 1) << '\n';
    }
}

// The three boosts: running or not, and the seconds left (of the cool-down for the gem reward).
void writeBuffs(std::ostream& out, const farm::FarmModel& m) {
    const std::pair<const char*, farm::Buff> buffs[] = {
        {"auto_collect", farm::Buff::AutoEggInput},
        {"fast_laying", farm::Buff::OutEggSpeedDouble},
        {"gem_reward", farm::Buff::RareReward}};
    // The seconds are printed for a boost that is off as well.
    for (const auto& [name, b] : buffs)
        out << "buff\t" << name << '\t' << (m.buffRunning(b) ? "running" : "off") << '\t'
            << num(m.buffLeft(b), 1) << '\n';
}

// The chicken shop's rows (every kind but the first) and the collection's, as the lists
// would show them now.
void writeChickenLists(std::ostream& out, const farm::FarmModel& m) {
    for (int i = 1; i < m.kindCount(); ++i) {
        const std::string& tag = m.tagOf(i);
        // A negative percentage is taken as the top of the ladder. The price column then holds
        // `-`, so a reader must not expect a number there.
        const bool top = m.oddsPercent(tag, 1) < 0;
        out << "shop\t" << escapeField(tag) << '\t'
            << (ui::ChickenShopMenu::locked(m, i + 1) ? "locked" : "open") << '\t'
            << m.oddsLevel(tag) << '\t'
            << (top ? std::string("-") : std::to_string(m.oddsPrice(tag))) << '\n';
    }
    for (int i = 0; i < m.kindCount(); ++i) {
        const std::string& tag = m.tagOf(i);
        // Index i stands for level i + 1: with a `highLevel` of 3, index 2 is open and index 3 is
        // locked. The first kind stays open whatever `highLevel` says.
        const bool hidden = i > 0 && i + 1 > m.highLevel();
        out << "collection\t" << escapeField(tag) << '\t' << (hidden ? "locked" : "open") << '\t'
            << m.rewardLevel(tag) << '\t'
            << (m.collectionClaimable(tag) ? std::string("100") : m.collectionText(tag)) << '\n';
    }
}

// The first component of that kind in the loaded scenes, shown or hidden.
template <class T>
T* findMenu(engine::Engine& engine) {
    T* found = nullptr;
    engine.scenes().forEachLoaded([&](engine::GameObject& go) {
        // The walk goes on after a match, so this test keeps a later object from replacing the
        // first.
        if (!found) found = go.getComponent<T>();
    });
    return found;
}

const char* yesNo(bool b) {
    return b ? "yes" : "no";
}

// The upgrade menu's rows: key, level, price text, affordable.
void writeUpgrades(engine::Engine& engine, std::ostream& out) {
    const ui::SkillMenu* menu = findMenu<ui::SkillMenu>(engine);
    if (!menu) return;
    for (const ui::SkillMenu::RowView& row : menu->rows())
        out << "upgrade\t" << row.key << '\t' << row.level << '\t' << escapeField(row.price) << '\t'
            << yesNo(row.affordable) << '\n';
}

// The quest menu's rows: id, count, the target shown, tiers claimed, claimable.
void writeQuests(engine::Engine& engine, std::ostream& out) {
    const ui::QuestMenu* menu = findMenu<ui::QuestMenu>(engine);
    if (!menu) return;
    for (const ui::QuestData& row : menu->questDataArr) {
        // Rows with a title that `questOf` does not know are passed over, so there can be fewer
        // lines than entries in the array.
        if (!ui::QuestMenu::questOf(row.title)) continue;
        // The target of the tier now open, or a negative number when there is none. In that case
        // the last target stays on show: with 10, 50 and 100 it prints 100. The target list must
        // not be empty then.
        const int open = ui::QuestMenu::rewardCheckCount(row);
        out << "quest\t" << escapeField(row.title) << '\t' << menu->countOf(row) << '\t'
            << (open >= 0 ? open : row.targetCountArr.back()) << '\t' << row.questLv << '\t'
            << yesNo(menu->claimable(row)) << '\n';
    }
}

// The boot scene's step: waiting (the logo's first seconds), checking (the version sheet is
// downloading), offer (the update offer is shown), loading (on its way to the farm).
void writeBoot(engine::Engine& engine, std::ostream& out) {
    const ui::LogoStart* logo = engine.scenes().findObjectOfType<ui::LogoStart>();
    if (!logo) return;
    // Preset so that the stream gets a valid string even for a value no case matches.
    const char* phase = "waiting";
    switch (logo->phase()) {
        case ui::LogoStart::Phase::Waiting:
            phase = "waiting";
            break;
        case ui::LogoStart::Phase::Checking:
            phase = "checking";
            break;
        case ui::LogoStart::Phase::Offer:
            phase = "offer";
            break;
        case ui::LogoStart::Phase::Loading:
            phase = "loading";
            break;
    }
    out << "boot\t" << phase << '\t' << logo->checks() << '\n';
}

// The options menu as it is drawn: each switch's drawing and the version text.
void writeOptions(engine::Engine& engine, std::ostream& out) {
    const ui::OptionMenu* menu = findMenu<ui::OptionMenu>(engine);
    if (!menu) return;
    out << "option\tmusic\t" << (menu->musicDrawnOn() ? "on" : "off") << '\n';
    out << "option\teffects\t" << (menu->effectsDrawnOn() ? "on" : "off") << '\n';
    if (const engine::Text* t = menu->versionText.get())
        out << "option\tversion\t" << escapeField(t->text()) << '\n';
}

// The head-up display's badges on the menu buttons.
void writeAlerts(const farm::Hud& hud, std::ostream& out) {
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> badges[] = {
        {"shop", &hud.labAlert},
        {"upgrade", &hud.upgradeAlert},
        {"collection", &hud.collectionAlert},
        {"quest", &hud.questAlert},
    };
    // A badge whose object is gone prints no line, which is different from `off`. `activeSelf`
    // reads the badge's own switch, so a hidden parent does not turn an `on` into `off`.
    for (const auto& [which, badge] : badges)
        if (const engine::GameObject* go = badge->get())
            out << "alert\t" << which << '\t' << (go->activeSelf() ? "on" : "off") << '\n';
}

// Every text the player can read on the open popups and menus, the toast and the video stand-in:
// its path under its canvas (object names joined with '/') and the text.
void writeLabels(engine::Engine& engine, std::ostream& out) {
    const char* roots[] = {ui::names::kBootCanvas, ui::names::kUiCanvas, ui::names::kAlertCanvas,
                           engine::LocalAdsProvider::kOverlayName};
    for (const char* rootName : roots) {
        engine::GameObject* root = engine.scenes().findObject(rootName);
        // A canvas that is missing or hidden is skipped with all its texts, and the other roots
        // are still walked.
        if (!root || !root->activeInHierarchy()) continue;
        // A lambda has no name for itself inside its body, so it is passed in as `self` to make
        // the recursion possible.
        auto walk = [&](auto& self, engine::GameObject& go, const std::string& path) -> void {
            for (engine::Transform* child : go.transform().children()) {
                engine::GameObject& c = child->gameObject();
                // Leaves out the whole branch: nothing under a hidden object is shown.
                if (!c.activeInHierarchy()) continue;
                // The canvas's own name is not part of the path: `Title` in `Panel` reads
                // `Panel/Title`. Siblings may share a name, so a path need not be unique.
                const std::string at = path.empty() ? c.name() : path + "/" + c.name();
                // Switched-off, empty and fully transparent texts are left out, as nobody can read
                // them. The object's children are walked either way, since a plain container has
                // no text of its own.
                if (const engine::Text* t = c.getComponent<engine::Text>();
                    t && t->enabled() && !t->text().empty() && t->color().a > 0)
                    out << "label\t" << escapeField(at) << '\t' << escapeField(t->text()) << '\n';
                self(self, c, at);
            }
        };
        walk(walk, *root, "");
    }
}

// The event menu's rows that are offered (the new-year row only before its cut-off): tag,
// `open` or `taken`, and the gems.
void writeEvents(engine::Engine& engine, std::ostream& out) {
    const ui::EventMenu* menu = findMenu<ui::EventMenu>(engine);
    if (!menu) return;
    for (const ui::EventMenu::RowView& row : menu->rows())
        out << "event\t" << escapeField(row.tag) << '\t' << (row.taken ? "taken" : "open") << '\t'
            << row.gems << '\n';
}

// While the tutorial runs: its step, the line on screen (its index, -1 before the first),
// whether it waits for the player or plays a scene, the line's text; then what the hand points
// at (none, a button, a chicken, an egg, or a pair of chickens to merge, with the second's point).
void writeTutorial(engine::Engine& engine, std::ostream& out) {
    const ui::Tutorial* t = findMenu<ui::Tutorial>(engine);
    // The component can be in the scene without the tutorial running, so its object must be active
    // too.
    if (!t || !t->gameObject().activeInHierarchy()) return;
    out << "tutorial\t" << ui::tutorialStateName(t->state) << '\t' << t->lineShown() << '\t'
        << (t->waitingForPlayer() ? "waiting" : "playing") << '\t' << escapeField(t->lineText())
        << '\n';
    const ui::PointTarget& p = t->pointer();
    out << "pointer\t" << ui::pointKindName(p.kind);
    // The line's length depends on the kind: two columns when the hand points at nothing, five
    // with a name and a point, seven for a pair. A reader has to look at the kind before it counts
    // columns.
    if (p.kind != ui::PointTarget::Kind::None) {
        out << '\t' << escapeField(p.name) << '\t' << num(p.point.x, 1) << '\t'
            << num(p.point.y, 1);
        if (p.kind == ui::PointTarget::Kind::Pair)
            out << '\t' << num(p.to.x, 1) << '\t' << num(p.to.y, 1);
    }
    out << '\n';
}

}  // namespace

// The backslash is escaped as well, which keeps the result reversible: a real tab becomes \t,
// while a backslash followed by the letter t becomes \\t.
std::string escapeField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The casts to unsigned below matter where char is signed: the bytes of a non-ASCII letter in
    // UTF-8 would be negative, fall under 0x20 and come out as hex. With the cast they pass
    // through unchanged.
    for (char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            // Other control characters (a carriage return among them) as \xNN.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Gives the first field of that name that can be typed in, not merely the first of that name: a
// hidden or locked namesake is passed over. Null when there is none, without a reason why.
engine::InputField* findTextField(engine::Engine& engine, std::string_view name) {
    engine::InputField* found = nullptr;
    engine.scenes().forEachLoaded([&](engine::GameObject& go) {
        if (found || go.name() != name || !go.activeInHierarchy()) return;
        if (auto* f = go.getComponent<engine::InputField>(); f && f->interactable()) found = f;
    });
    return found;
}

// Names need not be unique, so a button that cannot be pressed does not end the search. With two
// buttons called `Close`, the first switched off and the second in reach, the second is returned
// and `why` stays empty. When all of them fail, the reason given is that of the first.
ButtonTarget findButton(engine::Engine& engine, std::string_view name) {
    ButtonTarget found;
    bool named = false;
    std::string firstWhy;
    forEachButton(engine, [&](engine::Button& b) {
        if (found.button || b.gameObject().name() != name) return;
        named = true;
        std::string why;
        // Goes from the broadest cause to the narrowest. A button on a switched-off object is not
        // active and enabled either, so the object has to be asked first for the message to name
        // the real cause. The raycasts come last.
        if (!b.gameObject().activeInHierarchy())
            why = "button '" + std::string(name) + "' is switched off";
        else if (!b.isActiveAndEnabled())
            why = "button '" + std::string(name) + "' is disabled";
        else if (!b.interactable())
            why = "button '" + std::string(name) + "' is not interactable";
        else {
            std::string cover;
            if (auto p = reachablePoint(b, cover)) {
                found.button = &b;
                found.point = *p;
                return;
            }
            why = "button '" + std::string(name) + "' is " +
                  (cover.empty() ? std::string("off the screen or has nothing to touch")
                                 : "covered by '" + cover + "'");
        }
        if (firstWhy.empty()) firstWhy = why;
    });
    if (!found.button) {
        // Tells three mistakes in a script apart: a button that cannot be pressed now, a name that
        // belongs to something else, and a name no object has.
        if (named)
            found.why = firstWhy;
        else if (engine.scenes().findObject(name))
            found.why = "'" + std::string(name) + "' is not a button";
        else
            found.why = "no object named '" + std::string(name) + "'";
    }
    return found;
}

// Lists a name once, with the first button of that name in reach. `findButton` settles on the same
// one, so the point shown is where `press` would touch.
std::vector<PressableButton> pressableButtons(engine::Engine& engine) {
    std::vector<PressableButton> found;
    forEachButton(engine, [&](engine::Button& b) {
        const std::string& n = b.gameObject().name();
        // The plain tests come before the search for a point, which can cost 25 raycasts a button.
        if (!b.isActiveAndEnabled() || !b.interactable()) return;
        for (const PressableButton& f : found)
            if (f.name == n) return;
        std::string cover;
        // A covered button is not listed and so does not use up its name: a later namesake in
        // reach still gets in.
        if (auto p = reachablePoint(b, cover)) found.push_back({n, *p});
    });
    return found;
}

void writeSaves(engine::SaveStore& saves, std::ostream& out) {
    writeEntries(saves.dumpAll(), out);
}

// One entry a line, in the order given: file, key, type, value.
void writeEntries(const std::vector<engine::SaveEntry>& entries, std::ostream& out) {
    for (const engine::SaveEntry& e : entries)
        out << escapeField(e.file) << '\t' << escapeField(e.key) << '\t'
            << engine::saveTypeName(e.type) << '\t' << escapeField(e.value) << '\n';
}

void writeState(engine::Engine& engine, std::ostream& out) {
    if (const engine::Scene* scene = engine.scenes().activeScene())
        out << "scene\t" << scene->name() << '\n';
    writeBoot(engine, out);
    // `onField` returns its list by value, so the loop keeps a list of its own after the temporary
    // pools from `fieldPools` are gone.
    for (farm::Merge_Chicken* c : onField(fieldPools().chickens))
        actorLine(out, "chicken", c->MergeTag(), c->MergeLv(), stateName(c->nowState),
                  c->transform());
    // An egg's third column is its worth: what a swipe adds to the egg stock.
    for (farm::Egg* e : onField(fieldPools().eggs))
        actorLine(out, "egg", e->EggTag(), e->EggAmount(), e->IsPutining() ? "Fly" : "Lie",
                  e->transform());
    writeGifts(out);
    // The waiting buyers, in the list's order: eggs asked for, price, kind.
    const farm::ModelHost* host = farm::ModelHost::Existing();
    if (const farm::FarmModel* books = host ? &host->model() : nullptr) {
        // The number is the buyer's present place in the list, from 0, not a lasting id: it shifts
        // when someone further ahead leaves.
        int n = 0;
        for (const farm::BuyerPtr& b : books->buyers())
            out << "buyer\t" << n++ << '\t' << b->requestEggAmount << '\t' << b->price << '\t'
                << (b->isVIP ? "vip" : "ordinary") << '\n';
        writeBuffs(out, *books);
        writeChickenLists(out, *books);
    }
    farm::GameManager* gm = farm::GameManager::Existing();
    const farm::Hud* hud = gm ? gm->hud.get() : nullptr;
    const farm::BuffOffers* buffs = gm ? gm->buffs.get() : nullptr;
    if (hud || buffs) {
        // Either of the two objects may be missing, so each entry tests the one it reads from;
        // texts that come out null are skipped below.
        const std::pair<const char*, engine::Text*> texts[] = {
            {"goldText", hud ? hud->goldText.get() : nullptr},
            {"rareText", hud ? hud->rareText.get() : nullptr},
            {"eggTotalAmount", hud ? hud->eggTotalAmount.get() : nullptr},
            {"eggCountText", hud ? hud->eggCountText.get() : nullptr},
            {"chickenCountText", hud ? hud->chickenCountText.get() : nullptr},
            {"putEggTimeText", buffs ? buffs->putEggTimeText.get() : nullptr},
            {"outEggChickenTimeText", buffs ? buffs->outEggChickenTimeText.get() : nullptr},
            {"rareRewardTimeText", buffs ? buffs->rareRewardTimeText.get() : nullptr},
        };
        for (const auto& [name, text] : texts)
            if (text) out << "text\t" << name << '\t' << escapeField(text->text()) << '\n';
    }
    writeTutorial(engine, out);
    writeUpgrades(engine, out);
    writeEvents(engine, out);
    writeQuests(engine, out);
    writeOptions(engine, out);
    if (hud) writeAlerts(*hud, out);
    writeLabels(engine, out);
    for (const PressableButton& b : pressableButtons(engine))
        out << "button\t" << escapeField(b.name) << '\t' << num(b.point.x, 1) << '\t'
            << num(b.point.y, 1) << '\n';
    // The number of lines varies from call to call, so a driver reading from a pipe needs this one
    // to know that the answer is complete.
    out << "end\n";
}

}  // namespace app::script
