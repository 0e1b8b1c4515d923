#pragma once
// What the rewarded-ad bridge reaches above the toolkit: the toast popup and the farm
// controller's music. Whoever owns the far end sets the hook at its set-up and clears it when
// it goes away; an unset toast is written to the debug log instead.
#include <functional>
#include <string>

namespace engine {
class AudioSource;
}

namespace toolkit {

struct AdsHooks {
    static inline std::function<void(const std::string&)> toast;
    // The music to pause while a video plays (null: none right now).
    static inline std::function<engine::AudioSource*()> musicSource;

    static void clearAll() {
        toast = nullptr;
        musicSource = nullptr;
    }
};

}  // namespace toolkit
