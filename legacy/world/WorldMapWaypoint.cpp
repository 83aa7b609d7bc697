/*
 * Expands compact route strings into one table entry per destination, so that finding the next hop
 * is a single lookup.
 */
#include "legacy/world/WorldMapWaypoint.h"

#include "engine/log/Log.h"
#include "legacy/world/WholeNumber.h"

#include <optional>

namespace {

// A range whose ends are exactly 1000 apart still passes.
constexpr int kMaxRouteSpan = 1000;

} // namespace

WorldMapWaypoint::WorldMapWaypoint(int id, std::vector<int> neighbours, const std::vector<std::string>& routeStrings,
                                   int coinPrice, bool unlocked, std::shared_ptr<MapNode> mapNode)
    : id(id), neighbours(std::move(neighbours)), coinPrice(coinPrice), unlocked(unlocked), mapNode(std::move(mapNode)) {
    for (const std::string& text : routeStrings) {
        const std::size_t first = text.find(',');
        // Without a first comma the second search is skipped, as npos + 1 would wrap to 0.
        const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
        std::optional<int> from, to, via;
        if (second != std::string::npos) {
            const std::string_view view(text);
            from = WholeNumber(view.substr(0, first));
            to = WholeNumber(view.substr(first + 1, second - first - 1));
            // The last part runs to the end of the text, so a fourth value such as "1,6,1,2" makes
            // it unreadable.
            via = WholeNumber(view.substr(second + 1));
        }
        if (!from || !to || !via || *to - *from > kMaxRouteSpan) {
            engine::Log::Error("[WorldMapWaypoint] route \"" + text + "\" is not three integers a,b,c; skipped");
            continue;
        }
        // A reversed range such as "5,3,1" adds nothing and is not logged.
        for (int destination = *from; destination <= *to; ++destination) {
            routes[destination] = *via;
        }
    }
}
