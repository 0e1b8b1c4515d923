/*
 * Turns controller and clip files into shared objects and keeps each result by the path text it
 * was asked for, a null included. load() parses the controller's JSON and gives fromJson() a
 * loader that comes back through loadClip(), so controllers naming the same clip path share one
 * clip. A failed read or build ends in a logged error and a null entry, which stays until clear()
 * or, for a controller, add().
 */
#include "engine/anim/AnimatorControllers.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::filesystem::path defaultRoot() {
    // An empty variable counts as unset; the fallback is relative to the working directory.
    if (const char* env = std::getenv("EGGFARM_ASSETS"); env && *env) return env;
    return "assets";
}

}  // namespace

AnimatorControllers::AnimatorControllers(Engine& engine) : engine_(engine), root_(defaultRoot()) {}

AnimatorControllers& AnimatorControllers::get() {
    return Engine::current().service<AnimatorControllers>();
}

void AnimatorControllers::setAssetRoot(std::filesystem::path root) {
    // Setting the same root again keeps the cache. Paths compare as written, so "./assets" differs
    // from "assets" and does clear it.
    if (root == root_) return;
    root_ = std::move(root);
    clear();
}

bool AnimatorControllers::parseJson(std::string_view text, nlohmann::json& out, std::string& why) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, and also a number past a double's range (out_of_range, not a
        // parse_error): either way the file is not read, and the game plays on without it.
        why = std::string("not JSON: ") + e.what();
        return false;
    }
    return true;
}

bool AnimatorControllers::readJson(std::string_view path, nlohmann::json& out,
                                   std::string& why) const {
    const std::filesystem::path file = root_ / std::filesystem::path(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no file " + file.string();
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseJson(text, out, why);
}

AnimatorControllerPtr AnimatorControllers::load(std::string_view path) {
    // A hit may be a remembered null, returned without another read or log line.
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    std::shared_ptr<AnimatorController> made;
    nlohmann::json j;
    std::string why;
    if (readJson(path, j, why)) {
        // The reason handed on is short because loadClip() has already logged the full one.
        auto clipLoader = [this](const std::string& clipPath, std::string* clipWhy) {
            AnimationClipPtr clip = loadClip(clipPath);
            if (!clip && clipWhy) *clipWhy = "clip file \"" + clipPath + "\" not loaded";
            return clip;
        };
        made = AnimatorController::fromJson(j, std::string(path), clipLoader, &why);
    }
    if (!made)
        engine_.log().error("Animator controller '" + std::string(path) + "' not loaded (" + why +
                            "); its animators do nothing");
    controllers_.emplace(std::string(path), made);
    return made;
}

AnimationClipPtr AnimatorControllers::loadClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AnimationClip> made;
    nlohmann::json j;
    std::string why;
    if (readJson(path, j, why)) {
        // The clip's name is its file name without the extensions.
        std::string name = std::filesystem::path(path).filename().string();
        // Cuts at the first dot: "idle.clip.json" becomes "idle"; without a dot, npos keeps the
        // whole name.
        name = name.substr(0, name.find('.'));
        made = AnimationClip::fromJson(j, std::move(name), &why);
    }
    if (!made)
        engine_.log().error("Animation clip '" + std::string(path) + "' not loaded (" + why + ")");
    clips_.emplace(std::string(path), made);
    return made;
}

void AnimatorControllers::add(std::string path, AnimatorControllerPtr controller) {
    // Unlike the emplace in load(), this overwrites an entry, so it also replaces a remembered
    // failure.
    controllers_[std::move(path)] = std::move(controller);
}

void AnimatorControllers::clear() {
    controllers_.clear();
    clips_.clear();
}

}  // namespace engine
