#pragma once
// The chicken spawner's inside, for tests: the log of what it was asked to place (read where no
// chicken actor could be made), its spawn area and its developer grant. The game itself only
// asks it for chickens; these stay private to it and are opened here alone.
#include <vector>

#include "engine/core/Math.h"
#include "farm/spawner/MergeDataManager.h"

namespace farm {

class SpawnerTestAccess {
  public:
    explicit SpawnerTestAccess(MergeDataManager& spawner) : s_(spawner) {}

    const std::vector<MergeDataManager::SpawnRequest>& spawnRequests() const {
        return s_.spawnRequests_;
    }
    engine::Vec3 spawnPoint() const { return s_.createSpawnPoint(); }
    void allChicken() { s_.allChicken(); }

  private:
    MergeDataManager& s_;
};

}  // namespace farm

// inside(spawner()).spawnRequests(): what the spawner was asked for.
inline farm::SpawnerTestAccess inside(farm::MergeDataManager& spawner) {
    return farm::SpawnerTestAccess(spawner);
}
