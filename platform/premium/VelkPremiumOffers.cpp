// The store's offers as data: each row names its text lines, and the table is filled with the texts of
// the language in use whenever a category opens.
#include "platform/premium/PremiumText.h"
#include "platform/premium/VelkPremium.h"

#include <string_view>

namespace {

using Item = VelkPremium::PremiumItem;

// A pack's price is display text that goes to priceReal, so priceDiamonds stays 0 on the finished
// offer. The diamonds field is what the buyer receives. As in the other rows, title is a text line
// number.
struct PackRow {
    int picture;
    int title;
    std::string_view price;
    int diamonds;
    std::string_view id;
    std::string_view event;
};
constexpr PackRow kPacks[] = {
    {1, 11, "$ 0.99", 80, "80diamonds", "80 DIAMONDS"},
    {2, 12, "$ 4.99", 500, "500diamonds", "500 DIAMONDS"},
    {3, 13, "$ 9.99", 1200, "1200diamonds", "1200 DIAMONDS"},
    {4, 14, "$ 19.99", 2500, "2500diamonds", "2500 DIAMONDS"},
    {5, 15, "$ 49.99", 6500, "6500diamonds", "6500 DIAMONDS"},
    {6, 16, "$ 99.99", 14000, "14000diamonds", "14000 DIAMONDS"},
};
constexpr int kPackSubtitle = 17;

// Here price is paid in diamonds and coins is the amount granted: 80 diamonds for 5000 coins is
// 62.5 coins each, while 8000 for 575000 is about 71.9. Each coin row needs a real tag line,
// because the builder reads it without a check for 0.
struct CoinRow {
    int picture;
    int title;
    int tag;
    int price;
    int coins;
    std::string_view event;
};
constexpr CoinRow kCoins[] = {
    {1, 19, 22, 80, 5000, "5000 COINS"},
    {2, 20, 23, 800, 55000, "55000 COINS"},
    {3, 21, 24, 8000, 575000, "575000 COINS"},
};
constexpr int kCoinSubtitle = 25;

// There is no picture field, because the picture number follows from the row's position. Inserting
// a row in the middle shifts the pictures of all rows after it.
struct TrapRow {
    int title;
    int subtitle;
    int tag; // 0: none
    int price;
    int traps;
    std::string_view event;
};
constexpr TrapRow kTraps[] = {
    {29, 39, 0, 80, 1, "1 ZARNTRAP"},      {30, 38, 34, 240, 4, "4 ZARNTRAPS"},    {31, 38, 35, 480, 8, "8 ZARNTRAPS"},
    {32, 38, 36, 960, 15, "15 ZARNTRAPS"}, {33, 38, 37, 1920, 28, "28 ZARNTRAPS"},
};

struct AvatarRow {
    int title;
    std::string_view body;
    std::string_view event;
};
constexpr AvatarRow kAvatars[] = {
    {42, "AVATARS/FEMALE-FIRE", "AVATAR FIRE"},         {43, "AVATARS/MALE-WATER", "AVATAR WATER"},
    {44, "AVATARS/FEMALE-ELECTRIC", "AVATAR ELECTRIC"}, {45, "AVATARS/MALE-WIND", "AVATAR WIND"},
    {46, "AVATARS/FEMALE-MINERAL", "AVATAR MINERAL"},   {47, "AVATARS/MALE-PLANT", "AVATAR PLANT"},
    {48, "AVATARS/MALE-NORMAL", "AVATAR NORMAL"},
};
constexpr int kBodyPrice = 80;
constexpr std::string_view kBodyPicture = "premium/AvatarSlot";

// Each name serves as the subtitle, the body name and the event name: "ANGALO" gives "PETS/ANGALO"
// and "PET ANGALO". Changing a name here changes all three.
constexpr std::string_view kPets[] = {"ANGALO", "FANFROU", "FROPIT", "FUMOUS", "MANDRASS", "MUSTINO", "VELOKITTI"};
constexpr int kPetTitle = 52;

struct ItemRow {
    int picture;
    int title;
    int subtitle;
    int price;
    std::string_view item;
    std::string_view event;
};
constexpr ItemRow kItems[] = {
    {1, 56, 57, 800, "CHARM", "ITEM CHARM"},
    {2, 58, 59, 160, "SKATES", "ITEM SKATES"},
    {3, 60, 61, 160, "REPEL", "ITEM REPEL"},
    {4, 62, 63, 480, "EXP-SHARE", "ITEM EXP SHARE"},
    {5, 90, 91, 240, "EXP-SHARE-WEAK", "ITEM EXP SHARE WEAK"},
};

// The number is the picture's suffix, so ("Coins", 2) gives "premium/Coins-2".
std::string Picture(std::string_view kind, int number) {
    return "premium/" + std::string(kind) + "-" + std::to_string(number);
}

// Wraps one text line in a list, as the offer's text fields are vectors. The text is looked up
// during the call, so an offer keeps the wording of the moment it was built.
std::vector<std::string> One(int line) {
    return {PremiumText::Line(line)};
}

} // namespace

// The array index is the category number and must keep the order of categoryNameLines and of the
// button pictures in the template. Within a category, push order is offer order. Fields a loop
// leaves alone keep their defaults, which is how an offer shows what it does not cost or grant.
VelkPremium::OfferTable VelkPremium::BuildOfferTable() {
    OfferTable table;
    for (const PackRow& row : kPacks) {
        Item offer;
        offer.uiImageName = Picture("Diamonds", row.picture);
        offer.titles = One(row.title);
        offer.subtitles = One(kPackSubtitle);
        offer.priceReal = row.price;
        offer.grantDiamonds = row.diamonds;
        offer.iapID = row.id;
        offer.eventName = row.event;
        table[0].push_back(std::move(offer));
    }
    // Coins join the packs in category 0, after them, at positions 6 to 8. They leave priceReal
    // and iapID empty.
    for (const CoinRow& row : kCoins) {
        Item offer;
        offer.uiImageName = Picture("Coins", row.picture);
        offer.titles = One(row.title);
        offer.subtitles = One(kCoinSubtitle);
        offer.redTags = One(row.tag);
        offer.priceDiamonds = row.price;
        offer.grantCoins = row.coins;
        offer.eventName = row.event;
        table[0].push_back(std::move(offer));
    }
    // Counts the rows from 1, so the five trap offers use "premium/ZarnTrap-1" to
    // "premium/ZarnTrap-5".
    int trapPicture = 1;
    for (const TrapRow& row : kTraps) {
        Item offer;
        offer.uiImageName = Picture("ZarnTrap", trapPicture++);
        offer.titles = One(row.title);
        offer.subtitles = One(row.subtitle);
        if (row.tag != 0) {
            offer.redTags = One(row.tag);
        }
        offer.priceDiamonds = row.price;
        offer.grantGoldenZarnTraps = row.traps;
        offer.eventName = row.event;
        table[1].push_back(std::move(offer));
    }
    for (const AvatarRow& row : kAvatars) {
        Item offer;
        offer.uiImageName = kBodyPicture;
        offer.titles = One(row.title);
        // The list still gets one entry, so each offer in the table has exactly one subtitle.
        offer.subtitles = {""};
        offer.avatarBodyName = row.body;
        offer.priceDiamonds = kBodyPrice;
        offer.eventName = row.event;
        table[2].push_back(std::move(offer));
    }
    for (std::string_view pet : kPets) {
        Item offer;
        offer.uiImageName = kBodyPicture;
        offer.titles = One(kPetTitle);
        // The pet's own name is shown as it stands, in whatever language, under a title line
        // shared by all pets.
        offer.subtitles = {std::string(pet)};
        offer.petBodyName = "PETS/" + std::string(pet);
        offer.priceDiamonds = kBodyPrice;
        offer.eventName = "PET " + std::string(pet);
        table[3].push_back(std::move(offer));
    }
    for (const ItemRow& row : kItems) {
        Item offer;
        offer.uiImageName = Picture("Other", row.picture);
        offer.titles = One(row.title);
        offer.subtitles = One(row.subtitle);
        offer.priceDiamonds = row.price;
        offer.grantItem = row.item;
        offer.eventName = row.event;
        table[4].push_back(std::move(offer));
    }
    return table;
}
