/*
 * Builds and refills a scrolling list of chicken kinds and opens and closes it as a popup. init
 * walks the kind table, takes items from the pool where none exist yet and hands each slot to the
 * subclass's setUIData, then finishes with layout and checkAlert. open sets opened_ before
 * activating the object, because onEnable refills only when that flag is set. Closing clears the
 * flag, and onDisable refreshes the alert once more.
 */
#include "ui/chickens/MenuParent.h"

#include "data/Tables.h"
#include "engine/ui/RectTransform.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/layout/ScrollParent.h"
#include "toolkit/pool/PoolingSystem.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

void showSlot(ListItemUI& slot, bool board, bool cover) {
    if (engine::GameObject* go = slot.boardObj.get(); go && go->activeSelf() != board)
        go->setActive(board);
    if (engine::GameObject* go = slot.hidenObj.get(); go && go->activeSelf() != cover)
        go->setActive(cover);
}

}  // namespace

void MenuParent::init() {
    const data::MergeData* table = farm::MergeDataManager::ChickenData();
    engine::RectTransform* content = contentRect.get();
    if (!table || !content) return;
    const int count = static_cast<int>(table->mergeList.size());
    // At least 1, since k is both the loop step and a divisor below.
    const int k = std::max(1, slotsPerItem);
    auto* pool = ctx().chickenRows.get();
    if (!pool) return;
    for (int p = startCount(); p < count; p += k) {
        // With startCount 1, three slots per item and 9 kinds, p runs 1, 4, 7 and gives items 0,
        // 1, 2. The last item covers positions 7 to 9, and position 9 is past the table, so its
        // third slot is hidden.
        const std::size_t index = static_cast<std::size_t>((p - startCount()) / k);
        // An item that no longer exists reads as null and is replaced at the same index, which
        // keeps the list in table order.
        ChickenListItem* item =
            index < chickenItemList.size() ? chickenItemList[index].get() : nullptr;
        const bool made = !item;
        if (made) {
            item = pool->newItemCheckParent(chickenItemPrefab, &content->transform());
            if (!item) return;
            if (index < chickenItemList.size())
                chickenItemList[index] = item;
            else
                chickenItemList.emplace_back(item);
        }
        for (std::size_t j = 0; j < item->itemUIArr.size(); ++j) {
            const int position = p + static_cast<int>(j);
            // Leftover slots show neither row nor cover, and setUIData is not called for them.
            if (position >= count) {
                for (std::size_t rest = j; rest < item->itemUIArr.size(); ++rest)
                    showSlot(item->itemUIArr[rest], false, false);
                break;
            }
            setUIData(item->itemUIArr[j],
                      table->mergeList[static_cast<std::size_t>(position)].mergeLv);
        }
        // Size, scale and placement are set once, for new items; a refill changes only the slots'
        // content.
        if (made) {
            engine::RectTransform* rt = item->RectTran();
            rt->setAnchoredPosition({0, 0});
            rt->setSizeDelta(itemSize);
            item->transform().setLocalScale({1, 1, 0});
            if (toolkit::ScrollParent* layout = scrollParent.get())
                layout->setRect(rt, toolkit::AlignmentType::Mid);
            item->gameObject().setActive(true);
        }
    }
    isInit = true;
    if (toolkit::ScrollParent* layout = scrollParent.get()) layout->layout();
    checkAlert();
    // Built shown at scene start so the init reaches it; hidden until the player opens it.
    if (!opened_ && gameObject().activeSelf()) gameObject().setActive(false);
}

std::vector<ListItemUI*> MenuParent::slots() {
    std::vector<ListItemUI*> out;
    for (const auto& ref : chickenItemList)
        if (ChickenListItem* item = ref.get())
            for (ListItemUI& slot : item->itemUIArr)
                if (!slot.itemTag.empty()) out.push_back(&slot);
    return out;
}

void MenuParent::open() {
    if (UIManager* manager = ctx().screens.get()) {
        manager->uiBtnSound();
        manager->onBG();
    }
    // Has to come before setActive(true) below, or onEnable would find the flag unset and show the
    // old content.
    opened_ = true;
    // Over every popup opened before it.
    transform().setAsLastSibling();
    gameObject().setActive(true);
}

void MenuParent::closeBtn() {
    opened_ = false;
    if (UIManager* manager = ctx().screens.get()) {
        manager->uiBackBtnSound();
        manager->offBG();
    }
    gameObject().setActive(false);
}

void MenuParent::onEnable() {
    // The scene's first build comes from the InitParent above; every opening refills.
    if (opened_) init();
}

// Runs on every hide, so the mark on the main screen matches the list's latest state when the
// player returns to it.
void MenuParent::onDisable() {
    checkAlert();
}

}  // namespace ui
