// Writes a long-played farm into a save folder: both fields at their top upgrade (100 eggs,
// 45 chickens), five chickens of each of the first nine kinds, plenty of gold and the tutorial
// played long ago (else the game starts it on a wiped save). For
// scripts/same-play and for looking at a full field by hand:
//   eggfarm_full_save DIR && eggfarm --save-dir DIR
#include <cstdio>
#include <string>

#include "engine/save/SaveStore.h"
#include "farm/model/FarmModel.h"
#include "farm/model/SaveFiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: eggfarm_full_save SAVE_DIR\n");
        return 2;
    }
    engine::SaveStore s{std::filesystem::path(argv[1])};
    namespace lv = farm::savefiles::SkillUpgradeLv;
    s.setInt(lv::file, lv::MaxEggFieldLvPassive, 9);
    s.setInt(lv::file, lv::MaxChickenFieldLvPassive, 40);
    for (int k = 1; k <= 9; ++k)
        s.setInt("ChickenSave", "Chicken0" + std::to_string(k), 5);
    s.setLong("Cost", "CostGold", 100000000);
    if (!farm::FarmModel::skipTutorial(s)) {
        std::fprintf(stderr, "eggfarm_full_save: the save in %s could not be written\n", argv[1]);
        return 1;
    }
    s.flush();
    return 0;
}
