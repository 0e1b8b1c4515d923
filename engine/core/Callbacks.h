#pragma once
// Ordered lists of callbacks ("events"). Subscribers get an id to unsubscribe with; a callback
// bound to an owner object is dropped once that owner is destroyed. Invoking is safe while
// callbacks add or remove others: the ones present when the call began run, minus the removed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using CallbackId = std::uint64_t;

template <class... Args>
class CallbackList {
  public:
    using Fn = std::function<void(Args...)>;

    CallbackId add(Fn fn, const Object* owner = nullptr) {
        auto e = std::make_shared<Entry>();
        e->id = ++nextId_;
        e->fn = std::move(fn);
        if (owner) {
            e->owned = true;
            e->owner = owner->lifeToken();
        }
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }

    // Removes the callback with this id; answers whether it was there.
    bool remove(CallbackId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return false;
        (*it)->removed = true;
        entries_.erase(it);
        return true;
    }

    bool contains(CallbackId id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->id == id && e->live(); });
    }

    void clear() {
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }

    // Number of live subscribers.
    std::size_t size() const {
        return std::count_if(entries_.begin(), entries_.end(),
                             [](const auto& e) { return e->live(); });
    }
    bool empty() const { return size() == 0; }

    void operator()(Args... args) {
        prune();
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed || !e->live()) continue;
            e->fn(args...);
        }
    }

  private:
    struct Entry {
        CallbackId id = 0;
        Fn fn;
        bool owned = false;
        bool removed = false;
        std::weak_ptr<char> owner;
        bool live() const { return !removed && (!owned || !owner.expired()); }
    };
    void prune() {
        std::erase_if(entries_, [](const auto& e) {
            if (e->live()) return false;
            e->removed = true;
            return true;
        });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    CallbackId nextId_ = 0;
};

}  // namespace engine
