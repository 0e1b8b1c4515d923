// The tutorial's side of the books: the saved "Tutorial" flag and the gifts the tutorial hands
// out. Each gift that changes the books is one commit, so a kill anywhere in the tutorial leaves
// books that balance; the saved flag turns false only with the closing gems, so a player who
// quits before them plays the tutorial again.
#include <algorithm>

#include "data/Tables.h"
#include "engine/save/SaveStore.h"
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"
#include "farm/model/SaveFiles.h"

namespace farm {

namespace g = savefiles::GameSystem;

namespace {
template <class O>
O refusedWith(Refusal r) {
    O o;
    o.refusal = r;
    return o;
}
}  // namespace

bool FarmModel::tutorialStillToRun(engine::SaveStore& saves) {
    return saves.getBool(g::file, g::Tutorial, true);
}

bool FarmModel::skipTutorial(engine::SaveStore& saves) {
    auto tx = saves.transaction();
    saves.setBool(g::file, g::Tutorial, false);
    return tx.commit();
}

TutorialEggs FarmModel::giftTutorialEggs() const {
    if (!tutorialRunning_) return refusedWith<TutorialEggs>(Refusal::NotReady);
    const data::EggKind* egg = eggOf(0);
    if (!egg) return refusedWith<TutorialEggs>(Refusal::UnknownKind);
    TutorialEggs out;
    out.count = kTutorialGiftEggs;
    out.worth = eggWorth(*egg);
    out.kind = egg;
    return out;
}

HensOutcome FarmModel::giftTutorialHens(int count) {
    if (!tutorialRunning_) return refusedWith<HensOutcome>(Refusal::NotReady);
    if (kindCount() == 0) return refusedWith<HensOutcome>(Refusal::UnknownKind);
    const int fits = std::min(std::max(0, count), maxChickenField() - chickensOnFarm());
    if (fits <= 0) return refusedWith<HensOutcome>(Refusal::FieldFull);
    ModelChange ch(books_);
    bookChicken(ch.next, 0, fits);
    if (!commitAndAnnounce(ch)) return refusedWith<HensOutcome>(Refusal::SaveFailed);
    HensOutcome out;
    out.tag = tagOf(0);
    out.count = fits;
    return out;
}

BuyerPtr FarmModel::callTutorialBuyer() {
    if (!tutorialRunning_) return nullptr;
    return createBuyer(kTutorialBuyerEggs);
}

Outcome FarmModel::takeTutorialBuff() {
    if (!tutorialRunning_) return refusedWith<Outcome>(Refusal::NotReady);
    return startBuff(Buff::OutEggSpeedDouble, 0);
}

Outcome FarmModel::finishTutorial(bool afterVideo) {
    if (!books_.tutorialPending) return refusedWith<Outcome>(Refusal::NotReady);
    ModelChange ch(books_);
    ch.next.gems = satAdd(books_.gems, afterVideo ? kTutorialAdGems : kTutorialGems);
    ch.next.tutorialPending = false;
    if (!commitAndAnnounce(ch)) return refusedWith<Outcome>(Refusal::SaveFailed);
    return {};
}

}  // namespace farm
