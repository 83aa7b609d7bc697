// The large pictures of the maps ahead, decoded on the worker threads while the player is on the map before:
// entering shows the very picture a decode in the load would have made, and going back and forth decodes
// nothing again.
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetSprite.h"
#include "services/cache/ByteSprites.h"
#include "services/cache/SpriteDecoder.h"
#include "services/cache/VelkCache.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

using SpriteRef = std::shared_ptr<engine::Sprite>;

SpriteRef ShownUnderPicture() {
    const VelkMap& map = *VelkMap::instance;
    return map.superBottomSprite ? map.superBottomSprite->sprite() : nullptr;
}

SpriteRef CachedPicture(const std::string& name) {
    const auto found = VelkCache::pictures.find(name);
    return found == VelkCache::pictures.end() ? nullptr : found->second;
}

// A decode of the under-picture as the load makes it when nothing was decoded ahead.
SpriteRef ColdUnderPicture(const std::string& name) {
    const auto bytes = engine::Resources::ReadUncached("Velk/PROJECT/resources/pictures/" + name);
    return bytes ? ByteSprites::SpriteFromBytes(SpriteDecoder::View(*bytes), {0.5f, 0.5f}) : nullptr;
}

void ExpectSamePicture(const SpriteRef& shown, const SpriteRef& cold) {
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(cold, nullptr);
    EXPECT_EQ(shown->Size(), cold->Size());
    EXPECT_EQ(shown->Pivot(), cold->Pivot());
    EXPECT_EQ(shown->GetTexture()->Name(), cold->GetTexture()->Name());
    EXPECT_EQ(shown->GetTexture()->Filter(), cold->GetTexture()->Filter());
    EXPECT_TRUE(shown->GetTexture()->Pixels() == cold->GetTexture()->Pixels()) << "the pixels differ";
}

} // namespace

class NextMapPicturesTest : public MapWorld {
protected:
    // From map 3, which leads to neither, into `before` and after `frames` frames there on into `destination`.
    void EnterThrough(int before, int destination, int frames) {
        map().TransferToMap(3, 1, 1, "DOWN");
        RunFrames(1);
        map().TransferToMap(before, 1, 1, "DOWN");
        RunFrames(frames);
        map().TransferToMap(destination, 1, 1, "DOWN");
        RunFrames(1);
    }
};

TEST_F(NextMapPicturesTest, PicturesDecodedAheadAreThoseADecodeInTheLoadMakes) {
    StartOn(3, 1, 1);
    // An entry in the very frame after the one before waits for the decode under way, its bands shared by
    // the workers while the load runs batches of its own.
    struct Entry {
        int before;
        int destination;
        int frames;
        std::function<SpriteRef()> shown;
        std::function<SpriteRef()> cold;
    };
    const Entry entries[] = {
        {22, 176, 2, ShownUnderPicture, [] { return ColdUnderPicture("IceBridgeBG"); }},
        {22, 176, 0, ShownUnderPicture, [] { return ColdUnderPicture("IceBridgeBG"); }},
        {22, 226, 2, ShownUnderPicture, [] { return ColdUnderPicture("TowerBG"); }},
        {22, 226, 0, ShownUnderPicture, [] { return ColdUnderPicture("TowerBG"); }},
        {233, 228, 2, [] { return CachedPicture("FinalBattle/BG"); },
         [] { return VelkCache::ReadPictureSprite("FinalBattle/BG"); }},
        {233, 228, 2, [] { return CachedPicture("FinalBattle/MOUNTAINS"); },
         [] { return VelkCache::ReadPictureSprite("FinalBattle/MOUNTAINS"); }},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE("map " + std::to_string(entry.destination) + " from " + std::to_string(entry.before) + " after " +
                     std::to_string(entry.frames) + " frames");
        EnterThrough(entry.before, entry.destination, entry.frames);
        ASSERT_EQ(map().mapID, entry.destination);
        ExpectSamePicture(entry.shown(), entry.cold());
    }
}

TEST_F(NextMapPicturesTest, GoingBackAndForthDecodesNothingAgain) {
    StartOn(3, 1, 1);
    struct Trip {
        const char* name;
        std::vector<int> maps;
        std::function<SpriteRef()> shown;
    };
    const Trip trips[] = {
        {"the bridge and back", {22, 176, 22, 176}, ShownUnderPicture},
        {"the final battle again", {233, 228, 228}, [] { return CachedPicture("FinalBattle/BG"); }},
        {"the fog marsh again", {68, 68}, [] { return CachedPicture("FOG"); }},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.name);
        SpriteRef first;
        for (const int id : trip.maps) {
            map().TransferToMap(id, 1, 1, "DOWN");
            RunFrames(1);
            if (id == trip.maps.back() && !first) {
                first = trip.shown();
                ASSERT_NE(first, nullptr);
            }
        }
        EXPECT_EQ(trip.shown(), first) << "the same picture object, not a new decode";
    }
}
