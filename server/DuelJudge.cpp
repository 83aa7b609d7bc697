/*
 * Rebuilds the duel by feeding the relay's messages to a fresh replay in the order given, then
 * brings its clock up to now. An ending in the replay decides; only without one do the last-seen
 * times count.
 */
#include "server/DuelJudge.h"

#include "combat/DuelReplay.h"
#include "engine/codec/Base64.h"

namespace server {

DuelJudge::Verdict DuelJudge::Judge(const Duel& duel, const std::vector<Message>& relay, std::string_view player,
                                    std::int64_t now) {
    const int side = player == duel.players[0] ? 0 : 1;
    DuelReplay replay(duel.id, duel.seeds, duel.levelCap);
    std::string text;
    for (const Message& message : relay) {
        // Messages from anyone else, or with data that does not decode, are skipped.
        const int owner = message.owner == duel.players[0] ? 0 : (message.owner == duel.players[1] ? 1 : -1);
        if (owner >= 0 && engine::Base64::Decode(message.data, text)) {
            replay.Apply(owner, text, message.at);
        }
    }
    replay.RunClock(now);
    if (replay.end() == DuelReplay::End::Void) {
        return Verdict::Void;
    }
    if (replay.end() != DuelReplay::End::None) {
        return replay.winner() == side ? Verdict::Won : Verdict::Lost;
    }
    const std::int64_t mine = duel.lastSeen[side];
    const std::int64_t theirs = duel.lastSeen[1 - side];
    // With now 100, theirs 75 and mine 98, the opponent has been silent for 25 seconds and was
    // last seen first: Won. Equal times stay Undecided.
    if (replay.Started() && now - theirs >= kLeftSeconds && theirs < mine) {
        return Verdict::Won;
    }
    return Verdict::Undecided;
}

} // namespace server
