/*
 * Brings the rows on the panel in line with the ledger's buyers. buyerChange runs on a ledger
 * change, on enable and after a removal; it reprices the rows it can match and takes pooled rows
 * for the other buyers. It removes nothing itself: a row is taken out when its farewell ends and
 * its sellBtnCall runs removeRow. Apart from that, update drives the countdown block from the
 * ledger's arrival timer.
 */
#include "ui/buyers/BuyerListTop.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/model/Amounts.h"
#include "toolkit/input/BackBtnSystem.h"
#include "toolkit/pool/PoolingSystem.h"
#include "ui/buyers/BuyerRequestInfo.h"

namespace ui {

namespace {

using RowPool = toolkit::PoolingSystemSingle<BuyerRequestInfo>;

// Both setRect and removeRect use this mapping, so a row is taken out of the same group it was put
// in.
toolkit::AlignmentType groupOf(bool vip) {
    return vip ? toolkit::AlignmentType::Top : toolkit::AlignmentType::Mid;
}

}  // namespace

void BuyerListTop::init() {
    if (farm::TycoonDataManager* ledger = ctx().ledger.get())
        ledger->buyerChangeCall.add([this] { buyerChange(); }, this);
    toolkit::ScrollParent* layout = scrollParent.get();
    if (!layout) return;
    for (auto [list, group] : {std::pair{&topRectArr, toolkit::AlignmentType::Top},
                               std::pair{&midRectArr, toolkit::AlignmentType::Mid},
                               std::pair{&botRectArr, toolkit::AlignmentType::Bot}})
        for (const auto& rect : *list)
            layout->setRect(rect.get(), group);
}

void BuyerListTop::onEnable() {
    buyerChange();
}

void BuyerListTop::buyerChange() {
    const farm::TycoonDataManager* ledger = ctx().ledger.get();
    if (!ledger) return;
    // A copy: a row's set-up may reach the ledger, whose list must not move under the loop.
    const std::vector<farm::BuyerPtr> buyers = ledger->BuyerList();
    engine::Transform* parent = content ? &content->transform() : &transform();
    for (std::size_t i = 0; i < buyers.size(); ++i) {
        const farm::BuyerPtr& buyer = buyers[i];
        // The match is on the buyer object itself, so two buyers with equal requests still get a
        // row each.
        auto shown = std::find_if(buyerRequestList.begin(), buyerRequestList.end(),
                                  [&](const engine::Ref<BuyerRequestInfo>& row) {
                                      return row && row->checkBuyerData(buyer.get());
                                  });
        if (shown != buyerRequestList.end()) {
            (*shown)->recalcPrice();
            // Skipping the rest also keeps a row that is already shown from subscribing its
            // removal a second time.
            continue;
        }
        RowPool* rows = ctx().buyerRows.get();
        BuyerRequestInfo* row =
            rows ? rows->newItemCheckParent(buyerRequestPrefab, parent) : nullptr;
        // A buyer left without a row matches nothing next time either, so the next buyerChange
        // tries again.
        if (!row) continue;
        // The list's collaborators are the row's; its detail view closes on the back key.
        row->setUiContext(uiContext());
        if (toolkit::BackBtnSystem* back = ctx().backKey.get())
            toolkit::wireBackKey(row->gameObject(), *back);
        row->joinList(*this);
        // The context has to be set by now: setData ends in uiUpdate, which reads the egg stock
        // through it.
        BuyerRequestInfo::setData(*row, buyer);
        const bool vip = buyer->isVIP;
        toolkit::ScrollParent* layout = scrollParent.get();
        if (layout) layout->setRect(row->RectTran(), groupOf(vip));
        // Stacked under the rows before it until the layout's next pass.
        const float index = static_cast<float>(i);
        // With a row height of 100 the third buyer (i = 2) starts at y = -200. The index counts
        // buyers, so rows in their farewell are not included.
        row->setRect({0, -buyerRequestSize.y * index, 0}, buyerRequestSize, layout);
        const engine::Ref<BuyerRequestInfo> ref(row);
        // The VIP flag is captured by value because the row has already dropped its buyer when
        // this runs.
        row->sellBtnCall.add([this, ref, vip] { removeRow(ref, vip); }, this);
        buyerRequestList.push_back(ref);
        if (layout) layout->rectResize(0);
    }
    nameRows();
}

void BuyerListTop::removeRow(const engine::Ref<BuyerRequestInfo>& row, bool vip) {
    if (BuyerRequestInfo* r = row.get())
        if (toolkit::ScrollParent* layout = scrollParent.get())
            layout->removeRect(r->RectTran(), groupOf(vip));
    // References whose row no longer exists are swept out along with the removed one.
    std::erase_if(buyerRequestList,
                  [&](const engine::Ref<BuyerRequestInfo>& r) { return !r || r == row; });
    buyerChange();
}

// The numbering runs on from the top group into the middle one: two VIP rows and one ordinary row
// become BuyerRow0, BuyerRow1 and BuyerRow2. Rects that carry no BuyerRequestInfo take no number.
void BuyerListTop::nameRows() {
    toolkit::ScrollParent* layout = scrollParent.get();
    if (!layout) return;
    int n = 0;
    for (const auto* group : {&layout->rectListTop, &layout->rectListMid})
        for (const auto& rect : *group) {
            engine::RectTransform* rt = rect.get();
            if (!rt || !rt->gameObject().getComponent<BuyerRequestInfo>()) continue;
            rt->gameObject().setName(kRowNamePrefix + std::to_string(n++));
        }
}

void BuyerListTop::update() {
    const farm::TycoonDataManager* ledger = ctx().ledger.get();
    engine::RectTransform* coming = comingRect.get();
    if (!ledger || !coming) return;
    // While checkMaxBuyerCount is true the block stays hidden and its gauge and text are left as
    // they were.
    const bool waiting = !ledger->checkMaxBuyerCount();
    if (coming->gameObject().activeSelf() != waiting) {
        coming->gameObject().setActive(waiting);
        // The block takes room only while shown.
        if (toolkit::ScrollParent* layout = scrollParent.get()) layout->rectResize(0);
    }
    if (!waiting) return;
    const float left = ledger->BuyerNextTemp();
    const float total = ledger->BuyerNextTime();
    // The gauge fills as the wait runs down: 3 seconds left of 12 gives 0.75. A total of zero
    // shows it full instead of dividing by zero.
    if (engine::Image* gauge = comingGaugeImage.get())
        gauge->setFillAmount(total > 0 ? 1 - left / total : 1);
    // Dropping the fraction and adding one keeps the count from showing 0 while time remains: 2.4
    // shows 3 and 0.4 shows 1.
    if (engine::Text* text = comingText.get())
        text->setText(std::to_string(farm::satAdd(farm::truncToInt(left), 1)));
}

void BuyerListTop::onDestroy() {
    // The rows go with the scene; the next scene starts with a fresh pool.
    if (RowPool* rows = ctx().buyerRows.get()) rows->ResetInstance();
}

}  // namespace ui
