#pragma once
#include <cstdint>

namespace toolkit {

// Sound channel; each can be muted on its own.
enum class SoundType : std::int32_t { EFFECT = 0, BGM = 1 };

}  // namespace toolkit
