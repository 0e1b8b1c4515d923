/*
 * Finds sprite images by name, reads their pixel size from the head of the file without decoding
 * the picture, and shares the resulting Sprite objects through a cache. load looks in the cache,
 * then for an .svg and a .png under the asset directory, and falls back to a shared placeholder,
 * so its callers always get a sprite. The size comes from the PNG header or from the svg tag's
 * attributes. Cache and asset directory are process-wide state, and changing the directory empties
 * the cache.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Sprites are keyed by name and pivot. The cache shares ownership, so a sprite stays alive until
// clearCache even when nobody else holds it. reported remembers names already complained about.
struct Cache {
    std::filesystem::path dir;
    bool dirSet = false;
    std::map<std::pair<std::string, std::pair<float, float>>, SpritePtr> sprites;
    std::set<std::string> reported;
};

Cache& cache() {
    static Cache c;
    return c;
}

void report(const std::string& line) {
    if (Engine* e = Engine::tryCurrent())
        e->log().warning(line);
    else
        std::cerr << line << '\n';
}

// A number with an optional unit; false for relative units (a percentage says nothing of size).
bool parseLength(std::string_view s, float& out) {
    // strtof needs a terminated string, and a string_view into the tag has no terminator, hence
    // the copy.
    std::string str(s);
    char* end = nullptr;
    const float v = std::strtof(str.c_str(), &end);
    if (end == str.c_str()) return false;
    std::string_view unit(end);
    while (!unit.empty() && unit.front() == ' ')
        unit.remove_prefix(1);
    float k = 1;
    if (unit.empty() || unit == "px")
        k = 1;
    else if (unit == "pt")
        k = 96.0f / 72.0f;
    else if (unit == "mm")
        k = 96.0f / 25.4f;
    else if (unit == "cm")
        k = 96.0f / 2.54f;
    else if (unit == "in")
        k = 96.0f;
    else
        return false;
    // Converted to pixels at 96 per inch: 72pt gives 96, as does 25.4mm. out is written even for
    // zero or a negative number, so callers must go by the result.
    out = v * k;
    return out > 0;
}

// The value of attribute `name` inside the tag text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must start a word, or a search for "width" would stop at "stroke-width". A
        // match that fails any test is skipped and the search goes on behind it.
        const bool wordStart = pos == 0 || tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                               tag[pos - 1] == '\t' || tag[pos - 1] == '\r';
        std::size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (wordStart && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ')
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char q = tag[p];
                const std::size_t close = tag.find(q, p + 1);
                if (close == std::string_view::npos) return {};
                return tag.substr(p + 1, close - p - 1);
            }
        }
        pos += name.size();
    }
    return {};
}

}  // namespace

// Leaves size untouched when it fails.
bool parseSvgSize(std::string_view text, Vec2& size) {
    std::size_t start = text.find("<svg");
    if (start == std::string_view::npos) return false;
    const std::size_t end = text.find('>', start);
    if (end == std::string_view::npos) return false;
    const std::string_view tag = text.substr(start + 4, end - start - 4);
    float w = 0, h = 0;
    const bool hasW = parseLength(attribute(tag, "width"), w);
    const bool hasH = parseLength(attribute(tag, "height"), h);
    float vb[4] = {0, 0, 0, 0};
    bool hasViewBox = false;
    if (std::string_view v = attribute(tag, "viewBox"); !v.empty()) {
        std::string s(v);
        for (char& c : s)
            if (c == ',') c = ' ';
        const char* p = s.c_str();
        int n = 0;
        for (; n < 4; ++n) {
            char* e = nullptr;
            vb[n] = std::strtof(p, &e);
            if (e == p) break;
            p = e;
        }
        // Needs all four numbers and positive sides, which also keeps the aspect divisions below
        // from dividing by zero.
        hasViewBox = n == 4 && vb[2] > 0 && vb[3] > 0;
    }
    // An explicit width and height win over the view box. With a view box of 100 by 50, width 200
    // alone gives 200 x 100, and neither side given gives 100 x 50.
    if (hasW && hasH) {
        size = {w, h};
    } else if (hasViewBox) {
        // One given side keeps the view box's aspect.
        if (hasW)
            size = {w, w * vb[3] / vb[2]};
        else if (hasH)
            size = {h * vb[2] / vb[3], h};
        else
            size = {vb[2], vb[3]};
    } else {
        return false;
    }
    return true;
}

namespace {
// A side no picture of the game comes near; past it (or not a number) the size is unusable: the
// renderer's raster sizes and the drawn size in world units follow from it.
bool usableSize(Vec2 size) {
    const auto side = [](float v) { return std::isfinite(v) && v > 0 && v <= kMaxImageSide; };
    return side(size.x) && side(size.y);
}
}  // namespace

// Writes format and size only on success. A PNG whose sides are unusable fails at once and is not
// tried as SVG.
bool imageSizeOf(std::string_view head, ImageFormat& format, Vec2& size) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* u = reinterpret_cast<const unsigned char*>(head.data());
    // The 24 bytes are the signature (8), the chunk length (4), the type IHDR (4), then width and
    // height (4 each), so the reads up to offset 23 stay inside head.
    if (head.size() >= 24 && std::equal(kPng, kPng + 8, u) && head.substr(12, 4) == "IHDR") {
        auto be32 = [&](std::size_t at) {
            // PNG stores numbers with the high byte first: 00 00 01 2C is 1 * 256 + 44 = 300.
            return (std::uint32_t(u[at]) << 24) | (std::uint32_t(u[at + 1]) << 16) |
                   (std::uint32_t(u[at + 2]) << 8) | std::uint32_t(u[at + 3]);
        };
        const Vec2 png{float(be32(16)), float(be32(20))};
        if (!usableSize(png)) return false;
        format = ImageFormat::Png;
        size = png;
        return true;
    }
    // The <svg> tag sits near the top, after any XML prolog and comments.
    Vec2 svg;
    if (!parseSvgSize(head.substr(0, kImageHeadBytes), svg) || !usableSize(svg)) return false;
    format = ImageFormat::Svg;
    size = svg;
    return true;
}

bool readImageSize(const std::filesystem::path& file, ImageFormat& format, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string head(kImageHeadBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // A file shorter than the buffer ends the read early; cutting head to what arrived keeps the
    // zero filling out of the parse.
    head.resize(std::size_t(in.gcount()));
    return imageSizeOf(head, format, size);
}

Sprite::Sprite(std::string name, std::filesystem::path file, ImageFormat format, Vec2 pixelSize,
               Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)),
      file_(std::move(file)),
      format_(format),
      pixelSize_(pixelSize),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

void Sprite::setAssetDir(std::filesystem::path dir) {
    Cache& c = cache();
    c.dir = std::move(dir);
    c.dirSet = !c.dir.empty();
    // Cached sprites and reported names belong to the old directory, so both go. Sprites still
    // held elsewhere stay valid. An empty dir brings back the environment variable or the default.
    clearCache();
}

std::filesystem::path Sprite::assetDir() {
    Cache& c = cache();
    if (c.dirSet) return c.dir;
    if (const char* env = std::getenv("EGGFARM_ASSETS"); env && *env) return env;
    return "assets";
}

void Sprite::clearCache() {
    cache().sprites.clear();
    cache().reported.clear();
}

// One object serves all missing sprites, so its name is "(missing)" and not the one asked for.
SpritePtr Sprite::placeholder() {
    static const SpritePtr p = std::make_shared<Sprite>("(missing)", std::filesystem::path{},
                                                        ImageFormat::None, Vec2{64, 64});
    return p;
}

// Unlike load, this neither caches nor falls back to the placeholder: an unreadable file gives
// null.
SpritePtr Sprite::fromFile(const std::filesystem::path& file, std::string name) {
    ImageFormat f = ImageFormat::None;
    Vec2 size;
    if (!readImageSize(file, f, size)) return nullptr;
    return std::make_shared<Sprite>(name.empty() ? file.stem().string() : std::move(name), file, f,
                                    size);
}

SpritePtr Sprite::load(std::string_view name) {
    return load(name, {0.5f, 0.5f});
}

SpritePtr Sprite::load(std::string_view name, Vec2 pivot) {
    Cache& c = cache();
    // The pivot is part of the key because it is fixed in the Sprite: one name with two pivots
    // gives two objects.
    auto key = std::make_pair(std::string(name), std::make_pair(pivot.x, pivot.y));
    if (auto it = c.sprites.find(key); it != c.sprites.end()) return it->second;

    const std::filesystem::path base = assetDir() / "Sprites" / std::string(name);
    SpritePtr made;
    // The SVG wins when both exist. The extension is appended, not replaced, so a name with a dot
    // in it stays whole.
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        ImageFormat f = ImageFormat::None;
        Vec2 size;
        if (!readImageSize(file, f, size)) {
            if (c.reported.insert(std::string(name)).second)
                report("sprite '" + std::string(name) + "': cannot read the size of " +
                       file.string());
            // An unreadable SVG ends the search even if a PNG lies beside it. The name is in
            // reported by now, so the message below stays silent.
            break;
        }
        made = std::make_shared<Sprite>(std::string(name), file, f, size, pivot);
        break;
    }
    if (!made) {
        if (c.reported.insert(std::string(name)).second)
            report("sprite '" + std::string(name) + "' not found (looked for " + base.string() +
                   ".svg and .png)");
        made = placeholder();
    }
    // Misses are cached as well, so a file added later is not found until clearCache.
    c.sprites.emplace(std::move(key), made);
    return made;
}

}  // namespace engine
