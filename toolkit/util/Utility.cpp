#include "toolkit/util/Utility.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

#include "engine/core/Engine.h"

namespace toolkit {

namespace {

struct ObserverEntry {
    engine::CallbackList<> list;
    engine::CallbackId noop = 0;  // the do-nothing first entry, never released

    ObserverEntry() { addNoop(); }
    void addNoop() {
        noop = list.add([] {});
    }
};

// The registry is the engine's (a service), not the process's: each engine starts empty.
struct ObserverRegistry {
    explicit ObserverRegistry(engine::Engine&) {}
    std::map<std::string, ObserverEntry, std::less<>> map;
};

std::map<std::string, ObserverEntry, std::less<>>& observers() {
    return engine::Engine::current().service<ObserverRegistry>().map;
}

ObserverEntry* findEntry(std::string_view key) {
    auto& map = observers();
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

ObserverEntry& entryFor(std::string_view key) {
    if (ObserverEntry* e = findEntry(key)) return *e;
    return observers().try_emplace(std::string(key)).first->second;
}

// floor(100 * rest / unit) for 0 <= rest < unit, without the product overflowing: each decimal
// digit adds rest to itself ten times modulo unit.
std::int64_t hundredths(std::int64_t rest, std::int64_t unit) {
    std::int64_t out = 0;
    for (int digit = 0; digit < 2; ++digit) {
        std::int64_t acc = 0, d = 0;
        for (int i = 0; i < 10; ++i) {
            if (acc >= unit - rest) {
                acc -= unit - rest;
                ++d;
            } else {
                acc += rest;
            }
        }
        out = out * 10 + d;
        rest = acc;
    }
    return out;
}

}  // namespace

engine::CallbackId Utility::subscribeObserver(std::string_view keyName,
                                              std::function<void()> method,
                                              const engine::Object* owner) {
    if (!findEntry(keyName)) engine::log().debug("set Key" + std::string(keyName));
    return entryFor(keyName).list.add(std::move(method), owner);
}

void Utility::clearObserver(std::string_view keyName) {
    ObserverEntry* e = findEntry(keyName);
    if (!e) return;
    // Cleared in place rather than replaced, so ids handed out before stay unique.
    e->list.clear();
    e->addNoop();
}

void Utility::releaseObserver(std::string_view keyName, engine::CallbackId subscription) {
    ObserverEntry& e = entryFor(keyName);
    if (subscription != e.noop) e.list.remove(subscription);
}

void Utility::callObserver(std::string_view keyName) {
    ObserverEntry* e = findEntry(keyName);
    if (!e) {
        engine::log().debug("Call Key" + std::string(keyName));
        entryFor(keyName);
        return;
    }
    e->list();
}

engine::CallbackList<>& Utility::getObserver(std::string_view keyName) {
    return entryFor(keyName).list;
}

std::int64_t Utility::powLong(std::int64_t value, int count) {
    if (count <= 0) return value;
    // 0, 1 and -1 never overflow; answering them directly keeps a huge count from looping.
    if (value == 0 || value == 1) return value;
    if (value == -1) return count % 2 == 0 ? -1 : 1;
    std::int64_t out = value;
    for (int i = 0; i < count; ++i) {
        if (__builtin_mul_overflow(out, value, &out)) {
            const bool negative = value < 0 && count % 2 == 0;  // odd power of a negative
            return negative ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
        }
    }
    return out;
}

std::string Utility::costLongToString(std::int64_t cost, int unitCut) {
    if (unitCut < 2) return std::to_string(cost);  // no unit to count in
    // Smallest k with unitCut^(k+1) >= cost. powLong saturates, so for every int64 the search
    // stops by the time the power reaches INT64_MAX.
    int k = 0;
    while (powLong(unitCut, k) < cost)
        ++k;
    if (k == 0) return std::to_string(cost);
    // Past the last unit name, count in the last unit.
    const int unit = std::min<int>(k, static_cast<int>(costUnit.size()));
    // unitCut^unit was below cost in the search, so it did not saturate.
    const std::int64_t b = powLong(unitCut, unit - 1);
    const std::int64_t whole = cost / b;
    const std::int64_t rest = cost % b;
    char decimals[24];  // two digits (hundredths lie in 0..99); room for any long long
    std::snprintf(decimals, sizeof decimals, "%02lld", static_cast<long long>(hundredths(rest, b)));
    return std::to_string(whole) + "." + decimals + std::string(costUnit[unit - 1]);
}

}  // namespace toolkit
