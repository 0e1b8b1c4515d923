#pragma once
// An image the game draws: loaded once by name from the assets and shared. The engine only reads
// its size; the backend makes the texture when it first draws it (an SVG is rasterised at the size
// it is drawn, so it stays sharp at any window size).
//
// Names are paths under <asset dir>/Sprites without the extension: "Chicken/ck01_body" is
// Sprites/Chicken/ck01_body.svg, else .png.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

enum class ImageFormat { Svg, Png, None };

class Sprite {
  public:
    // The cached sprite of that name. A missing or unreadable file logs one line and answers the
    // placeholder (never null), which draws as a pink square so the gap shows.
    static SpritePtr load(std::string_view name);
    // A sprite with its own pivot (0..1 of its size from the bottom-left), cached apart.
    static SpritePtr load(std::string_view name, Vec2 pivot);
    // A sprite read from any file (tests, tools); not cached.
    static SpritePtr fromFile(const std::filesystem::path& file, std::string name = {});
    static SpritePtr placeholder();

    // The folder holding Sprites/. Defaults to $EGGFARM_ASSETS, else ./assets. Changing it empties
    // the cache.
    static void setAssetDir(std::filesystem::path dir);
    static std::filesystem::path assetDir();
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    ImageFormat format() const { return format_; }
    bool isPlaceholder() const { return format_ == ImageFormat::None; }

    Vec2 pixelSize() const { return pixelSize_; }
    Vec2 pivot() const { return pivot_; }  // 0..1 of the size, from the bottom-left
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 worldSize() const { return pixelSize_ * (1.0f / pixelsPerUnit_); }

    Sprite(std::string name, std::filesystem::path file, ImageFormat format, Vec2 pixelSize,
           Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  private:
    std::string name_;
    std::filesystem::path file_;
    ImageFormat format_;
    Vec2 pixelSize_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

// Pixel size of an image file without decoding it: SVG width/height (or viewBox), PNG header.
// False when the file is not one of those or has no size.
bool readImageSize(const std::filesystem::path& file, ImageFormat& format, Vec2& size);
// The same for the first bytes of a file (only the first kImageHeadBytes are looked at). A side
// that is not a number, 0 or less, or longer than kMaxImageSide gives no size.
inline constexpr std::size_t kImageHeadBytes = 8192;
inline constexpr float kMaxImageSide = 16384;
bool imageSizeOf(std::string_view head, ImageFormat& format, Vec2& size);
bool parseSvgSize(std::string_view svgText, Vec2& size);

}  // namespace engine
