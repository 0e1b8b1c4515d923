/*
 * Plays the farm through the script runner with taps, drags and button presses, and checks the
 * game after every action. play() clears popups, draws a weighted action, lets the game run on,
 * books the outcome in the ledger, then runs the ledger's checks and the field's. An action reads
 * prices and counters before it touches anything and compares the counters afterwards, so a press
 * that had no effect books nothing. Its boolean result feeds the statistics; the Booking it fills
 * feeds the ledger.
 */
#include "soak/Player.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/ScriptState.h"
#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/host/ModelHost.h"
#include "soak/Memory.h"
#include "toolkit/pool/PoolingSystem.h"
#include "ui/buyers/BuyerRequestInfo.h"
#include "ui/menus/QuestMenu.h"

namespace soak {

namespace {

using app::script::Action;
using app::script::Command;
using farm::Buff;
using farm::Lifetime;
using farm::Upgrade;

// A pool that has no instance yet counts as an empty one. The pointers are borrowed from the pool,
// so callers read what they need before they let the game run on, or hold a Ref.
template <class T>
std::vector<T*> active() {
    if (!toolkit::PoolingSystemSingle<T>::HasInstance()) return {};
    return toolkit::PoolingSystemSingle<T>::Instance()->getActiveList();
}

// Needs an existing ModelHost, since the result is dereferenced at once.
farm::FarmModel& model() {
    return farm::ModelHost::Existing()->model();
}

int life(Lifetime l) {
    return model().lifetime(l);
}

// Without a main camera this gives a default point and no error, so callers test the point with
// onScreen() before they touch it.
engine::Vec2 screenOf(engine::Vec3 world) {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->worldToScreen(world) : engine::Vec2{};
}

// The bounds are strict, which keeps touches off the very edge: x = 2 is refused, x = 3 is taken.
bool onScreen(engine::Vec2 p) {
    return p.x > 2 && p.y > 2 && p.x < 1078 && p.y < 1918;
}

// A chicken a finger can pick up now.
bool free(const farm::Merge_Chicken& c) {
    using S = farm::ChickenState;
    return c.nowState != S::Merge && c.nowState != S::Select &&
           onScreen(screenOf(c.transform().position()));
}

// The upgrade menu's row keys, by upgrade.
const char* rowKey(Upgrade u) {
    // buyUpgrade() appends the key to a prefix to get the button's name, as in
    // BuyUpgrade_eggCostUpTag. The "?" is reached just for a value outside the listed upgrades.
    switch (u) {
        case Upgrade::MaxEggField:
            return "EggFieldMax";
        case Upgrade::MaxChickenField:
            return "ChickenFieldMax";
        case Upgrade::OutEggSpeed:
            return "outEggSpeedTag";
        case Upgrade::EggCostUp:
            return "eggCostUpTag";
        case Upgrade::EggAmountUp:
            return "eggAmountUpTag";
    }
    return "?";
}

}  // namespace

bool Player::Host::frame() {
    // A fixed step: sixty frames advance the engine by one second, however long they take on the
    // wall clock.
    engine_.step(1.0f / 60.0f);
    ++frames;
    return true;
}

// The random draws all come from rng_, so the seed fixes their sequence.
Player::Player(engine::Engine& engine, std::uint64_t seed)
    : engine_(engine), host_(engine), runner_(engine, host_, discard_), rng_(seed) {}

bool Player::run(const Command& c) {
    const app::script::Result r = runner_.run(c);
    // The runner's output is not used; emptying the stream after each command keeps it from
    // growing over a long soak and showing up in the memory figures.
    discard_.str({});
    return r.outcome == app::script::Outcome::Done;
}

// True means the runner carried the command out, not that the game granted anything. That is why
// the actions compare counters after pressing.
bool Player::press(const std::string& name) {
    Command c;
    c.action = Action::Press;
    c.text = name;
    return run(c);
}

bool Player::pressable(const std::string& name) {
    return app::script::findButton(engine_, name).button != nullptr;
}

void Player::wait(double seconds) {
    Command c;
    c.action = Action::Wait;
    c.seconds = seconds;
    run(c);
}

void Player::tap(engine::Vec2 at) {
    Command c;
    c.action = Action::Tap;
    c.at = at;
    run(c);
}

// Whatever stands over the farm (a new level's chicken, the rating request, a menu left open, the
// drone's popup after a tap that caught it) goes as the player sends it away: its button, else
// the back key.
void Player::closePopups(Booking& b) {
    // The buy button being pressable is the sign that the farm is clear. Six rounds at most, so a
    // popup that will not close cannot hold up the run.
    for (int i = 0; i < 6 && !pressable("BuyChickenButton"); ++i) {
        // The drone's popup pays a gift, so it goes through takeDroneGift() to be booked; pressing
        // its button directly would leave the ledger short.
        if (pressable("DroneBasicButton"))
            takeDroneGift(b, false);
        else if (pressable("AdCloseButton"))
            press("AdCloseButton");
        else if (pressable("ChickenOpenOkButton"))
            press("ChickenOpenOkButton");
        else {
            Command c;
            c.action = Action::Back;
            run(c);
        }
        wait(0.3);
    }
}

// A video of the local stand-in: it runs its length, then its close button ends it.
void Player::watchVideo() {
    // Waits up to 40 * 0.25 = 10 s for the close button to turn up, then the fixed time below
    // before pressing it. Nothing is returned: callers find out from their own counters whether
    // the reward came.
    for (int i = 0; i < 40 && !pressable("AdCloseButton"); ++i)
        wait(0.25);
    wait(5.5);
    press("AdCloseButton");
    wait(0.3);
}

bool Player::buyChicken(Booking& b) {
    // Read before the press, because a purchase raises the price.
    const std::int64_t price = model().chickenPrice();
    const int before = life(Lifetime::AddChickenBtn);
    press("BuyChickenButton");
    const int bought = life(Lifetime::AddChickenBtn) - before;
    // One press may log more than one purchase, each costing a base price more than the last: with
    // a price of 100, a base of 10 and 3 bought, 100 + 110 + 120 = 330.
    for (int i = 0; i < bought; ++i)
        b.goldOut += price + i * model().rules().baseChickenGold;
    return bought > 0;
}

// Picks two free chickens of the same level and drags one onto the other. The booking stays
// untouched: a merge costs nothing, and play() adds the gems for a newly reached level.
bool Player::mergeByDrag(Booking&) {
    std::vector<farm::Merge_Chicken*> field = active<farm::Merge_Chicken>();
    std::map<int, std::vector<farm::Merge_Chicken*>> byLevel;
    // Chickens at the top level are left out, as they have no level to merge into.
    for (farm::Merge_Chicken* c : field)
        if (free(*c) && c->MergeLv() < model().topLevel()) byLevel[c->MergeLv()].push_back(c);
    std::vector<std::pair<farm::Merge_Chicken*, farm::Merge_Chicken*>> pairs;
    for (auto& [lv, list] : byLevel)
        if (list.size() >= 2) pairs.emplace_back(list[0], list[1]);
    if (pairs.empty()) return false;
    // The upper bound of the integer range() is exclusive, so the size can be passed as it is.
    auto [from, to] = pairs[rng_.range(0, static_cast<int>(pairs.size()))];
    // The target may go away while the frames run; the Ref then tests false, where a plain pointer
    // would dangle.
    const engine::Ref<farm::Merge_Chicken> target(to);
    const int before = life(Lifetime::Merge);
    // Down on one, along to the other (read again each frame: it walks), up on it.
    Command c;
    c.action = Action::Down;
    c.at = screenOf(from->transform().position());
    if (!run(c)) return false;
    for (int i = 1; i <= 20; ++i) {
        if (!target) break;
        const engine::Vec2 end = screenOf(target->transform().position());
        c.action = Action::Move;
        // Covers 1/20 of the remaining way at i = 1, 1/19 at i = 2 and all of it at i = 20. For a
        // target standing still that is twenty equal steps; for a walking one the last step still
        // lands on its current place.
        c.at = c.at + (end - c.at) * (1.0f / float(21 - i));
        if (!onScreen(c.at)) break;
        run(c);
    }
    // Sent however the loop ended, so that the finger is not left down for the next action.
    c.action = Action::Up;
    if (target && onScreen(screenOf(target->transform().position())))
        c.at = screenOf(target->transform().position());
    run(c);
    wait(0.2);
    return life(Lifetime::Merge) > before;
}

bool Player::autoMerge(Booking&) {
    const int before = life(Lifetime::Merge);
    if (!press("AutoMergeButton")) return false;
    wait(1.0);
    // The merge counter decides, since the button can be pressed with nothing to merge.
    return life(Lifetime::Merge) > before;
}

bool Player::dragChicken(Booking&) {
    std::vector<farm::Merge_Chicken*> field = active<farm::Merge_Chicken>();
    field.erase(std::remove_if(field.begin(), field.end(), [](auto* c) { return !free(*c); }),
                field.end());
    if (field.empty()) return false;
    farm::Merge_Chicken* c = field[rng_.range(0, static_cast<int>(field.size()))];
    Command d;
    d.action = Action::Drag;
    d.at = screenOf(c->transform().position());
    // A random drop point in the middle of the field. Should the chicken land on a match and
    // merge, the listener in play() still sees any new level.
    d.to = {rng_.range(250.0f, 830.0f), rng_.range(700.0f, 1400.0f)};
    d.seconds = rng_.range(0.1f, 0.6f);
    return run(d);
}

// True means that a tap was sent, whatever it hit. If it catches a drone passing over the chicken,
// closePopups() takes and books the gift at the start of the next round.
bool Player::tapChicken(Booking&) {
    std::vector<farm::Merge_Chicken*> field = active<farm::Merge_Chicken>();
    field.erase(std::remove_if(field.begin(), field.end(), [](auto* c) { return !free(*c); }),
                field.end());
    if (field.empty()) return false;
    tap(screenOf(field[rng_.range(0, static_cast<int>(field.size()))]->transform().position()));
    return true;
}

bool Player::collectAll(Booking&) {
    const std::int64_t before = model().questCount(farm::Quest::EggInput);
    if (!press("CollectAllButton")) return false;
    wait(1.0);
    // Judged by the count of eggs brought in, so a press with no eggs to collect is not a success.
    return model().questCount(farm::Quest::EggInput) > before;
}

bool Player::sell(Booking& b) {
    const app::script::ButtonTarget t = app::script::findButton(engine_, "BuyerSellButton");
    if (!t.button) return false;
    ui::BuyerRequestInfo* row = t.button->gameObject().getComponentInParent<ui::BuyerRequestInfo>();
    // Held from before the press, because the price is read after the sale, when the row may no
    // longer show this buyer.
    const farm::BuyerPtr buyer = row ? row->buyerData : nullptr;
    if (!buyer) return false;
    // Ordinary and VIP sales have separate counters; their sum rises for either kind.
    const int before = life(Lifetime::BuyerSale) + life(Lifetime::BuyerVipSale);
    press("BuyerSellButton");
    const bool sold = life(Lifetime::BuyerSale) + life(Lifetime::BuyerVipSale) > before;
    if (sold) b.goldIn += buyer->price;
    return sold;
}

bool Player::takeBuff(Booking& b) {
    struct Offer {
        const char* hud;
        Buff buff;
        const char* gemButton;
        const char* adButton;
    };
    static constexpr Offer offers[] = {
        {"AutoEggBuffButton", Buff::AutoEggInput, "BuffGemButton", "BuffAdButton"},
        {"FastLayingBuffButton", Buff::OutEggSpeedDouble, "BuffGemButton", "BuffAdButton"},
        {"GemRewardButton", Buff::RareReward, "RareGemButton", "RareAdButton"}};
    const Offer& o = offers[rng_.range(0, 3)];
    // A buff already running is passed over before its menu is opened. Of the two tests this one
    // comes first, as the second presses a button.
    if (model().buffRunning(o.buff) || !press(o.hud)) return false;
    wait(0.3);
    constexpr std::int64_t kGemPrice = 20;
    // Gems are tried about half the time, and the video is used when the gem button cannot be
    // pressed.
    const bool withGems = rng_.range(0, 2) == 0 && pressable(o.gemButton);
    const int grant = model().grantLevel(o.buff);
    // Read before paying, so that it is the amount on offer now and not the one for the next
    // grant.
    const std::int64_t reward = o.buff == Buff::RareReward ? model().rareRewardAmount() : 0;
    if (withGems) {
        press(o.gemButton);
    } else if (press(o.adButton)) {
        watchVideo();
    }
    wait(0.3);
    // A higher grant level proves that the buff or reward was given, whichever way it was paid
    // for.
    const bool started = model().grantLevel(o.buff) > grant;
    if (started) {
        // Cost and reward are booked apart: a reward of 50 bought with gems gives 20 out and 50
        // in, not a net 30.
        if (withGems) b.gemsOut += kGemPrice;
        b.gemsIn += reward;
        if (o.buff == Buff::AutoEggInput) b.autoCollectBuffs += 1;
    }
    return started;
}

bool Player::catchDrone(Booking& b) {
    const farm::GiftSpawner* gifts = farm::GiftSpawner::Existing();
    farm::DroneItem* d = gifts ? gifts->drone.get() : nullptr;
    // The drone must be out, still closed and moving to be worth a tap.
    if (!d || !d->IsOnEnable() || d->isOpen || d->moveSpeed <= 0) return false;
    const engine::Vec2 at = screenOf(d->dronePosition());
    if (!onScreen(at)) return false;
    tap(at);
    wait(0.2);
    // One time in three asks for the video. If the tap missed, the popup's button is not there and
    // takeDroneGift() returns false.
    return takeDroneGift(b, rng_.range(0, 3) == 0);
}

// The drone's popup is open (caught on purpose, or by a tap meant for a chicken under it): its
// gift, the basic one or ten times it after a video.
bool Player::takeDroneGift(Booking& b, bool video) {
    const farm::GiftSpawner* gifts = farm::GiftSpawner::Existing();
    farm::DroneItem* d = gifts ? gifts->drone.get() : nullptr;
    if (!d || !pressable("DroneBasicButton")) return false;
    // Falls back to the basic gift when the video button cannot be pressed, so the amount below
    // matches the button that is used.
    video = video && pressable("DroneAdButton");
    // Kind and amount are read while the popup is open, before the press hands the gift over.
    const farm::DroneKind kind = d->itemKind;
    const std::int64_t amount = video ? d->adAmount : d->basicAmount;
    // Any kind other than gold or rare is counted as eggs. An egg gift raises its counter but
    // books nothing, as a Booking holds just gold and gems.
    const Lifetime counter = kind == farm::DroneKind::Gold   ? Lifetime::DroneGold
                             : kind == farm::DroneKind::Rare ? Lifetime::DroneRare
                                                             : Lifetime::DroneEgg;
    const int before = life(counter);
    if (video) {
        press("DroneAdButton");
        watchVideo();
    } else {
        press("DroneBasicButton");
    }
    wait(0.3);
    const bool taken = life(counter) > before;
    if (taken && kind == farm::DroneKind::Gold) b.goldIn += amount;
    if (taken && kind == farm::DroneKind::Rare) b.gemsIn += amount;
    return taken;
}

bool Player::openBox(Booking&) {
    std::vector<farm::DropBoxItem*> boxes = active<farm::DropBoxItem>();
    boxes.erase(
        std::remove_if(
            boxes.begin(), boxes.end(),
            [](auto* x) { return x->isOpening || !onScreen(screenOf(x->transform().position())); }),
        boxes.end());
    if (boxes.empty()) return false;
    farm::DropBoxItem* box = boxes[rng_.range(0, static_cast<int>(boxes.size()))];
    // Read before the tap, since the box may be back in its pool afterwards.
    const bool rare = box->isRareBox;
    const int before = life(Lifetime::BasicBoxOpen) + life(Lifetime::RareBoxOpen);
    tap(screenOf(box->transform().position()));
    wait(0.3);
    // A rare box can put up a popup that asks how to open it; the basic button opens it without a
    // video.
    if (rare && pressable("BoxBasicButton")) press("BoxBasicButton");
    wait(0.5);
    return life(Lifetime::BasicBoxOpen) + life(Lifetime::RareBoxOpen) > before;
}

bool Player::buyUpgrade(Booking& b) {
    if (!press("UpgradeMenuButton")) return false;
    wait(0.3);
    const Upgrade u = static_cast<Upgrade>(rng_.range(0, farm::kUpgradeCount));
    const int level = model().level(u);
    const std::int64_t price = model().upgradePrice(u, 1);  // the row's price: the next level
    // Level, price and currency are all taken before the press: once bought, the row's price is
    // that of the following level.
    const bool gold = model().upgradePaidInGold(u);
    press(std::string("BuyUpgrade_") + rowKey(u));
    const bool bought = model().level(u) > level;
    // The condition picks which sum the price is added to. Gold spent here also has to show in the
    // gold-spent quest that the ledger checks.
    if (bought) (gold ? b.goldOut : b.gemsOut) += price;
    press("UpgradeCloseButton");
    return bought;
}

bool Player::buyOdds(Booking& b) {
    if (model().kindCount() < 2 || !press("ShopMenuButton")) return false;
    wait(0.3);
    // Picks among kinds 1 to 3, or fewer when there are fewer kinds: with 2 kinds the range is 1
    // to 2 exclusive, so kind 1. Below 2 the range would be empty, hence the test at the top.
    const std::string tag = model().tagOf(rng_.range(1, std::min(model().kindCount(), 4)));
    const int level = model().oddsLevel(tag);
    const std::int64_t price = model().oddsPrice(tag);
    press("ShopBuy_" + tag);
    const bool bought = model().oddsLevel(tag) > level;
    if (bought) b.gemsOut += price;
    // Closes the shop and books into the same booking any drone gift met on the way.
    closePopups(b);
    return bought;
}

bool Player::claimQuest(Booking& b) {
    const data::QuestMenuData* table = data::QuestMenuData::load();
    if (!table || !press("QuestMenuButton")) return false;
    wait(0.3);
    bool claimed = false;
    for (const data::QuestRowData& row : table->questDataArr) {
        const auto q = ui::QuestMenu::questOf(row.title);
        // A row whose title matches no quest is skipped.
        if (!q) continue;
        const int tier = model().questTier(*q);
        // The tier is tested first, so that a quest with all its tiers claimed does not index past
        // the targets.
        if (tier >= data::QuestRowData::kTiers || model().questCount(*q) < row.targetCountArr[tier])
            continue;
        press("ClaimQuest_" + row.title);
        // The reward is that of the tier held before the claim, since the claim itself moves the
        // quest on.
        if (model().questTier(*q) > tier) {
            b.gemsIn += row.rewardCostArr[tier];
            claimed = true;
        }
        // One claim per action, whether or not the press worked.
        break;
    }
    closePopups(b);
    return claimed;
}

bool Player::claimCollection(Booking& b) {
    std::vector<std::string> ready;
    for (int i = 0; i < model().kindCount(); ++i)
        if (model().collectionClaimable(model().tagOf(i))) ready.push_back(model().tagOf(i));
    if (ready.empty() || !press("CollectionMenuButton")) return false;
    wait(0.3);
    const std::string& tag = ready.front();
    const int level = model().rewardLevel(tag);
    press("CollectionClaim_" + tag);
    // A claim may raise the level by more than one, and each level pays: 5 gems a level and a rise
    // of 2 book 10. No rise books 0.
    const int rise = model().rewardLevel(tag) - level;
    b.gemsIn += model().rules().collectionGems * rise;
    closePopups(b);
    return rise > 0;
}

// While a merge or a box opening plays out, field and books may differ for a moment, so
// checkField() compares them just when this is true.
bool Player::fieldSettled() {
    using S = farm::ChickenState;
    for (farm::Merge_Chicken* c : active<farm::Merge_Chicken>())
        if (c->nowState == S::Merge) return false;
    for (farm::DropBoxItem* x : active<farm::DropBoxItem>())
        if (x->isOpening) return false;
    return true;
}

std::vector<std::string> Player::checkField() {
    std::vector<std::string> bad;
    // Each pool's kept count of active actors is the actors active in it.
    const auto pool = [&](const char* name, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // A pool not created yet has nothing to compare.
        if (!toolkit::PoolingSystemSingle<T>::HasInstance()) return;
        auto* p = toolkit::PoolingSystemSingle<T>::Instance();
        if (p->ActiveCount() != p->getActiveCount())
            bad.push_back(std::string(name) + " pool counts " + std::to_string(p->ActiveCount()) +
                          " active, " + std::to_string(p->getActiveCount()) + " are");
    };
    // The null pointers are never read; they tell the generic lambda which actor type to use.
    pool("chicken", static_cast<farm::Merge_Chicken*>(nullptr));
    pool("egg", static_cast<farm::Egg*>(nullptr));
    pool("box", static_cast<farm::DropBoxItem*>(nullptr));
    // The chickens on the field are the chickens the books (and the save) hold.
    if (fieldSettled()) {
        std::map<std::string, int> onField;
        for (farm::Merge_Chicken* c : active<farm::Merge_Chicken>())
            ++onField[c->MergeTag()];
        for (int i = 0; i < model().kindCount(); ++i) {
            const std::string& tag = model().tagOf(i);
            const int held = model().chickenCount(tag);
            // A kind with no chicken on the field reads as 0 from the map, so one that the books
            // hold but the field lacks is reported too.
            if (held != onField[tag])
                bad.push_back("chickens of " + tag + ": the books hold " + std::to_string(held) +
                              ", the field shows " + std::to_string(onField[tag]));
        }
    }
    // Allows 20 eggs over the maximum: with a maximum of 100, the report starts at 121.
    if (static_cast<int>(active<farm::Egg>().size()) > model().maxEggField() + 20)
        bad.push_back("eggs on the field far past the field's maximum");
    return bad;
}

// What the memory is made of, roughly: objects in the scenes, pooled actors, kept log lines.
std::string Player::census() {
    long long objects = 0;
    engine_.scenes().forEachLoaded([&objects](engine::GameObject&) { ++objects; });
    const auto pooled = [](auto* tag) -> std::size_t {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (!toolkit::PoolingSystemSingle<T>::HasInstance()) return 0;
        auto* p = toolkit::PoolingSystemSingle<T>::Instance();
        // Idle actors count as well, since a pool keeps them in memory.
        return p->getActiveList().size() + p->getUnActiveList().size();
    };
    return std::to_string(objects) + " objects, pools of " +
           std::to_string(pooled(static_cast<farm::Merge_Chicken*>(nullptr))) + " chickens, " +
           std::to_string(pooled(static_cast<farm::Egg*>(nullptr))) + " eggs, " +
           std::to_string(pooled(static_cast<farm::DropBoxItem*>(nullptr))) + " boxes, " +
           std::to_string(engine_.log().lines().size()) + " log lines kept, heap " +
           std::to_string(heapUse().inUseKiB) + " KiB in use of " +
           std::to_string(heapUse().fromSystemKiB) + " KiB taken";
}

Report Player::play(double seconds, std::ostream& progress) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    Report r;
    using Act = bool (Player::*)(Booking&);
    struct Choice {
        const char* name;
        Act act;
        int weight;
    };
    // A weight is a share of the total of 86: selling at 16 comes up about eight times as often as
    // claiming a collection at 2.
    static const Choice choices[] = {
        {"buy", &Player::buyChicken, 12},
        {"merge (drag)", &Player::mergeByDrag, 10},
        {"merge (button)", &Player::autoMerge, 3},
        {"drag", &Player::dragChicken, 4},
        {"tap chicken", &Player::tapChicken, 6},
        {"collect", &Player::collectAll, 8},
        {"sell", &Player::sell, 16},
        {"buff", &Player::takeBuff, 3},
        {"drone", &Player::catchDrone, 6},
        {"box", &Player::openBox, 6},
        {"upgrade", &Player::buyUpgrade, 4},
        {"odds", &Player::buyOdds, 3},
        {"quest", &Player::claimQuest, 3},
        {"collection", &Player::claimCollection, 2},
    };
    int totalWeight = 0;
    for (const Choice& c : choices)
        totalWeight += c.weight;

    ledger_.start(model());
    // A level reached for the first time pays its gems, whatever reached it (a merge, a box):
    // the game says so in its announcement.
    int newLevels = 0;
    // The listener refers to a local variable, so it has to be removed before play() returns.
    const engine::CallbackId heard = model().changed.add([&newLevels](const farm::Changes& c) {
        if (c.reachedLevel > 0) ++newLevels;
    });
    const double start = gameSeconds();
    std::int64_t hourPeak = 0;
    int hour = 0;
    while (gameSeconds() - start < seconds) {
        Booking booking;
        // Clears what the last action left open; a drone gift taken here goes into this round's
        // booking.
        closePopups(booking);
        int pick = rng_.range(0, totalWeight);
        const Choice* choice = &choices[0];
        for (const Choice& c : choices) {
            // Walks the weights: a pick of 23 loses 12 for buying and 10 for the drag merge, and
            // the 1 left is below 3, so the merge button is chosen.
            if (pick < c.weight) {
                choice = &c;
                break;
            }
            pick -= c.weight;
        }
        const bool done = (this->*(choice->act))(booking);
        // Lets late effects of the action land before they are booked and checked.
        wait(rng_.range(0.1f, 1.2f));
        // Covers each level announced since the last reset, including those from closing popups
        // and from the wait. Reading it before the wait would miss the late ones.
        booking.gemsIn += model().rules().newLevelGems * newLevels;
        newLevels = 0;
        ledger_.book(booking);
        ++r.actions;
        ActionCount& count = r.byAction[choice->name];
        ++count.tried;
        if (done) ++count.done;

        // Has to follow book(), and no frame may run in between, or the game would be ahead of the
        // ledger.
        std::vector<std::string> bad =
            ledger_.check(model(), engine_.saves(), gameSeconds() - start);
        for (std::string& line : checkField())
            bad.push_back(std::move(line));
        ++r.checks;
        for (const std::string& line : bad) {
            ++r.brokenCount;
            // Every broken line is counted, but the text of the first 40 alone is kept, so a fault
            // that keeps coming back cannot fill the report.
            if (r.broken.size() < 40)
                r.broken.push_back("action " + std::to_string(r.actions) + " (" + choice->name +
                                   ", game second " + std::to_string(int(gameSeconds() - start)) +
                                   "): " + line);
        }
        // Starts the sums again from the game's books; otherwise one mismatch would be reported
        // after every later action.
        if (!bad.empty()) ledger_.resync(model(), gameSeconds() - start);

        // Sampled once per action, so a spike that comes and goes within an action can be missed.
        hourPeak = std::max(hourPeak, residentKiB());
        // Tested between actions, so an hour closes at the end of the action that crosses it.
        if (gameSeconds() - start >= (hour + 1) * 3600.0) {
            r.peakKiB.push_back(hourPeak);
            progress << "soak: game hour " << hour + 1 << ": " << r.actions << " actions, "
                     << r.brokenCount << " broken, peak memory " << hourPeak / 1024 << " MiB, "
                     << std::chrono::duration<double>(Clock::now() - wallStart).count()
                     << " s of wall time; " << census() << std::endl;
            hourPeak = 0;
            ++hour;
        }
    }
    model().changed.remove(heard);
    // Adds the last, partial hour. The peak is 0 when an hour has just been closed or when the
    // system gives no memory figure.
    if (hourPeak > 0) r.peakKiB.push_back(hourPeak);
    // Can run past the time asked for, as the last action is finished first.
    r.gameSeconds = gameSeconds() - start;
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    // These include the sums from before any resync.
    r.goldEarned = ledger_.goldEarned();
    r.goldSpent = ledger_.goldSpent();
    r.gemsEarned = ledger_.gemsEarned();
    r.gemsSpent = ledger_.gemsSpent();
    return r;
}

}  // namespace soak
