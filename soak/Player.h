#pragma once
// The soak player: a bot that plays the real game scene through the script driver (presses,
// taps and drags on the screen, as a player's finger), choosing its next action from what the
// screen offers, and checks the books after every action (soak/Books.h) and the memory.
#include <cstdint>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/core/Random.h"
#include "soak/Books.h"

namespace engine {
class Engine;
}

namespace soak {

struct ActionCount {
    long long tried = 0;  // the bot set out to do it
    long long done = 0;   // the game booked it (a refusal, a full field: not done)
};

struct Report {
    double gameSeconds = 0;
    double wallSeconds = 0;
    long long actions = 0;
    long long checks = 0;  // every invariant, after every action
    std::map<std::string, ActionCount> byAction;
    std::vector<std::string> broken;  // the first broken invariants, with the action before
    long long brokenCount = 0;
    std::vector<std::int64_t> peakKiB;  // resident memory, the peak of each game hour
    std::int64_t goldEarned = 0, goldSpent = 0, gemsEarned = 0, gemsSpent = 0;
};

class Player {
  public:
    Player(engine::Engine& engine, std::uint64_t seed);
    // Plays until the game clock has run `seconds`; a line to `progress` every game hour.
    Report play(double seconds, std::ostream& progress);

  private:
    class Host : public app::script::FrameHost {
      public:
        explicit Host(engine::Engine& e) : engine_(e) {}
        bool frame() override;
        bool requestScreenshot(const std::filesystem::path&, std::string& why) override {
            why = "the soak takes no pictures";
            return false;
        }
        long long frames = 0;

      private:
        engine::Engine& engine_;
    };

    double gameSeconds() const { return host_.frames / 60.0; }
    bool run(const app::script::Command& c);
    bool press(const std::string& name);
    bool pressable(const std::string& name);
    void wait(double seconds);
    void tap(engine::Vec2 at);
    void closePopups(Booking& b);
    void watchVideo();

    // The actions; each answers what the game should have booked if it went through, and
    // whether it did.
    bool buyChicken(Booking& b);
    bool mergeByDrag(Booking& b);
    bool autoMerge(Booking& b);
    bool dragChicken(Booking& b);
    bool tapChicken(Booking& b);
    bool collectAll(Booking& b);
    bool sell(Booking& b);
    bool takeBuff(Booking& b);
    bool catchDrone(Booking& b);
    bool takeDroneGift(Booking& b, bool video);
    bool openBox(Booking& b);
    bool buyUpgrade(Booking& b);
    bool buyOdds(Booking& b);
    bool claimQuest(Booking& b);
    bool claimCollection(Booking& b);

    // The checks the scene answers for: pools and the field.
    std::vector<std::string> checkField();
    bool fieldSettled();
    std::string census();

    engine::Engine& engine_;
    Host host_;
    std::ostringstream discard_;  // what `state` and `dump` would print: the soak reads the game
    app::script::ScriptRunner runner_;
    engine::Random rng_;
    Ledger ledger_;
};

}  // namespace soak
