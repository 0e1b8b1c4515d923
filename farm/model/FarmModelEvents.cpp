// The event menu's one-time gem gifts: each taken once per save (the EventTag file), the gems
// and the taken flag in one commit.
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"

namespace farm {

namespace {
Outcome refusedWith(Refusal r) {
    Outcome o;
    o.refusal = r;
    return o;
}
}  // namespace

std::int64_t FarmModel::eventGems(EventGift g) {
    switch (g) {
        case EventGift::QuillonDL:
        case EventGift::FerrowDL:
            return 1000;
        case EventGift::StartGift:
            return 500;
        case EventGift::NewYear2020:
            return 2020;
    }
    return 0;
}

bool FarmModel::eventNeedsNetwork(EventGift g) {
    return g == EventGift::QuillonDL || g == EventGift::FerrowDL;
}

Outcome FarmModel::takeEventGift(EventGift g, bool networkReachable) {
    if (eventTaken(g)) return refusedWith(Refusal::NotReady);
    if (eventNeedsNetwork(g) && !networkReachable) return refusedWith(Refusal::NoNetwork);
    ModelChange ch(books_);
    ch.next.gems = satAdd(books_.gems, eventGems(g));
    ch.next.eventTaken[static_cast<int>(g)] = true;
    if (!commitAndAnnounce(ch)) return refusedWith(Refusal::SaveFailed);
    return {};
}

}  // namespace farm
