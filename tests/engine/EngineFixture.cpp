/*
 * Runs each test against its own engine and save folder, and records component callbacks as
 * journal lines. An engine callback on a Probe goes through note(), which writes the line first
 * and then runs the action set for that event, if there is one. Tests compare the journal through
 * its query methods, or with take(), which also empties it.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

namespace enginetest {

std::vector<std::string> Journal::take() {
    return std::exchange(lines, {});
}

int Journal::count(std::string_view line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> Journal::startingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (std::string_view(l).substr(0, prefix.size()) == prefix) out.push_back(l);
    return out;
}

int Journal::indexOf(std::string_view line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

void Probe::note(const std::string& event) {
    journal_.add(tag_ + "." + event);
    if (auto it = actions_.find(event); it != actions_.end()) {
        Action action = it->second;  // the action may replace itself
        action(*this);
    }
}

EngineTest::EngineTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have '/' in their names, which would otherwise split the folder name
    // into nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    saveDir = std::filesystem::temp_directory_path() /
              ("eggfarm-engine-" + std::to_string(::getpid()) + "-" + name);
    engine::EngineOptions options;
    options.saveDir = saveDir;
    engine = std::make_unique<engine::Engine>(options);
}

EngineTest::~EngineTest() {
    // The engine goes first, so its teardown still finds the save folder. The error_code overload
    // below keeps a failed removal from throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}

std::vector<std::string> lines(std::initializer_list<std::string_view> tags,
                               std::string_view event) {
    std::vector<std::string> out;
    for (auto tag : tags)
        out.push_back(std::string(tag) + "." + std::string(event));
    return out;
}

}  // namespace enginetest
