#pragma once
// The controller and clip cache, an engine service: files by path under the asset root
// ("Anim/chicken.controller.json"), each read once per engine. A file that gave nothing is
// remembered too, so its error is logged once, not once per chicken.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Engine;

class AnimatorControllers {
  public:
    explicit AnimatorControllers(Engine& engine);
    static AnimatorControllers& get();  // of the current engine

    // The folder paths are under. Defaults to $EGGFARM_ASSETS, else ./assets. Changing it
    // empties the cache (the same path now names another file).
    void setAssetRoot(std::filesystem::path root);
    const std::filesystem::path& assetRoot() const { return root_; }

    // Null after logging an error when the file is missing or not a usable controller.
    AnimatorControllerPtr load(std::string_view path);
    // A clip file; a controller's states reach these by a clip name ending in ".json".
    AnimationClipPtr loadClip(std::string_view path);

    // The text of a controller or clip file as JSON: false, with the reason, when it is not (bad
    // syntax, or a number too large for a double).
    static bool parseJson(std::string_view text, nlohmann::json& out, std::string& why);

    // Puts a controller made in code under a path (tests, tools).
    void add(std::string path, AnimatorControllerPtr controller);
    // Forgets everything; animators keep the controllers they hold.
    void clear();

  private:
    Engine& engine_;
    std::filesystem::path root_;
    std::map<std::string, AnimatorControllerPtr, std::less<>> controllers_;
    std::map<std::string, AnimationClipPtr, std::less<>> clips_;
    // Reads a JSON file; false with the reason when it is missing or not JSON.
    bool readJson(std::string_view path, nlohmann::json& out, std::string& why) const;
};

}  // namespace engine
