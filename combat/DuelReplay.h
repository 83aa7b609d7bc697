// A duel replayed from its relay: both players' commands in the order the relay took them, each applied
// the way the opponent's game applies it (the same checks, the same resolver and shared dice, the same
// status ticks at each hand-over), so that the duel's end, and whose turn it is meanwhile, are known
// without either game's word. Every command carries the relay's time of its arrival; the rules that
// depend on a turn running out compare those times. The dice reset the game's shared generator for each
// draw, so replays must not run on two threads at once.
#pragma once

#include "core/model/Party.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class DuelReplay {
public:
    // A player's turn on its own device; the opponent's device counts 5 s more before it acts on it.
    static constexpr std::int64_t kTurnSeconds = 45;
    static constexpr std::int64_t kTurnLeeway = 5;

    enum class End {
        None,
        Fight,          // one side's last unit fainted
        StoppedPlaying, // a player said so (INACTIVE), or let its turn run out a second time
        NoReplacement,  // a player whose unit fainted did not choose the next in time
        Void,           // a party the rules cannot make: the duel never took place
    };

    // The dice draw from `sharedSeed` (the sum of the two players' own `seeds`, which settle equal speeds);
    // a unit above `levelCap` voids the duel.
    DuelReplay(std::int32_t sharedSeed, std::array<std::int32_t, 2> seeds, int levelCap);

    // One command (its JSON text) of player `side` (0 or 1), taken by the relay at `at`. Nothing after the
    // duel's end counts.
    void Apply(int side, std::string_view text, std::int64_t at);
    // The rules of a turn that ran out, by the relay's clock at `now`: the player whose turn it is loses
    // once its turn is over when its unit fainted, or when it already let a turn run out.
    void RunClock(std::int64_t now);

    End end() const { return end_; }
    // The side that won; -1 while the duel goes on or when it is void.
    int winner() const { return winner_; }
    // Whether both parties are known, so the battle runs.
    bool Started() const { return parties_[0] && parties_[1] && end_ != End::Void; }
    int turn() const { return turn_; }
    const Party* party(int side) const { return parties_[side].get(); }

private:
    Unit* Active(int side) const;
    void Begin(std::int64_t at);
    // `side` made a move; the other gets the turn after its unit's status tick.
    void HandOver(int to, std::int64_t at);
    void GiveTurn(int to, std::int64_t at);
    void ExecuteSkill(int side, int skillID, int nonce, std::int64_t at);
    void Blocked(int side, std::int64_t at);
    void Summon(int side, int index, bool forced, std::int64_t at);
    // Whether `side` moves first against the other's unit at `index` (equal speeds: the first units, then
    // the seeds, as `side`'s game decides it).
    bool MovesFirst(int side, const Unit& against) const;
    bool FirstUnitsFavour(int side) const;
    void Finish(End end, int winner);
    void CheckFight();

    std::int32_t sharedSeed_;
    std::array<std::int32_t, 2> seeds_;
    int levelCap_;
    std::array<bool, 2> startupSeen_{};
    std::array<std::shared_ptr<Party>, 2> parties_;
    std::array<int, 2> active_{};
    std::array<int, 2> missedTurns_{};
    int turn_ = -1;
    std::int64_t turnSince_ = 0;
    End end_ = End::None;
    int winner_ = -1;
};
