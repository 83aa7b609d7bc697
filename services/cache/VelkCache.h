// The static cache through which the screens get their art: every PNG byte resource is decoded once into
// a texture and a sprite, kept in the dictionary of its kind and handed to every later request until a
// clear operation empties that dictionary. Two more dictionaries keep audio clips.
//
// Lists and dictionaries are shared objects: a clear removes the entries but leaves the objects alone, so
// a screen that still holds a list keeps working, and a list may be completed by later requests.
// A resource missing at every path tried gives none (or an empty list) with one log line; nothing is
// cached and a later request tries again.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class VelkCache {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    using SpriteList = std::vector<SpriteRef>;
    using SpriteListRef = std::shared_ptr<SpriteList>;
    // Animation name -> frames; also a monster set ("IDLE", "ATTACK", "HIT").
    using AnimationSet = std::map<std::string, SpriteListRef>;
    using AnimationSetRef = std::shared_ptr<AnimationSet>;
    // Direction -> animations of one walking character.
    using CharacterSet = std::map<std::string, AnimationSetRef>;
    using CharacterSetRef = std::shared_ptr<CharacterSet>;
    // Layer key ("ground", "sky", "cover", ...) -> sprite of one battle background.
    using BackgroundSet = std::map<std::string, SpriteRef>;
    using BackgroundSetRef = std::shared_ptr<BackgroundSet>;
    using ClipRef = std::shared_ptr<engine::AudioClip>;

    static constexpr const char* kRoot = "Velk/PROJECT/resources/";

    // The caches, in the order the clears know them. Keys compare exactly (case-sensitive).
    static std::map<std::string, CharacterSetRef> characters;
    static std::map<std::string, SpriteListRef> bubbles;
    static std::map<std::string, SpriteRef> faces;
    static std::map<std::string, SpriteRef> trainers;
    static std::map<std::string, SpriteListRef> frameAnimations;
    // Frames kept for the whole run, by folder name and frame number; no operation empties it.
    static std::map<std::string, std::map<int, SpriteRef>> permanentPartialFrameAnimationFrames;
    static std::map<int, SpriteListRef> grasses;
    static std::map<std::string, SpriteListRef> runningDustFrames;
    static std::map<std::string, SpriteListRef> liquidFrames;
    static std::map<std::string, SpriteListRef> gfxFrames;
    static std::map<std::string, SpriteRef> pictures;
    static std::map<std::string, ClipRef> sfx;
    static std::map<std::string, ClipRef> bgm;
    static std::map<std::string, BackgroundSetRef> backgrounds;
    static std::map<std::string, SpriteRef> maps;
    static std::map<std::string, AnimationSetRef> monsters;
    static std::map<int, SpriteRef> skillIcons;
    static std::map<std::string, SpriteRef> databaseFrames;
    static std::map<std::string, SpriteRef> elementIcons;
    static std::map<std::string, SpriteRef> itemIcons;
    static std::map<std::string, SpriteRef> storySlides;
    static std::map<std::string, SpriteRef> uiPictures;
    static std::map<std::string, SpriteRef> statusIcons;
    static const std::array<std::string, 4> directions;
    static const std::array<std::string, 16> animations;
    // The player's own character set, put back into `characters` by the clears; none until loaded.
    static CharacterSetRef cachedPlayer;
    // Whether SpriteFromBytes compresses what it decodes; the start-up settings clear it before any art
    // is loaded. A fresh process is the phone edition, so it starts set.
    static bool compressTextures;

    VelkCache() = default;

    // PNG bytes -> a sprite over the whole picture with the given pivot ((0, 0) bottom-left, (1, 1)
    // top-right). None, with a log line, when the header is damaged or the size is out of bounds.
    static SpriteRef SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                     engine::FilterMode filter, float pixelsPerUnit);

    // Single sprites: none (with a log line) when the picture is missing or damaged.
    static SpriteRef GetElementIconSprite(const std::string& name);
    static SpriteRef GetUIPicture(const std::string& name);
    static SpriteRef GetItemIconSprite(const std::string& name);
    static SpriteRef GetStatusIconSprite(const std::string& name);
    static SpriteRef GetStorySlide(const std::string& name);
    static SpriteRef GetFaceSprite(const std::string& name);
    static SpriteRef GetTrainerSprite(const std::string& name);
    static SpriteRef GetDatabaseFrameSprite(const std::string& name);
    static SpriteRef GetMapSprite(int id, const std::string& name);
    // Several pictures of one map folder, in the order named; the ones not cached yet are decoded side by
    // side on the worker threads.
    static std::vector<SpriteRef> GetMapSprites(int id, std::span<const std::string> names);
    static SpriteRef GetPictureSprite(const std::string& name);
    // The filter applies only when the picture is not cached yet; it is not part of the key.
    static SpriteRef GetPictureSprite(const std::string& name, engine::FilterMode filter);
    // Decodes the pictures not cached yet side by side on the worker threads, for a scene that shows
    // several large ones at once; GetPictureSprite then finds them.
    static void PreloadPictures(std::span<const std::string> names);
    // Reads and decodes a picture as GetPictureSprite does, touching no cache, so that it may run on a worker
    // thread; none, with a log line, when it is missing or damaged. Put into `pictures`, it is what
    // GetPictureSprite would have made.
    static SpriteRef ReadPictureSprite(const std::string& name);
    static SpriteRef GetSkillIconSprite(int id);

    // Clips from "audio/bgm" and "audio/sfx"; none (with a log line) when there is no clip at the path.
    static ClipRef GetBGM(const std::string& name);
    static ClipRef GetSFX(const std::string& name);

    // Frame lists of scenery: the cached list, loaded on the first request (empty when frame 1 is missing).
    static SpriteListRef GetBubbleSprites(const std::string& name);
    static SpriteListRef GetGrassFrames(int tileCode);
    static SpriteListRef GetRunningDustSprites(const std::string& direction);
    static SpriteListRef GetLiquidSprites(const std::string& name);
    static SpriteListRef GetGFXSprites(const std::string& name);

    // Walking characters. The first request loads every direction and animation of the character; an
    // unknown direction or animation gives a new empty list that is not cached.
    static SpriteListRef GetCharacterSprites(const std::string& name, const std::string& direction,
                                             const std::string& animation);
    // Loads only the requested direction and animation.
    static SpriteListRef GetCharacterSpritesMinimal(const std::string& name, const std::string& direction,
                                                    const std::string& animation);
    // Battle frames of a species: "IDLE", "ATTACK" and "HIT".
    static AnimationSetRef GetMonsterFrames(const std::string& name);
    // Battle background layers; none (with a log line) unless GROUND, SKY and COVER all exist, or when
    // one of the extra layers of "abstract" is missing (the main layers stay cached).
    static BackgroundSetRef GetBackgroundSprites(const std::string& name);

    // Skill-effect frames of the folder `name` (upper-cased and trimmed), without the numbers the skip
    // table drops; the first `framesToPermaCache` frames are kept for the whole run.
    static SpriteListRef GetFrameAnimationSprites(const std::string& name, int framesToPermaCache, float px, float py);
    static void PreloadOneFrameAnimation(const std::string& name, int frames);
    static void UnloadOneFrameAnimation(const std::string& name);
    // The start-up preload of the summon animation (and, on the desktop, teleport and summon-back).
    static void PreloadFrameAnimations();

    static void ClearAll();
    static void ClearCharactersCache();
    static void ClearFrameAnimationCache();
    static void ClearLiquidsCache();
    static void ClearPictures();
    static void ReportTextureMemoryUsage() {}

private:
    // Where a single sprite is read from and how it is decoded.
    struct SpriteSource {
        std::string folder;
        engine::Vector2 pivot;
        engine::FilterMode filter;
    };

    // Reads and decodes one picture without touching the caches (so it may run on a worker thread);
    // none, with a log line, when it is missing at both folders or damaged.
    static SpriteRef ReadSprite(const std::string& name, const SpriteSource& source,
                                const std::optional<SpriteSource>& fallback = {});
    // Where a map folder's pictures are read from, and their key in `maps`.
    static SpriteSource MapLayerSource(int id);
    static std::string MapLayerKey(int id, const std::string& name);
    template <class Key>
    static SpriteRef LoadSprite(std::map<Key, SpriteRef>& cache, const Key& key, const std::string& name,
                                const SpriteSource& source, const std::optional<SpriteSource>& fallback = {});
    static ClipRef LoadClip(std::map<std::string, ClipRef>& cache, const std::string& folder, const std::string& name);
    // A numbered frame sequence: `path` + frame number from 1 to `maxFrames` into `list`, leaving out
    // `skipped` numbers and ending at the first number without a usable picture.
    struct FrameSequence {
        SpriteList* list;
        std::string path;
        int maxFrames;
        std::span<const int> skipped;
        engine::Vector2 pivot;
        engine::FilterMode filter;
    };
    static void LoadFrames(SpriteList& list, const std::string& path, int maxFrames, std::span<const int> skipped,
                           engine::Vector2 pivot, engine::FilterMode filter);
    // Loads the sequences together, their frames read and decoded on the worker threads.
    static void LoadSequences(std::span<const FrameSequence> sequences);
    template <class Key>
    static SpriteListRef ScenerySequence(std::map<Key, SpriteListRef>& cache, const Key& key, const std::string& path,
                                         int maxFrames, engine::Vector2 pivot, engine::FilterMode filter);
    static FrameSequence CharacterAnimation(SpriteList& list, const std::string& name, const std::string& direction,
                                            const std::string& animation);
    // Decodes one layer of a background; none when it is missing or damaged.
    static SpriteRef LoadLayer(const std::string& path, engine::Vector2 pivot);
    // Frame `number` of the folder's permanently kept frames; none when it is not kept.
    static SpriteRef KeptFrame(const std::string& folder, int number);
    // SpriteFromBytes at 1 pixel per unit, naming the resource in its log line when the picture is damaged.
    static SpriteRef DecodeArt(const std::string& bytes, engine::Vector2 pivot, engine::FilterMode filter,
                               const std::string& path);
    static void RestoreCachedPlayer();
    static void ReleaseUnreferenced();
};
