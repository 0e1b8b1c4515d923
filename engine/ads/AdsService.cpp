/*
 * Runs the ad provider once per frame in the Input phase and then calls the work queued through
 * post(), so events the provider raises during its update reach listeners in that same frame.
 */
#include "engine/ads/AdsService.h"

#include "engine/ads/LocalAdsProvider.h"
#include "engine/core/Engine.h"

namespace engine {

AdsService::AdsService(Engine& engine) : provider_(std::make_unique<LocalAdsProvider>()) {
    engine.addHook(FramePhase::Input, [this, &engine] { frame(engine.time().unscaledDeltaTime); });
}

AdsService::~AdsService() = default;

AdsService& AdsService::get() {
    return Engine::current().service<AdsService>();
}

void AdsService::setProvider(std::unique_ptr<AdsProvider> provider) {
    provider_ = provider ? std::move(provider) : std::make_unique<LocalAdsProvider>();
}

LocalAdsProvider* AdsService::local() {
    return dynamic_cast<LocalAdsProvider*>(provider_.get());
}

void AdsService::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

void AdsService::frame(float unscaledDt) {
    provider_->update(unscaledDt);
    std::vector<std::function<void()>> now;
    {
        // The swap empties the queue under the lock, but the calls run after it is released, since
        // they may post again themselves.
        std::lock_guard<std::mutex> lock(mutex_);
        now.swap(queue_);
    }
    for (auto& fn : now)
        fn();
}

}  // namespace engine
