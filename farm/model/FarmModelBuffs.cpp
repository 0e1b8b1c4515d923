// The model's timed buffs: starting one (paid, granted, counted and stamped in one commit),
// counting them down, collecting eggs while they run, and their times across restarts.
#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"
#include "farm/model/SaveFiles.h"

namespace farm {

namespace k = savekeys;

namespace {

// Runs the timed buffs from start to end. Each buff's running flag, seconds left, last saved time
// and egg accumulator sit in buffs_, indexed by the buff's number, while gems, grant levels and
// counters sit in the books. startBuff() commits the books and the saved time first and only then
// starts the clock; resumeBuff() starts it from saved seconds with no payment. stepBuffs() then
// counts down, saves the time again now and then, and writes the end. The two egg buffs are saved
// as seconds left, the rare reward as the moment its cool-down ends.
int at(Buff b) {
    return static_cast<int>(b);
}

Outcome refusedBy(Refusal r) {
    Outcome o;
    o.refusal = r;
    return o;
}

}  // namespace

bool FarmModel::fastLaying() const {
    return fastLaying_ || buffRunning(Buff::OutEggSpeedDouble);
}

float FarmModel::buffLength(Buff b) const {
    return b == Buff::RareReward ? buffs::kRareRewardCooldown : buffSeconds(b);
}

// The rare reward's saved end is compared with the clock, so its cool-down goes on while the game
// is closed: an end 90 s ahead gives 90, one already past gives 0. A missing key reads as now,
// which also gives 0.
float FarmModel::savedBuffSeconds(Buff b) const {
    const char* key = k::kBuffTimeKeys[at(b)];
    if (b != Buff::RareReward) return deps_.saves.getFloat(k::kGameSystem, key, 0);
    const engine::DateTime now = deps_.clock.now();
    return static_cast<float>(
        std::clamp(deps_.saves.getDateTime(k::kGameSystem, key, now).secondsSince(now), 0.0,
                   static_cast<double>(buffs::kRareRewardCooldown)));
}

Refusal FarmModel::canStartBuff(Buff b, std::int64_t gemPrice) const {
    if (buffRunning(b)) return Refusal::Running;
    // The gem button asks for more than it takes: with exactly the price it refuses.
    if (gemPrice > 0 && books_.gems <= gemPrice) return Refusal::NoGems;
    return Refusal::None;
}

Outcome FarmModel::startBuff(Buff b, std::int64_t gemPrice) {
    // A negative price becomes free; otherwise the subtraction below would add gems.
    gemPrice = std::max<std::int64_t>(0, gemPrice);
    if (const Refusal r = canStartBuff(b, gemPrice); r != Refusal::None) return refusedBy(r);

    // The length and the payment come from the grant level before this grant raises it.
    const float length = buffLength(b);
    ModelChange ch(books_);
    ch.next.gems = books_.gems - gemPrice;
    switch (b) {
        case Buff::AutoEggInput:
            bumpQuest(ch.next, Quest::AutoEggBuff, 1);
            break;
        case Buff::OutEggSpeedDouble:
            bumpQuest(ch.next, Quest::SunpungtimeBuff, 1);
            bumpLifetime(ch.next, Lifetime::SunpungBuff);
            break;
        case Buff::RareReward:
            // Adds to the copy's gems, from which the price is already taken, so that a paid start
            // keeps both the payment and the reward.
            ch.next.gems = satAdd<std::int64_t>(ch.next.gems, rareRewardAmount());
            bumpLifetime(ch.next, Lifetime::RareReward);
            break;
    }
    int& grant = ch.next.grantLv[at(b)];
    grant = std::max(0, satAdd(grant, 1));
    const engine::DateTime ends = deps_.clock.now().addSeconds(length);
    // Captured by value: the lambda writes the same length and end that this call worked out.
    ch.alsoWrite = [b, length, ends](engine::SaveStore& s) {
        if (b == Buff::RareReward)
            s.setDateTime(k::kGameSystem, k::kBuffTimeKeys[at(b)], ends);
        else
            s.setFloat(k::kGameSystem, k::kBuffTimeKeys[at(b)], length);
    };
    // The clock in buffs_ is set only after the commit, so a failed save leaves the buff neither
    // paid for nor running.
    if (!commit(ch)) return refusedBy(Refusal::SaveFailed);
    buffs_.running[at(b)] = true;
    buffs_.left[at(b)] = length;
    buffs_.saved[at(b)] = length;
    if (b != Buff::RareReward) buffs_.collect[at(b)] = 0;
    ch.changes.what |= Changes::Buffs;
    announce(ch.changes);
    return {};
}

void FarmModel::resumeBuff(Buff b, float seconds) {
    // A clock set back must not stretch the cool-down past its own length; a broken file must
    // not make a buff run for ever.
    const float top = b == Buff::RareReward ? buffs::kRareRewardCooldown : buffs::kMaxResumeSeconds;
    // Written as a negated test so that NaN is turned away too; seconds <= 0 would let it through.
    if (!(seconds > 0)) return;
    if (seconds > top) {
        deps_.log.warning("buffs: " + std::string(k::kBuffTimeKeys[at(b)]) + " resumes with " +
                          std::to_string(top) + " s instead of " + std::to_string(seconds));
        seconds = top;
    }
    buffs_.running[at(b)] = true;
    buffs_.left[at(b)] = seconds;
    buffs_.saved[at(b)] = seconds;
    if (b != Buff::RareReward) buffs_.collect[at(b)] = 0;
    Changes c;
    c.what = Changes::Buffs;
    announce(c);
}

// Only running buffs are written, so the 0 saved for an ended one stays. If the commit fails,
// buffs_.saved keeps its old values and stepBuffs() tries again on its next call.
void FarmModel::stampBuffTimes() {
    if (retired_) return;
    const BuffClock clock = buffs_;
    ModelChange ch(books_);
    ch.alsoWrite = [clock](engine::SaveStore& s) {
        for (Buff b : {Buff::AutoEggInput, Buff::OutEggSpeedDouble})
            if (clock.running[at(b)])
                s.setFloat(k::kGameSystem, k::kBuffTimeKeys[at(b)], clock.left[at(b)]);
    };
    if (commit(ch)) buffs_.saved = clock.left;
}

// After this savedBuffSeconds() reads 0 for the buff, and resumeBuff() starts nothing from 0.
void FarmModel::writeBuffEnd(Buff b) {
    ModelChange ch(books_);
    const engine::DateTime now = deps_.clock.now();
    ch.alsoWrite = [b, now](engine::SaveStore& s) {
        if (b == Buff::RareReward)
            s.setDateTime(k::kGameSystem, k::kBuffTimeKeys[at(b)], now);
        else
            s.setFloat(k::kGameSystem, k::kBuffTimeKeys[at(b)], 0);
    };
    commit(ch);
}

BuffStep FarmModel::stepBuffs(float dt, float realDt, int chickensOnField) {
    BuffStep step;
    const float chickens = static_cast<float>(std::max(0, chickensOnField));
    const struct {
        Buff buff;
        float rate;
    } collecting[] = {{Buff::AutoEggInput, buffs::kAutoCollectRate},
                      {Buff::OutEggSpeedDouble, buffs::kFastLayingCollectRate}};
    Changes ended;
    for (const auto& [b, rate] : collecting) {
        const int i = at(b);
        if (!buffs_.running[i]) continue;
        // Tested before the countdown, so a buff ends one step after its time runs out: with 0.01
        // s left and a dt of 0.016 it still collects in this step, and ends in the next.
        if (buffs_.left[i] <= 0) {
            buffs_.running[i] = false;
            buffs_.left[i] = 0;
            step.ended[i] = true;
            continue;
        }
        float& collect = buffs_.collect[i];
        collect += dt * chickens * rate;
        // Gives at most one egg per buff and step; what lies past 1 is dropped, so 3.4 yields one
        // egg and restarts from 0.
        if (collect > 1) {
            collect = 0;
            ++step.eggsToCollect;
        }
        buffs_.left[i] -= dt;
    }
    // Saved again every few seconds of buff time, so a kill cannot give the time back.
    for (const auto& c : collecting) {
        const int i = at(c.buff);
        if (buffs_.running[i] && buffs_.left[i] > 0 &&
            buffs_.saved[i] - buffs_.left[i] >= buffs::kStampEverySeconds) {
            stampBuffTimes();
            // One stamp covers both egg buffs, so the second needs no look.
            break;
        }
    }
    const int r = at(Buff::RareReward);
    if (buffs_.running[r]) {
        if (buffs_.left[r] <= 0) {
            buffs_.running[r] = false;
            buffs_.left[r] = 0;
            step.ended[r] = true;
        } else {
            buffs_.left[r] -= realDt;
        }
    }
    for (int i = 0; i < kBuffCount; ++i)
        if (step.ended[i]) {
            writeBuffEnd(static_cast<Buff>(i));
            ended.what |= Changes::Buffs;
        }
    announce(ended);
    return step;
}

// Buyers step before the buffs, so stepBuyers() asks fastLaying() before this frame's countdown
// can end the buff.
FrameStep FarmModel::step(float dt, float realDt, const FieldCensus& field) {
    FrameStep out;
    stepBuyers(dt);
    out.gifts = stepGifts(dt, field.boxesOut, field.droneOut);
    stepPlayTime(dt);
    out.buffs = stepBuffs(dt, realDt, field.chickensOnField);
    return out;
}

}  // namespace farm
