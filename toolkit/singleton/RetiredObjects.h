#pragma once
// Where plain singletons go when they are reset (the pools, at the end of the game scene). The
// reset may come from code still running inside the old object, so it stays readable until the
// next frame begins, and is freed then (or when the engine ends, whichever comes first). With no
// engine running it waits for the next one.
#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace toolkit {

class RetiredObjects {
  public:
    static void keep(std::shared_ptr<void> object);
    // How many wait to be freed in the current engine (0 without one).
    static std::size_t waiting();

    // The engine service: frees what it keeps at the start of every frame.
    explicit RetiredObjects(engine::Engine& engine);

  private:
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace toolkit
