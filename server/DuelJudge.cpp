#include "server/DuelJudge.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Json.h"

namespace server {

namespace {
std::string TypeOf(const DuelJudge::Message& message) {
    std::string text;
    if (!engine::Base64::Decode(message.data, text)) {
        return {};
    }
    const engine::Json::ParseResult parsed = engine::Json::Parse(text);
    return parsed.ok && parsed.value.IsObject() ? parsed.value["TYPE"].Value() : std::string();
}
} // namespace

bool DuelJudge::VictoryShown(const std::vector<Message>& relay, std::string_view player, std::string_view opponent,
                             std::int64_t playerLastSeen, std::int64_t opponentLastSeen, std::int64_t now) {
    bool moved = false;
    for (const Message& message : relay) {
        const std::string type = TypeOf(message);
        if (type == "INACTIVE") {
            // The first player to stop playing lost; nothing after it counts.
            return message.owner == opponent;
        }
        if (message.owner == player && (type == "EXECUTE_SKILL" || type == "WIN_FOR_NOT_CHOOSING_REPLACEMENT")) {
            moved = true;
        }
    }
    const bool opponentLeft = now - opponentLastSeen >= kLeftSeconds && opponentLastSeen < playerLastSeen;
    return moved || opponentLeft;
}

} // namespace server
