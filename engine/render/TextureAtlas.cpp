/*
 * Packs small pictures into shared pages, each divided into horizontal shelves whose free columns
 * are kept as spans. Pack tries the pages of the picture's group, then the open page of its
 * filter, then makes a new one; Place reserves room through Allocate and copies the pixels in. The
 * placed picture takes a shared reference to its page and its destructor calls Release, so the
 * state here needs only weak references. Entries of dead pages are swept during packing.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace engine {

namespace {
// Shelf heights are rounded up to this, so pictures of nearly one height share shelves and a freed place
// fits the next picture of its kind.
constexpr int kShelfStep = 8;

// The white block in the page's corner: sampled at its centre, a filter reads only white.
constexpr int kWhiteSide = 8;

using Pages = std::vector<std::weak_ptr<AtlasPage>>;

// Nothing in here keeps a page alive; the pictures placed on it do.
struct AtlasState {
    bool enabled = true;
    // The pages each group has pictures on, by group and filter.
    std::map<std::pair<std::string, FilterMode>, Pages> groups;
    // The page of each filter that groups without room start on.
    std::map<FilterMode, std::weak_ptr<AtlasPage>> open;
    // Serves only to count the living pages.
    Pages all;
    int made = 0;
};

AtlasState& State() {
    static AtlasState state;
    return state;
}

// Text runs go together; other pictures by the folder of their name, or the name before a '#'.
std::string GroupOf(const std::string& name) {
    if (name.starts_with("text:")) {
        return "text:";
    }
    // Cuts at whichever separator comes last; a name with neither falls into the group with the
    // empty name.
    const std::size_t cut = name.find_last_of("/#");
    return cut == std::string::npos ? std::string() : name.substr(0, cut);
}
} // namespace

AtlasPage::AtlasPage(std::string name, FilterMode filter)
    : Texture(std::move(name), kSide, kSide, std::vector<std::uint8_t>(), filter) {
    int x = 0;
    int y = 0;
    // Must be the first allocation: on an empty page it lands at (0, 0), where the fill below and
    // WhitePoint expect the block.
    Allocate(kWhiteSide, kWhiteSide, x, y);
    std::vector<std::uint8_t>& pixels = MutablePixels();
    for (int row = 0; row < kWhiteSide; ++row) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * kSide * 4, kWhiteSide * 4, std::uint8_t{255});
    }
    MarkChanged(0, 0, kWhiteSide, kWhiteSide);
}

bool AtlasPage::WhitePoint(float& x, float& y) const {
    x = kWhiteSide * 0.5f;
    y = kWhiteSide * 0.5f;
    return true;
}

bool AtlasPage::Allocate(int width, int height, int& x, int& y) {
    // A padded height of 41 becomes 48. Only shelves of exactly that height are searched, so a low
    // picture never takes room on a tall shelf.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_) {
        if (shelf.height != shelfHeight) {
            continue;
        }
        for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
            if (it->second >= width) {
                x = it->first;
                y = shelf.y;
                it->first += width;
                it->second -= width;
                if (it->second == 0) {
                    shelf.free.erase(it);
                }
                return true;
            }
        }
    }
    if (nextShelfY_ + shelfHeight > kSide) {
        return false;
    }
    // The new shelf starts with its first `width` columns already taken.
    shelves_.push_back({nextShelfY_, shelfHeight, {{width, kSide - width}}});
    x = 0;
    y = nextShelfY_;
    nextShelfY_ += shelfHeight;
    return true;
}

bool AtlasPage::Place(const Texture& texture, int& x, int& y) {
    const int w = texture.Width();
    const int h = texture.Height();
    int left = 0;
    int top = 0;
    // A picture 30 wide takes 30 + 8 = 38 columns, rounded up to 40. As the white block is 8 wide,
    // every span starts and ends on a multiple of 4.
    if (!Allocate((w + 2 * kPadding + 3) / 4 * 4, h + 2 * kPadding, left, top)) {
        return false;
    }
    // The picture, and around it its edge pixels repeated into the padding.
    std::vector<std::uint8_t>& pixels = MutablePixels();
    const std::uint8_t* from = texture.Pixels().data();
    for (int row = -kPadding; row < h + kPadding; ++row) {
        // Clamping makes rows and columns in the padding read the nearest edge pixel, corners
        // included.
        const int sourceRow = std::clamp(row, 0, h - 1);
        for (int column = -kPadding; column < w + kPadding; ++column) {
            const int sourceColumn = std::clamp(column, 0, w - 1);
            const std::size_t to =
                (static_cast<std::size_t>(top + kPadding + row) * kSide + (left + kPadding + column)) * 4;
            std::memcpy(pixels.data() + to, from + (static_cast<std::size_t>(sourceRow) * w + sourceColumn) * 4, 4);
        }
    }
    MarkChanged(left, top, w + 2 * kPadding, h + 2 * kPadding);
    x = left + kPadding;
    y = top + kPadding;
    ++placed_;
    return true;
}

// Finds the shelf by its top row, which no two shelves share. The shelf keeps its height even when
// it is empty again.
void AtlasPage::Release(int x, int y, int width, int) {
    --placed_;
    const int left = x - kPadding;
    const int top = y - kPadding;
    // Has to match the rounding in Place, or columns would be lost or handed out twice.
    const int span = (width + 2 * kPadding + 3) / 4 * 4;
    for (Shelf& shelf : shelves_) {
        if (shelf.y != top) {
            continue;
        }
        shelf.free.emplace_back(left, span);
        std::sort(shelf.free.begin(), shelf.free.end());
        // Neighbouring free spans become one.
        std::vector<std::pair<int, int>> merged;
        for (const auto& part : shelf.free) {
            // Sorting has put neighbours side by side: spans (0, 40) and (40, 24) join into (0,
            // 64), which can then take a wider picture.
            if (!merged.empty() && merged.back().first + merged.back().second == part.first) {
                merged.back().second += part.second;
            } else {
                merged.push_back(part);
            }
        }
        shelf.free = std::move(merged);
        return;
    }
}

void TextureAtlas::Pack(const Texture& texture) {
    if (texture.packed_) {
        return;
    }
    AtlasState& state = State();
    if (!state.enabled) {
        return;
    }
    // Set before the size test, so a picture that is refused is not examined again at each draw.
    // While packing is off it stays unset, and the picture can still be placed later.
    texture.packed_ = true;
    // Pages are textures themselves and must not be packed into one another.
    if (dynamic_cast<const AtlasPage*>(&texture) || texture.Width() > kMaxPackedSide ||
        texture.Height() > kMaxPackedSide || texture.Width() <= 0 || texture.Height() <= 0) {
        return;
    }
    const auto expired = [](const std::weak_ptr<AtlasPage>& page) { return page.expired(); };
    const auto key = std::make_pair(GroupOf(texture.Name()), texture.Filter());
    Pages& group = state.groups[key];
    std::erase_if(group, expired);
    // On success the picture receives its reference to the page; on failure it is left untouched.
    const auto place = [&texture](std::shared_ptr<AtlasPage> page) {
        int x = 0;
        int y = 0;
        if (!page->Place(texture, x, y)) {
            return false;
        }
        texture.page_ = std::move(page);
        texture.pageX_ = x;
        texture.pageY_ = y;
        return true;
    };
    for (const auto& weak : group) {
        // Dead pages were erased just above, so lock() is used without a null test.
        if (place(weak.lock())) {
            return;
        }
    }
    std::shared_ptr<AtlasPage> open = state.open[texture.Filter()].lock();
    if (!open || !place(open)) {
        std::erase_if(state.all, expired);
        // Groups whose pages are all gone are forgotten, so the table stays as small as what is alive.
        std::erase_if(state.groups, [&](const auto& entry) {
            // The current key is spared because `group` refers to its entry, and a group with no
            // pages yet would pass the all_of test and be erased.
            return entry.first != key && std::all_of(entry.second.begin(), entry.second.end(), expired);
        });
        open = std::make_shared<AtlasPage>("atlas#" + std::to_string(state.made++), texture.Filter());
        if (!place(open)) {
            return;
        }
        // The page it replaces stays in use by the groups already on it.
        state.open[texture.Filter()] = open;
        state.all.push_back(open);
    }
    // Adds no duplicate: had this page been in the group, the loop above would have placed the
    // picture there or found it full.
    group.push_back(open);
}

void TextureAtlas::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool TextureAtlas::enabled() {
    return State().enabled;
}

int TextureAtlas::PageCount() {
    const Pages& all = State().all;
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& page) { return !page.expired(); }));
}

} // namespace engine
