#pragma once
// The engine's advertising: the provider in use (the local stand-in until a device SDK is
// installed) and the hand-over of its events to the game thread. SDKs answer on threads of their
// own; whatever they post here runs in the Input phase of the next frame, so listeners may touch
// widgets and sounds directly.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ads/AdsProvider.h"

namespace engine {

class Engine;
class LocalAdsProvider;

class AdsService {
  public:
    explicit AdsService(Engine& engine);
    ~AdsService();
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;
    static AdsService& get();  // of the current engine

    AdsProvider& provider() { return *provider_; }
    // Null puts a fresh local provider back.
    void setProvider(std::unique_ptr<AdsProvider> provider);
    // The provider when it is the local stand-in, else null.
    LocalAdsProvider* local();

    // Runs fn on the game thread in the next frame. Safe from any thread. Work posted while the
    // queue runs waits for the frame after.
    void post(std::function<void()> fn);

  private:
    void frame(float unscaledDt);

    std::unique_ptr<AdsProvider> provider_;
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
