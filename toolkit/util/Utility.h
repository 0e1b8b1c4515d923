#pragma once
// Static odds and ends of the toolkit: a named observer registry, the Korean unit notation shown
// on every amount, an integer power, and component searches up and down the hierarchy.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace toolkit {

class Utility {
  public:
    // ---- observer registry ----
    // Every key that exists holds a list whose first entry does nothing, so calling it is always
    // safe. std::function cannot be compared, so a subscriber is released by the id that
    // subscribeObserver gave it. With an owner, the subscriber is dropped once the owner is gone.
    static engine::CallbackId subscribeObserver(std::string_view keyName,
                                                std::function<void()> method,
                                                const engine::Object* owner = nullptr);
    // Drops every subscriber of the key (nothing when the key is unknown).
    static void clearObserver(std::string_view keyName);
    // Removes that one subscription; an unknown key is registered empty.
    static void releaseObserver(std::string_view keyName, engine::CallbackId subscription);
    // Calls the key's subscribers in the order they subscribed.
    static void callObserver(std::string_view keyName);
    static engine::CallbackList<>& getObserver(std::string_view keyName);

    // ---- amounts ----
    // Unit names from the first unit above the plain number up.
    static constexpr std::array<std::string_view, 12> costUnit{"만", "억", "조", "경", "해", "A",
                                                               "B",  "C",  "D",  "E",  "F",  "G"};

    // The amount in unit notation with two truncated decimals: 12345 -> "1.23만". Amounts up to
    // unitCut (and every amount when unitCut < 2) are written as plain numbers; an exact power
    // of unitCut stays in the lower unit (100000000 -> "10000.00만").
    static std::string costLongToString(std::int64_t cost, int unitCut);
    // value to the power count + 1 (value itself for count <= 0). Saturates at INT64_MAX (or
    // INT64_MIN for a negative result) instead of wrapping.
    static std::int64_t powLong(std::int64_t value, int count);

    // ---- hierarchy searches ----
    // Every T on target and its active descendants, depth first, each once, appended to list.
    template <class T>
    static std::vector<T*> CycleChildComponent(engine::Transform* target,
                                               std::vector<T*> list = {}) {
        cycleChild<T>(target, list);
        return list;
    }
    template <class T>
    static std::vector<T*>& cycleChild(engine::Transform* target, std::vector<T*>& list) {
        if (!target) return list;
        // One query covers the whole active subtree; asking again per child (as a naive walk
        // would) finds nothing new, so the result is the same without the quadratic cost.
        std::unordered_set<const T*> held(list.begin(), list.end());
        for (T* c : target->gameObject().getComponentsInChildren<T>())
            if (held.insert(c).second) list.push_back(c);
        return list;
    }
    // For target and each of its ancestors, the nearest T at or above it, each once.
    template <class T>
    static std::vector<T*> CycleParentComponent(engine::Transform* target,
                                                std::vector<T*> list = {}) {
        cycleParent<T>(target, list);
        return list;
    }
    template <class T>
    static std::vector<T*>& cycleParent(engine::Transform* target, std::vector<T*>& list) {
        for (engine::Transform* t = target; t; t = t->parent()) {
            T* found = t->gameObject().getComponentInParent<T>();
            if (found && std::find(list.begin(), list.end(), found) == list.end())
                list.push_back(found);
        }
        return list;
    }
};

}  // namespace toolkit
