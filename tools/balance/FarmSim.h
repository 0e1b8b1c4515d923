#pragma once
// A farm played without a scene, for the balance simulator: the farm's model with the shipped
// design data (every amount, price, refusal and timer the model owns comes from it) and small
// stand-ins for what the game scene does around the model, each following the game's own rule:
// hens count down their laying timers and lay (held while the egg field is full, ten times as
// fast under the fast-laying buff, the laying animation's length from the game's clips), eggs lie
// on the field until collected, a VIP buyer leaves when its patience runs out, the drone flies
// for its flight's time, boxes lie until opened. Time is injected (the sim's clock), randomness
// seeded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "farm/model/FarmModel.h"

namespace data {
class QuestMenuData;
class TutorialData;
}  // namespace data

namespace engine {
class SaveStore;
}

namespace balance {

// What the scene's animations add to the model's timers, read from the game's assets.
struct FieldTiming {
    float layingSeconds = 1.0f;      // the laying clip: the hen's timer holds while it plays
    float tapLayingSeconds = 0.45f;  // the quick laying clip a tap starts
    float droneFlightSeconds = 14;   // the drone's flight at speed 1
    float droneTakenSpeed = 2.5f;    // and its speed once the gift is taken
};

// The shipped design data the simulated farm is built on.
struct Tables {
    const data::MergeData* chickens = nullptr;
    const data::SkillData* skills = nullptr;
    const data::ResourceData* pictures = nullptr;
    const data::QuestMenuData* quests = nullptr;
    const data::TutorialData* tutorial = nullptr;
    std::string eggStockKey = "Egg";
    FieldTiming timing;
};

// Loads the tables from the assets folder (data::assetDir()); false with *error when one cannot
// be read.
bool loadTables(Tables& out, std::string* error);

// Gold and gems by where they came from, over the whole run.
struct Earnings {
    std::int64_t salesGold = 0;    // buyers, VIP tenfold sales included
    std::int64_t droneGold = 0;    // gold drones
    std::int64_t offlineGold = 0;  // the offline gift
    std::int64_t questGems = 0;
    std::int64_t otherGems = 0;  // levels, collection, drones, the gem reward, the tutorial
    std::int64_t eggsLaid = 0;
};

class FarmSim {
  public:
    struct Hen {
        int level = 1;
        float timer = 0;   // seconds until it lays
        float laying = 0;  // seconds of the laying animation left; 0 when not laying
    };
    struct Drone {
        bool out = false;
        bool taken = false;
        farm::DroneGift gift;
        float left = 0;  // flight seconds at speed 1
    };

    FarmSim(const Tables& tables, std::filesystem::path saveDir, std::uint64_t seed,
            engine::DateTime start);
    ~FarmSim();

    // The app opens: a new model on the saves, as the game scene builds it (load, the first
    // buyer and gift waits, the saved buffs resumed, the saved chickens placed with fresh
    // timers, the offline gift offered unless the tutorial runs).
    void open();
    // The app quits: the buffs' seconds left and the time of leaving stamped; the eggs on the
    // field, the buyers, the drone and the boxes are lost, as in the game.
    void close();
    bool isOpen() const { return model_ != nullptr; }

    // One frame of play (the app open).
    void tick(float dt);
    // Time with the app closed: only the clock moves.
    void passAway(double seconds);

    farm::FarmModel& model() { return *model_; }
    const farm::FarmModel& model() const { return *model_; }
    engine::SaveStore& saves() { return *store_; }
    engine::Random& rng() { return rng_; }
    engine::DateTime now() const { return clock_.now(); }
    const Tables& tables() const { return tables_; }

    // ---- the field
    const std::vector<Hen>& hens() const { return hens_; }
    int eggsOnField() const { return static_cast<int>(eggs_.size()); }
    bool eggFieldFullSeen() const { return eggLockSeen_; }
    void clearEggFieldFullSeen() { eggLockSeen_ = false; }
    const std::vector<farm::DropBoxContent>& boxes() const { return boxes_; }
    const Drone& drone() const { return drone_; }
    bool tutorialRunning() const { return tutorial_; }
    // Brings the hens on the field in line with the chickens on the books (after a purchase, a
    // merge, a box): new ones start with a fresh timer, as the spawner gives them.
    void placeHens();

    // ---- what the player's touches do (each through the model's verbs)
    // Collects every egg on the field (the collect-all button): one booking.
    void collectAll();
    // A tap on a hen that is not laying: she lays at once (the quick animation).
    bool tapHen(std::size_t index);
    farm::SaleOutcome sell(const farm::BuyerPtr& buyer, bool tenfold);
    bool takeDrone(bool afterVideo);
    // Opens the boxes the field has room for; a rare box gives its rare chicken after a video.
    void openBoxes(bool afterVideo);
    // The auto-merge button: the lowest level with a pair merges. False when none can.
    bool autoMerge();
    bool takeOfflineGift(bool doubled);
    farm::Outcome claimQuestTier(farm::Quest q, std::int64_t target, std::int64_t gems);
    // One egg swiped to the basket (the oldest on the field); false when none lies there.
    bool collectOne();
    // Spills the tutorial's gift eggs on the field.
    void spillEggs(int count, std::int32_t worth);
    void setTutorialRunning(bool on);

    // Gems the player was paid outside the sim's own touches (the gem reward).
    void noteGems(std::int64_t gems) { earnings_.otherGems += gems; }
    const Earnings& earnings() const { return earnings_; }
    double playSeconds() const { return playSeconds_; }

  private:
    float freshTimer(int level) const;
    std::int32_t eggWorthOf(int level) const;
    void followVips(float dt);

    Tables tables_;
    std::filesystem::path dir_;
    engine::Log log_;
    engine::Random rng_;
    engine::Clock clock_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<farm::FarmModel> model_;

    std::vector<Hen> hens_;
    std::vector<std::int32_t> eggs_;  // worth of each egg on the field
    std::vector<farm::DropBoxContent> boxes_;
    Drone drone_;
    struct VipWait {
        farm::BuyerPtr buyer;
        float left = 0;
    };
    std::vector<VipWait> vips_;
    bool tutorial_ = false;
    bool eggLockSeen_ = false;
    double playSeconds_ = 0;
    Earnings earnings_;
};

}  // namespace balance
