/*
 * Checks the static helpers of Core that the older screens share: the screen stack, sprites made
 * from picture bytes, nested Base64, UTF-16 bytes and random letters. The stack tests push plain
 * named objects and read the result from their active flags, from the stack's size and from the
 * log, where each deactivation leaves a line of three slashes and the object's name. Destruction
 * is completed by a later frame, so some tests look at an object marked for destruction while
 * others run a frame first. The stack and the random generators are static, which is why the
 * fixture empties the one and the tests seed the others.
 */
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "legacy/state/Core.h"
#include "services/cache/SpriteDecoder.h"
#include "tests/services/CacheFixture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

class LegacyHubTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Only the list is emptied here; the ClearContainers call in TearDown also destroys the
        // objects that a test left on it.
        Core::containerStack.clear();
    }
    void TearDown() override {
        Core::ClearContainers();
        HeadlessFixture::TearDown();
    }

    static int LinesStartingWith(const engine::LogCapture& log, const std::string& start) {
        int count = 0;
        for (const engine::LogLine& line : log.Lines()) {
            count += line.text.starts_with(start) ? 1 : 0;
        }
        return count;
    }
};

// A picture whose neighbouring pixels all differ, so that block compression shows in the pixels.
std::string Gradient(int width, int height) {
    return cachetest::PngBytes(width, height, [](int x, int y) {
        // Three bytes step with x, y and their product, and the lowest stays at 255. Pixel (2, 3)
        // gives 74, 159 and 66, and its neighbours differ from it by large steps that a compressed
        // block cannot hold exactly.
        return static_cast<cachetest::Rgba>(((x * 37) & 255) << 24 | ((y * 53) & 255) << 16 |
                                            ((x * y * 11) & 255) << 8 | 255);
    });
}

TEST_F(LegacyHubTest, PushDeactivatesEveryScreenBelowTopFirst) {
    engine::LogCapture log;
    engine::GameObject* field = engine::GameObject::Create("Field");
    Core::PushContainer(field);
    // The first screen has nothing beneath it, so no line is logged.
    EXPECT_EQ(LinesStartingWith(log, "///"), 0);
    EXPECT_TRUE(field->activeSelf());

    engine::GameObject* world = engine::GameObject::Create("World");
    Core::PushContainer(world);
    engine::GameObject* shop = engine::GameObject::Create("Shop");
    // The second push has already logged a line for Field, so the log is emptied to leave those of
    // the third push alone.
    log.Clear();
    Core::PushContainer(shop);
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.Lines()) {
        lines.push_back(line.text);
    }
    // Field was inactive already and is still logged: the push goes through the whole stack from
    // the top down without asking which screens are active.
    EXPECT_EQ(lines, (std::vector<std::string>{"///World", "///Field"}));
    EXPECT_FALSE(field->activeSelf());
    EXPECT_FALSE(world->activeSelf());
    EXPECT_TRUE(shop->activeSelf());

    Core::PopContainer();
    EXPECT_TRUE(shop->IsBeingDestroyed());
    EXPECT_TRUE(world->activeSelf());
    // A pop wakes the new top only; the screens further down stay asleep until they are uncovered
    // in turn.
    EXPECT_FALSE(field->activeSelf());
    ASSERT_EQ(Core::containerStack.size(), 2u);
}

TEST_F(LegacyHubTest, PoppingTheLastScreenActivatesNothingAndAnEmptyStackStaysEmpty) {
    engine::GameObject* other = engine::GameObject::Create("Elsewhere");
    // An inactive object that was never pushed shows that a pop does not go looking for some other
    // screen to wake.
    other->SetActive(false);
    engine::GameObject* only = engine::GameObject::Create("Only");
    Core::PushContainer(only);
    Core::PopContainer();
    // The popped object can still be found by name until a frame has finished its destruction.
    RunFrames(1);
    EXPECT_TRUE(Core::containerStack.empty());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("Only"), nullptr);
    Core::PopContainer();
    EXPECT_TRUE(Core::containerStack.empty());

    // A screen destroyed by other means is passed over.
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    Core::PushContainer(gone);
    engine::GameObject::Destroy(gone);
    RunFrames(1);
    // The stack now holds a dead entry under the new screen. The push has to get past it, and the
    // pop that uncovers it must not try to activate it.
    Core::PushContainer(engine::GameObject::Create("Next"));
    Core::PopContainer();
    Core::PopContainer();
    EXPECT_TRUE(Core::containerStack.empty());
}

TEST_F(LegacyHubTest, ReplaceAndClearDestroyWithoutActivating) {
    engine::GameObject* bottom = engine::GameObject::Create("Bottom");
    engine::GameObject* top = engine::GameObject::Create("Top");
    Core::PushContainer(bottom);
    Core::PushContainer(top);
    engine::GameObject* replacement = engine::GameObject::Create("Replacement");
    Core::ReplaceContainer(replacement);
    EXPECT_TRUE(top->IsBeingDestroyed());
    // Replacing swaps the top entry alone: the screen below is not uncovered even for a moment, so
    // it stays inactive and the size stays 2.
    EXPECT_FALSE(bottom->activeSelf());
    ASSERT_EQ(Core::containerStack.size(), 2u);
    EXPECT_EQ(Core::containerStack.back().get(), replacement);

    Core::ClearContainers();
    EXPECT_TRUE(Core::containerStack.empty());
    EXPECT_TRUE(bottom->IsBeingDestroyed());
    EXPECT_TRUE(replacement->IsBeingDestroyed());
}

TEST_F(LegacyHubTest, OnlyPicturesWithSidesInFoursAreCompressed) {
    struct Case {
        int width, height;
        bool compressed;
    };
    // Block compression works on squares of four by four pixels, so both sides must divide by
    // four: 64 by 48 does, 30 by 30 fails on both sides and 32 by 30 on its height alone.
    for (const Case& c : {Case{64, 48, true}, Case{30, 30, false}, Case{32, 30, false}}) {
        const std::string png = Gradient(c.width, c.height);
        const Core::SpriteRef sprite = Core::SpriteFromBytes(SpriteDecoder::View(png), {0.5f, 0.0f});
        ASSERT_TRUE(sprite);
        const engine::Texture& texture = *sprite->GetTexture();
        EXPECT_EQ(texture.Width(), c.width);
        EXPECT_EQ(texture.Height(), c.height);
        EXPECT_EQ(texture.Filter(), engine::FilterMode::Trilinear);
        EXPECT_EQ(sprite->Pivot().x, 0.5f);
        EXPECT_EQ(sprite->PixelsPerUnit(), 1.0f);
        // The same bytes decoded without compression serve as the measure: any difference in the
        // pixels means that the sprite's texture was compressed.
        const std::shared_ptr<engine::Texture> plain =
            engine::Texture::FromPng(SpriteDecoder::View(png), engine::FilterMode::Point, "plain");
        EXPECT_EQ(texture.Pixels() != plain->Pixels(), c.compressed) << c.width << "x" << c.height;
    }
    const std::string png = Gradient(8, 8);
    EXPECT_EQ(
        Core::SpriteFromBytes(SpriteDecoder::View(png), {0, 0}, engine::FilterMode::Point)->GetTexture()->Filter(),
        engine::FilterMode::Point);
    // A PNG's height ends with its 24th byte, so 23 bytes break off inside the size fields. The
    // result is a null sprite, as it is for a missing resource.
    const std::string tooShort = png.substr(0, 23);
    EXPECT_EQ(Core::SpriteFromBytes(SpriteDecoder::View(tooShort), {0, 0}), nullptr);
    EXPECT_EQ(Core::SpriteFromBytesResource("no/such/picture", {0, 0}), nullptr);
}

TEST_F(LegacyHubTest, NestedBase64MustBeReadAtItsOwnDepth) {
    const std::string value = "Zarn \xc3\xa9t\xc3\xa9";
    EXPECT_EQ(Core::Base64Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(Core::Base64Decode(Core::Base64Encode(value)), value);
    EXPECT_EQ(Core::Base64DecodeTwice(Core::Base64EncodeTwice(value)), value);
    EXPECT_EQ(Core::Base64DecodeThrice(Core::Base64EncodeThrice(value)), value);
    // Decoding once takes off one layer only, so a value encoded twice comes back still encoded
    // once.
    EXPECT_EQ(Core::Base64Decode(Core::Base64EncodeTwice(value)), Core::Base64Encode(value));
    EXPECT_EQ(Core::Base64Decode("not base64!"), std::nullopt);
    // The first decoding gives "plain", whose five characters are no valid Base64 length, so the
    // second one fails and the whole call returns nothing.
    EXPECT_EQ(Core::Base64DecodeTwice(Core::Base64Encode("plain")), std::nullopt);
}

TEST_F(LegacyHubTest, SmallUtilities) {
    // Each UTF-16 unit is written low byte first. The expected strings carry their length because
    // they contain zero bytes, which would otherwise end them early.
    EXPECT_EQ(Core::GetBytes("AB"), std::string("A\0B\0", 4));
    EXPECT_EQ(Core::GetBytes("\xc3\xa9"), std::string("\xe9\0", 2));
    // A character beyond the 16-bit range becomes two units: U+1F600 gives D83D and DE00, hence
    // the bytes 3D D8 00 DE.
    EXPECT_EQ(Core::GetBytes("\xf0\x9f\x98\x80"), std::string("\x3d\xd8\x00\xde", 4));

    Core::SeedRandom(7);
    // With a thousand letters both ends of the alphabet turn up, which would expose a range that
    // is one too short; the fixed seed makes the outcome the same in each run.
    const std::string letters = Core::RandomString(1000);
    ASSERT_EQ(letters.size(), 1000u);
    EXPECT_EQ(letters.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_NE(letters.find('A'), std::string::npos);
    EXPECT_NE(letters.find('Z'), std::string::npos);
    EXPECT_EQ(Core::RandomString(0), "");
    EXPECT_EQ(Core::RandomString(-3), "");
    Core::SeedRandom(7);
    EXPECT_EQ(Core::RandomString(1000), letters);
}

// The legacy key is drawn from the hub's own generator: a known game seed neither tells it nor is moved by it.
TEST_F(LegacyHubTest, RandomLettersComeFromTheHubsOwnGenerator) {
    engine::Random::InitState(20240601);
    const engine::Random::State before = engine::Random::GetState();
    const std::string first = Core::RandomString(16);
    EXPECT_TRUE(engine::Random::GetState() == before);
    // The game's generator is put back to the same seed, so letters drawn from it would repeat the
    // first string.
    engine::Random::InitState(20240601);
    EXPECT_NE(Core::RandomString(16), first);
}

} // namespace
