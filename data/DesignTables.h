#pragma once
// The design tables the farm is built on, held per engine: the shipped ones, unless whoever made
// the engine (a test) hands tables of its own before the game scene wakes.
namespace engine {
class Engine;
}

namespace data {

class MergeData;
class SkillData;

struct DesignTables {
    explicit DesignTables(engine::Engine&) {}

    const MergeData* chickens = nullptr;  // null: the shipped chicken table
    const SkillData* skills = nullptr;    // null: the shipped upgrade table

    // The table in use: the one handed over, else the shipped one (null if it cannot be read).
    const MergeData* chickenTable() const;
    const SkillData* skillTable() const;
};

// The current engine's tables.
DesignTables& designTables();

}  // namespace data
