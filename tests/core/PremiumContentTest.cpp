// The store's offer and category tables held against their hand-made transcriptions, and the content the
// store needs: its texts in every language, its pictures, its sounds and the items it sells.
#include "core/model/Inventory.h"
#include "services/cache/VelkCache.h"
#include "tests/core/PremiumFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <string>
#include <vector>

namespace {

// A transcribed text cell: a ui/premium line number, or the text itself in quotes.
std::string TextOf(const std::string& cell) {
    // The quotes are cut off, so a cell of just two quotes means an empty text. Anything unquoted
    // has to be a number, which is why callers handle a dash themselves before coming here.
    if (cell.size() >= 2 && cell.front() == '"') {
        return cell.substr(1, cell.size() - 2);
    }
    return GameStrings::Get("ui/premium", std::stoi(cell));
}

// Names the first grant that is set, in the order tested here, so an offer of 500 diamonds reads
// "diamonds 500" whatever else it carries. An offer with none of the earlier grants falls through
// to its item.
std::string Grant(const VelkPremium::PremiumItem& offer) {
    if (offer.grantDiamonds) {
        return "diamonds " + std::to_string(offer.grantDiamonds);
    }
    if (offer.grantCoins) {
        return "coins " + std::to_string(offer.grantCoins);
    }
    if (offer.grantGoldenZarnTraps) {
        return "traps " + std::to_string(offer.grantGoldenZarnTraps);
    }
    if (!offer.avatarBodyName.empty()) {
        return "avatar " + offer.avatarBodyName;
    }
    if (!offer.petBodyName.empty()) {
        return "pet " + offer.petBodyName;
    }
    return "item " + offer.grantItem;
}

std::string OrDash(const std::string& text) {
    return text.empty() ? "-" : text;
}

class PremiumContentTest : public PremiumFixture {};

TEST_F(PremiumContentTest, OfferTableMatchesItsTranscriptionRowByRow) {
    std::vector<std::string> game;
    const VelkPremium::OfferTable table = VelkPremium::BuildOfferTable();
    // Rows are collected by category and then in table order, so an offer that moved within its
    // category fails the comparison too.
    for (int category = 0; category < VelkPremium::kCategoryCount; ++category) {
        for (const VelkPremium::PremiumItem& offer : table[static_cast<std::size_t>(category)]) {
            // The row built below takes only the first title, subtitle and red tag, so a second
            // one would go unnoticed without these checks.
            ASSERT_EQ(offer.titles.size(), 1u) << offer.eventName;
            ASSERT_EQ(offer.subtitles.size(), 1u) << offer.eventName;
            ASSERT_LE(offer.redTags.size(), 1u) << offer.eventName;
            game.push_back(std::to_string(category) + "\t" + offer.uiImageName + "\t" + offer.titles[0] + "\t" +
                           offer.subtitles[0] + "\t" + (offer.redTags.empty() ? "-" : offer.redTags[0]) + "\t" +
                           std::to_string(offer.priceDiamonds) + "\t" + OrDash(offer.priceReal) + "\t" + Grant(offer) +
                           "\t" + OrDash(offer.iapID) + "\t" + offer.eventName);
        }
    }
    const std::vector<TranscriptionRow> rows = ReadTranscription("premium-offers.tsv");
    // Both lists are read by the same index from here on, so their lengths have to agree first.
    ASSERT_EQ(rows.size(), game.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& c = rows[i].cells;
        ASSERT_EQ(c.size(), 10u) << "line " << rows[i].line;
        // Only cells 2, 3 and 4 go through TextOf; the rest are compared as written, so a price
        // has to be spelled exactly as std::to_string gives it.
        const std::string expected = c[0] + "\t" + c[1] + "\t" + TextOf(c[2]) + "\t" + TextOf(c[3]) + "\t" +
                                     (c[4] == "-" ? "-" : TextOf(c[4])) + "\t" + c[5] + "\t" + c[6] + "\t" + c[7] +
                                     "\t" + c[8] + "\t" + c[9];
        EXPECT_EQ(game[i], expected) << "line " << rows[i].line;
    }
}

TEST_F(PremiumContentTest, CategoryNamesAndDescriptionsMatchTheirTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("premium-categories.tsv");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(VelkPremium::kCategoryCount));
    for (const TranscriptionRow& row : rows) {
        // The row names its own category, so the order of rows in the file does not matter. A
        // short row or a category out of range makes at() throw, which fails the test.
        const auto category = static_cast<std::size_t>(std::stoi(row.cells.at(0)));
        EXPECT_EQ(VelkPremium::categoryNameLines.at(category), std::stoi(row.cells.at(1))) << "line " << row.line;
        EXPECT_EQ(VelkPremium::categoryDescriptionLines.at(category), std::stoi(row.cells.at(2)))
            << "line " << row.line;
    }
}

TEST_F(PremiumContentTest, EveryLineOfTheStoreIsWrittenInEveryLanguage) {
    for (const std::string_view language : GameStrings::kLanguages) {
        GameStrings::SetupLanguage(std::string(language));
        for (int line = 1; line <= 91; ++line) {
            const std::string text = GameStrings::Get("ui/premium", line);
            // A missing line may come back as the mark "<?>" instead of an empty text, so both are
            // refused.
            EXPECT_FALSE(text.empty() || text == "<?>") << language << " line " << line;
        }
        // These three lines have to keep the letters XXX in each translation.
        for (const int line : {73, 77, 85}) {
            EXPECT_NE(GameStrings::Get("ui/premium", line).find("XXX"), std::string::npos) << language << " " << line;
        }
    }
}

TEST_F(PremiumContentTest, PicturesSoundsAndItemsOfTheStoreExist) {
    for (const auto& offers : VelkPremium::BuildOfferTable()) {
        for (const VelkPremium::PremiumItem& offer : offers) {
            const auto picture = VelkCache::GetUIPicture(offer.uiImageName);
            // Ends the test at the first picture that is not found, while a missing item or sound
            // is reported and the loop goes on.
            ASSERT_NE(picture, nullptr) << offer.uiImageName;
            // Offers that grant something else leave this id empty and are not looked up. Get
            // matches the exact id, so a misspelled item shows up here.
            if (!offer.grantItem.empty()) {
                EXPECT_NE(Inventory::Get(offer.grantItem), nullptr) << offer.grantItem;
            }
        }
    }
    for (const char* sound : {"OLD-SELECT", "OLD-ERROR", "Open", "Buy", "Back", "OLD-CURSOR"}) {
        EXPECT_NE(VelkCache::GetSFX(sound), nullptr) << sound;
    }
}

} // namespace
