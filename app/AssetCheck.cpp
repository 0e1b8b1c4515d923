/*
 * Looks for the folders first, then loads four tables from Data, and stops at the first problem,
 * so the message names one fault even when there are several.
 */
#include "app/AssetCheck.h"

#include "data/Tables.h"

namespace app {

std::string checkAssets(const std::filesystem::path& dir) {
    // With an error code passed in, is_directory returns false instead of throwing, so an
    // unreadable path is reported as a missing folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return "no folder " + dir.string();
    for (const char* sub : {"Data", "Sprites", "Sound", "Anim"})
        if (!std::filesystem::is_directory(dir / sub, ec))
            return "no " + std::string(sub) + " folder in " + dir.string();

    const std::filesystem::path data = dir / "Data";
    std::string error;
    // Captures error by reference, so call it only after the load it reports on.
    auto failed = [&](const char* file) { return (data / file).string() + ": " + error; };
    const auto eggs = data::TycoonData::loadFile(data / data::TycoonData::fileName, &error);
    if (!eggs) return failed(data::TycoonData::fileName);
    // Takes the table loaded above, so that one must come first.
    if (!data::MergeData::loadFile(data / data::MergeData::fileName, *eggs, &error))
        return failed(data::MergeData::fileName);
    if (!data::ResourceData::loadFile(data / data::ResourceData::fileName, &error))
        return failed(data::ResourceData::fileName);
    if (!data::SkillData::loadFile(data / data::SkillData::fileName, &error))
        return failed(data::SkillData::fileName);
    return {};
}

}  // namespace app
