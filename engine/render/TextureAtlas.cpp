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

struct Group {
    std::vector<std::weak_ptr<AtlasPage>> pages;
    int made = 0;
};

struct AtlasState {
    bool enabled = true;
    std::map<std::pair<std::string, FilterMode>, Group> groups;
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
    const std::size_t cut = name.find_last_of("/#");
    return cut == std::string::npos ? std::string() : name.substr(0, cut);
}
} // namespace

AtlasPage::AtlasPage(std::string name, FilterMode filter)
    : Texture(std::move(name), kSide, kSide, std::vector<std::uint8_t>(), filter) {}

bool AtlasPage::Allocate(int width, int height, int& x, int& y) {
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
    if (!Allocate((w + 2 * kPadding + 3) / 4 * 4, h + 2 * kPadding, left, top)) {
        return false;
    }
    // The picture, and around it its edge pixels repeated into the padding.
    std::vector<std::uint8_t>& pixels = MutablePixels();
    const std::uint8_t* from = texture.Pixels().data();
    for (int row = -kPadding; row < h + kPadding; ++row) {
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

void AtlasPage::Release(int x, int y, int width, int) {
    --placed_;
    const int left = x - kPadding;
    const int top = y - kPadding;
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
    texture.packed_ = true;
    if (dynamic_cast<const AtlasPage*>(&texture) || texture.Width() > kMaxPackedSide ||
        texture.Height() > kMaxPackedSide || texture.Width() <= 0 || texture.Height() <= 0) {
        return;
    }
    Group& group = state.groups[{GroupOf(texture.Name()), texture.Filter()}];
    std::erase_if(group.pages, [](const std::weak_ptr<AtlasPage>& page) { return page.expired(); });
    int x = 0;
    int y = 0;
    for (const auto& weak : group.pages) {
        auto page = weak.lock();
        if (page->Place(texture, x, y)) {
            texture.page_ = std::move(page);
            texture.pageX_ = x;
            texture.pageY_ = y;
            return;
        }
    }
    auto page = std::make_shared<AtlasPage>("atlas:" + GroupOf(texture.Name()) + "#" + std::to_string(group.made++),
                                            texture.Filter());
    if (page->Place(texture, x, y)) {
        group.pages.push_back(page);
        texture.page_ = std::move(page);
        texture.pageX_ = x;
        texture.pageY_ = y;
    }
}

void TextureAtlas::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool TextureAtlas::enabled() {
    return State().enabled;
}

int TextureAtlas::PageCount() {
    int count = 0;
    for (const auto& [key, group] : State().groups) {
        count += static_cast<int>(
            std::count_if(group.pages.begin(), group.pages.end(), [](const auto& page) { return !page.expired(); }));
    }
    return count;
}

} // namespace engine
