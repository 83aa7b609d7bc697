/*
 * Holds pictures as RGBA bytes and answers what renderers ask of them. Load looks a path and
 * filter up among the living textures and otherwise hands the resource's bytes to FromPng, which
 * checks the header, decodes and constructs. Code here reads the bytes through Pixels(), which
 * first runs a deferred maker if there is one. Answers found by scanning pixels are kept in
 * mutable members, while changes are numbered so that a renderer's copy can catch up region by
 * region.
 */
#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngHeader.h"
#include "engine/render/TextureAtlas.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <utility>

namespace engine {

namespace {
// Changes a texture remembers for renderer copies that fell behind; past that they take it whole.
constexpr std::size_t kKeptChanges = 64;

// Loaded textures by path and filter, held weakly: the holders count the references.
std::map<std::pair<std::string, FilterMode>, std::weak_ptr<Texture>>& Loaded() {
    static std::map<std::pair<std::string, FilterMode>, std::weak_ptr<Texture>> loaded;
    return loaded;
}
} // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba, FilterMode filter)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), filter_(filter) {
    // A short buffer is padded with zeros and a long one cut, so indexing by width and height
    // stays inside it.
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

Texture::Texture(std::string name, int width, int height, std::function<std::vector<std::uint8_t>()> make,
                 FilterMode filter)
    : name_(std::move(name)), width_(width), height_(height), make_(std::move(make)), pixelsMade_(false),
      filter_(filter) {}

void Texture::MakePixels() const {
    // Readers arriving together wait here for the one that runs the maker; if it throws, the flag
    // stays unset and the next reader tries again.
    std::call_once(makeOnce_, [this] {
        rgba_ = make_();
        rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
        // Frees whatever the maker captured, which is not needed again.
        make_ = nullptr;
        // Pairs with the acquire load in Pixels(): a reader that sees true also sees the finished
        // bytes. It must therefore come last.
        pixelsMade_.store(true, std::memory_order_release);
    });
}

Texture::~Texture() {
    // Expired before it is counted, so that whoever sees the count sees the picture gone.
    life_.reset();
    gone_.fetch_add(1, std::memory_order_release);
    // The members are still alive here, so page_ keeps the page in existence while the place is
    // given back.
    if (page_) {
        page_->Release(pageX_, pageY_, width_, height_);
    }
}

std::weak_ptr<const void> Texture::Life() const {
    if (!life_) {
        // The char is never read; only its reference count matters, telling holders of the weak
        // pointer when the picture goes.
        life_ = std::make_shared<const char>();
    }
    return life_;
}

bool Texture::IsOpaque() const {
    if (opaque_ < 0) {
        opaque_ = 1;
        const std::vector<std::uint8_t>& rgba = Pixels();
        // Starts at the first alpha byte and steps a pixel at a time. A picture without pixels
        // counts as opaque.
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            if (rgba[i] != 255) {
                opaque_ = 0;
                break;
            }
        }
    }
    return opaque_ == 1;
}

bool Texture::IsSolid(std::uint32_t& rgba) const {
    const std::vector<std::uint8_t>& pixels = Pixels();
    if (pixels.empty()) {
        return false;
    }
    // Written even when the answer turns out false. The bytes are copied in memory order, so the
    // number's value depends on the machine, unlike PixelAt's.
    std::memcpy(&rgba, pixels.data(), 4);
    if (solid_ < 0) {
        solid_ = 1;
        for (std::size_t i = 4; i < pixels.size(); i += 4) {
            if (std::memcmp(pixels.data() + i, pixels.data(), 4) != 0) {
                solid_ = 0;
                break;
            }
        }
    }
    return solid_ == 1;
}

const std::vector<Texture::RowBand>& Texture::RowBands() const {
    if (!bands_.empty() || height_ <= 0) {
        return bands_;
    }
    // Runs this short are not worth a draw of their own.
    constexpr int kShortestClear = 4;
    constexpr int kShortestOpaque = 16;
    std::vector<RowBand> runs;
    const std::uint8_t* pixels = Pixels().data();
    for (int y = 0; y < height_; ++y) {
        // The alpha bytes of the row ORed and ANDed together, four pixels' bytes at a time.
        std::uint32_t ored = 0;
        std::uint32_t anded = 0xFFFFFFFFu;
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            // One nonzero alpha shows in the OR, and one below 255 shows in the AND. Alphas 0 and
            // 255 give 255 and 0: something shows but not all is opaque, so the row is mixed.
            ored |= pixel;
            anded &= pixel;
        }
        // Alpha is the fourth byte of each pixel.
        constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;
        const bool any = ((ored >> kAlphaShift) & 0xFFu) != 0;
        const bool all = ((anded >> kAlphaShift) & 0xFFu) == 255;
        const RowKind kind = !any ? RowKind::Clear : (all ? RowKind::Opaque : RowKind::Mixed);
        if (!runs.empty() && runs.back().kind == kind) {
            ++runs.back().height;
        } else {
            runs.push_back({y, 1, kind});
        }
    }
    // Short runs become mixed and then join mixed neighbours. Runs of 3 clear, 5 mixed, 10 opaque
    // and 40 clear rows end as 18 mixed and 40 clear.
    for (RowBand& run : runs) {
        if ((run.kind == RowKind::Clear && run.height < kShortestClear) ||
            (run.kind == RowKind::Opaque && run.height < kShortestOpaque)) {
            run.kind = RowKind::Mixed;
        }
        if (!bands_.empty() && bands_.back().kind == run.kind) {
            bands_.back().height += run.height;
        } else {
            bands_.push_back(run);
        }
    }
    return bands_;
}

const Texture& Texture::DrawSource(int& x, int& y) const {
    // A picture whose filter was changed after packing no longer matches its page's.
    if (page_ && page_->Filter() == filter_) {
        x = pageX_;
        y = pageY_;
        return *page_;
    }
    x = 0;
    y = 0;
    return *this;
}

void Texture::MarkChanged(int x, int y, int width, int height) {
    solid_ = -1;
    ++version_;
    // Each change raises the version by one, so the kept entries have no gaps in their numbers;
    // ChangesSince relies on that.
    changes_.emplace_back(version_, PixelRegion{x, y, width, height});
    if (changes_.size() > kKeptChanges) {
        changes_.erase(changes_.begin());
    }
}

bool Texture::ChangesSince(std::uint64_t version, std::vector<PixelRegion>& out) const {
    if (version == version_) {
        return true;
    }
    // The oldest kept change must be no later than the one right after the caller's version. After
    // 70 changes, 7 to 70 are kept: version 6 can still catch up, version 5 cannot.
    if (changes_.empty() || changes_.front().first > version + 1) {
        return false;
    }
    for (const auto& [at, region] : changes_) {
        if (at > version) {
            out.push_back(region);
        }
    }
    return true;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const std::uint8_t* p = Pixels().data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    // Red ends in the highest byte on any machine: opaque red is 0xFF0000FF. Outside the picture
    // the result is 0, the same as a clear black pixel.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, FilterMode filter,
                                          const std::string& name) {
    std::string reason;
    const auto header = PngHeader::Read(bytes, &reason);
    if (!header) {
        Log::Error("[Texture] - '" + name + "' is not a usable PNG: " + reason);
        return nullptr;
    }
    auto pixels = PngDecoder::DecodeRgba(bytes, header->width, header->height, &reason);
    if (!pixels) {
        Log::Error("[Texture] - '" + name + "' could not be decoded: " + reason);
        return nullptr;
    }
    return std::make_shared<Texture>(name, static_cast<int>(header->width), static_cast<int>(header->height),
                                     std::move(*pixels), filter);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, FilterMode filter) {
    auto& loaded = Loaded();
    const auto key = std::make_pair(path, filter);
    if (auto it = loaded.find(key); it != loaded.end()) {
        // Locking checks and takes a reference in one step, so the texture cannot go between the
        // two.
        if (auto texture = it->second.lock()) {
            return texture;
        }
        loaded.erase(it);
    }
    const auto bytes = Resources::Bytes(path, {".png"});
    if (!bytes) {
        return nullptr;
    }
    auto texture = FromPng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, filter, path);
    if (texture) {
        // Forgotten paths are dropped as they are met, so the index stays as small as what is alive.
        std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
        // Stored weakly, so the index keeps nothing alive. A failed decode is not recorded, and
        // the next Load tries again.
        loaded[key] = texture;
    }
    return texture;
}

} // namespace engine
