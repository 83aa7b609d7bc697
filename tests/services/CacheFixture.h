// A content folder of real PNG files written by the test, indexed as the only resource root, and a cache
// emptied before and after each test. Frame n of a sequence is n pixels wide, so a list shows its numbers.
#pragma once

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "services/cache/VelkCache.h"
#include "services/cache/VelkCacheContext.h"
#include "services/util/ServiceHooks.h"
#include "tests/engine/storage/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace cachetest {

using Rgba = std::uint32_t; // 0xRRGGBBAA

inline void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A complete RGBA8 PNG file; `pixel(x, y)` gives each colour, y counted from the top row.
inline std::string PngBytes(int width, int height, const std::function<Rgba(int, int)>& pixel) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            PutBigEndian(raw, pixel(x, y));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

// A silent 16-bit mono 8 kHz WAV file of the given length.
inline std::string WavBytes(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000 + 0.5);
    std::string wav;
    const auto le = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    wav += "RIFF";
    le(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    le(16, 4);
    le(1, 2); // PCM
    le(1, 2); // mono
    le(8000, 4);
    le(16000, 4);
    le(2, 2);
    le(16, 2);
    wav += "data";
    le(samples * 2, 4);
    wav += std::string(samples * 2, '\0');
    return wav;
}

class CacheFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EmptyCache();
        VelkCache::compressTextures = false; // as the start-up settings leave it
        Index();
    }

    void TearDown() override {
        EmptyCache();
        VelkCache::compressTextures = true;
        VelkCacheContext::playerBodyName = savedBodyName_;
        VelkCacheContext::lowMemoryMode = savedLowMemory_;
        VelkCacheContext::isHDAnimation = savedHDAnimation_;
        VelkCacheContext::refreshDeveloperOverlay = savedOverlay_;
        ServiceHooks::desktopEdition = savedDesktop_;
    }
    // Indexing the content pack takes a while, so it comes back once the suite is done.
    static void TearDownTestSuite() { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }

    // Writes a file under the content folder; call Index() afterwards so the resources see it.
    void WriteFile(const std::string& path, const std::string& bytes) {
        const std::filesystem::path file = folder_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void WritePicture(const std::string& path, int width, int height, Rgba color = 0x3050E0FF) {
        WriteFile(path + ".png", PngBytes(width, height, [color](int, int) { return color; }));
    }
    // Frames 1 to `count` of a sequence: `prefix` + n, frame n being n pixels wide.
    void WriteFrames(const std::string& prefix, int count, int from = 1) {
        for (int n = from; n <= count; ++n) {
            WritePicture(prefix + std::to_string(n), n, 2);
        }
    }
    void Index() { engine::Resources::SetRoots({folder_.path()}); }
    void RemoveFile(const std::string& path) { std::filesystem::remove(folder_.path() / path); }

    // The frame numbers of a list written by WriteFrames.
    static std::vector<int> Numbers(const VelkCache::SpriteList& list) {
        std::vector<int> numbers;
        for (const auto& sprite : list) {
            numbers.push_back(sprite->GetTexture()->Width());
        }
        return numbers;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> numbers;
        for (int n = from; n <= to; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }

    static void EmptyCache() {
        VelkCache::ClearAll();
        VelkCache::characters.clear();
        VelkCache::cachedPlayer = nullptr;
        VelkCache::permanentPartialFrameAnimationFrames.clear();
    }

    TempFolder folder_;

private:
    std::function<std::string()> savedBodyName_ = VelkCacheContext::playerBodyName;
    std::function<bool()> savedLowMemory_ = VelkCacheContext::lowMemoryMode;
    std::function<bool(const std::string&)> savedHDAnimation_ = VelkCacheContext::isHDAnimation;
    std::function<void()> savedOverlay_ = VelkCacheContext::refreshDeveloperOverlay;
    std::function<bool()> savedDesktop_ = ServiceHooks::desktopEdition;
};

} // namespace cachetest
