/*
 * Picks the table a caller reads: one handed to the current engine's DesignTables wins, otherwise
 * the process-wide load supplies it.
 */
#include "data/DesignTables.h"

#include "data/Tables.h"
#include "engine/core/Engine.h"

namespace data {

const MergeData* DesignTables::chickenTable() const {
    return chickens ? chickens : MergeData::load();
}

const SkillData* DesignTables::skillTable() const {
    return skills ? skills : SkillData::load();
}

DesignTables& designTables() {
    return engine::Engine::current().service<DesignTables>();
}

}  // namespace data
