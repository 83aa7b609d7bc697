/*
 * Runs a duel as a state machine fed by Apply, one command at a time, and by RunClock. The first
 * valid STARTUP of each side supplies its party; once both are there, Begin picks the active units
 * and the first turn. From then on commands change units, the active index and the turn, mostly
 * through HandOver, which ticks the status of the side about to play. Finish records the end,
 * after which Apply and RunClock do nothing. Commands must arrive in relay order, because each is
 * judged against the state left by the one before.
 */
#include "combat/DuelReplay.h"

#include "combat/DuelParty.h"
#include "combat/MoveResolver.h"
#include "combat/SharedDice.h"
#include "combat/StatusRules.h"
#include "content/skills/SkillDatabase.h"
#include "engine/codec/Json.h"
#include "engine/codec/NumberText.h"

namespace {
// The highest nonce a move may carry, and the highest skill id a move may name.
constexpr int kMaxNonce = 100;
constexpr int kHighestSkill = 139;

void Faint(Unit& unit) {
    unit.RemoveStatusEffects();
    unit.RemoveBuffers();
}

// The status step of a unit as the battle runs it: one turn passes (when `decrease`), then a damaging
// status takes its share.
void TickStatus(Unit* unit, bool decrease, bool tryingToPerformMove) {
    // A fainted or missing unit has nothing to tick, so callers may pass the result of Active
    // unchecked.
    if (!unit || unit->hp <= 0 || !unit->currentStatusEffect) {
        return;
    }
    if (decrease && !StatusRules::StepDuration(*unit)) {
        return;
    }
    if (StatusRules::ApplyTick(*unit, tryingToPerformMove, true)) {
        Faint(*unit);
    }
    // Checked after the tick, so a status that has run down to 0 still gets its chance to act
    // before it is removed.
    if (unit->currentStatusEffect && unit->currentStatusEffect->duration < 1) {
        unit->RemoveStatusEffects();
    }
}

// Leaves `value` untouched when the key doesn't hold a readable integer.
bool ReadInt(const engine::Json& command, const char* key, int& value) {
    std::int32_t read = 0;
    if (!engine::NumberText::ParseInt(command[key].Value(), read)) {
        return false;
    }
    value = read;
    return true;
}
} // namespace

DuelReplay::DuelReplay(std::int32_t sharedSeed, std::array<std::int32_t, 2> seeds, int levelCap)
    : sharedSeed_(sharedSeed), seeds_(seeds), levelCap_(levelCap) {}

// Null before the side's party exists or when the index is out of range, such as the -1 for no
// living unit. A fainted unit is still returned, so callers check hp themselves.
Unit* DuelReplay::Active(int side) const {
    const Party* party = parties_[side].get();
    const int index = active_[side];
    return party && index >= 0 && index < static_cast<int>(party->units.size()) ? party->units[index].get() : nullptr;
}

void DuelReplay::Finish(End end, int winner) {
    // The first end stands: a later CheckFight in the same command can't replace the winner
    // already set.
    if (end_ == End::None) {
        end_ = end;
        winner_ = winner;
    }
}

void DuelReplay::CheckFight() {
    // Side 0 is looked at first, so if both parties were down, side 1 would be the winner.
    for (int side = 0; side < 2; ++side) {
        if (parties_[side] && parties_[side]->firstLivingUnitIndex() < 0) {
            Finish(End::Fight, 1 - side);
        }
    }
}

bool DuelReplay::FirstUnitsFavour(int side) const {
    const float mine = parties_[side]->units.front()->speed;
    const float theirs = parties_[1 - side]->units.front()->speed;
    if (mine != theirs) {
        return mine > theirs;
    }
    // With equal seeds this is true for either side, so the answer depends on which side is asked.
    // Begin asks for side 0.
    return seeds_[side] >= seeds_[1 - side];
}

bool DuelReplay::MovesFirst(int side, const Unit& against) const {
    const Unit* mine = Active(side);
    if (!mine || mine->speed == against.speed) {
        return FirstUnitsFavour(side);
    }
    return mine->speed > against.speed;
}

void DuelReplay::Begin(std::int64_t at) {
    // Needs both parties in place, as FirstUnitsFavour reads their front units without a null
    // check.
    for (int side = 0; side < 2; ++side) {
        active_[side] = parties_[side]->firstLivingUnitIndex();
    }
    GiveTurn(FirstUnitsFavour(0) ? 0 : 1, at);
    CheckFight();
}

// Passes the turn without a status tick and restarts the turn's clock, even when the turn stays
// with the same side.
void DuelReplay::GiveTurn(int to, std::int64_t at) {
    turn_ = to;
    turnSince_ = at;
}

void DuelReplay::HandOver(int to, std::int64_t at) {
    // The tick falls on the receiving side's unit, so a status loses a turn when its bearer is
    // about to play.
    TickStatus(Active(to), true, false);
    GiveTurn(to, at);
}

void DuelReplay::Apply(int side, std::string_view text, std::int64_t at) {
    if (end_ != End::None || side < 0 || side > 1) {
        return;
    }
    const engine::Json::ParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        return;
    }
    const engine::Json& command = parsed.value;
    const std::string& type = command["TYPE"].Value();
    const int other = 1 - side;
    if (type == "STARTUP") {
        // Only a player's first start-up counts, as for the opponent that applies it.
        if (startupSeen_[side]) {
            return;
        }
        startupSeen_[side] = true;
        parties_[side] = DuelParty::Rebuild(command["PARTY"], levelCap_);
        if (!parties_[side]) {
            // No winner for a void duel. Otherwise the battle opens with the second valid party;
            // the first one just waits.
            Finish(End::Void, -1);
        } else if (parties_[other]) {
            Begin(at);
        }
        return;
    }
    // The games drop every battle command that comes before their battle opens.
    if (!Started()) {
        return;
    }
    int value = 0;
    if (type == "INACTIVE") {
        Finish(End::StoppedPlaying, other);
    } else if (type == "EXECUTE_SKILL") {
        int nonce = 0;
        // Out of turn, or with an unreadable number, the command is ignored and the turn doesn't
        // move.
        if (turn_ == side && ReadInt(command, "SKILL_ID", value) && ReadInt(command, "NONCE", nonce)) {
            ExecuteSkill(side, value, nonce, at);
        }
    } else if (type == "SUMMON_BATTLER_FREE" || type == "SUMMON_BATTLER_FORCED") {
        if (ReadInt(command, "INDEX", value)) {
            Summon(side, value, type == "SUMMON_BATTLER_FORCED", at);
        }
    } else if (turn_ == side && type == "BLOCKED_BY_STATUS_EFFECT") {
        Blocked(side, at);
    } else if (turn_ == side && type == "RESTING") {
        if (Unit* unit = Active(side)) {
            StatusRules::Rest(*unit);
        }
        GiveTurn(other, at);
    } else if (turn_ == side && type == "GIVE_TURN") {
        // Giving the turn away counts as a missed one, which RunClock later holds against this
        // side.
        missedTurns_[side] += 1;
        GiveTurn(other, at);
    } else if (type == "TAKE_TURN") {
        // The opponent may take a turn only once it has all but run out.
        if (turn_ == other && at - turnSince_ >= kTurnSeconds - kTurnLeeway) {
            missedTurns_[other] += 1;
            GiveTurn(side, at);
        }
    } else if (type == "WIN_FOR_NOT_CHOOSING_REPLACEMENT") {
        const Unit* theirs = Active(other);
        if (theirs && theirs->hp > 0) {
            // The claim is false while the opponent's unit stands: its game takes the win.
            Finish(End::StoppedPlaying, other);
        } else if (turn_ == other && at - turnSince_ >= kTurnSeconds - kTurnLeeway) {
            Finish(End::NoReplacement, side);
        }
    }
    // Reached by any command that got past the opening checks, so a faint from a move or a status
    // tick ends the duel at once if it was the last unit.
    CheckFight();
}

void DuelReplay::ExecuteSkill(int side, int skillID, int nonce, std::int64_t at) {
    Unit* source = Active(side);
    Unit* target = Active(1 - side);
    // A skill the unit doesn't have is ignored and keeps the turn, unlike the failures below,
    // which use it up.
    if (!source || !target || skillID == 0 || !source->HasSkillEquipped(skillID)) {
        return;
    }
    if (StatusRules::BlocksMove(*source)) {
        Blocked(side, at);
        return;
    }
    const SkillDatabase::Entry skill = SkillDatabase::get(skillID);
    // An unknown skill or too little mp costs the turn but no mp.
    if (!skill || source->mp < skill->cost) {
        HandOver(1 - side, at);
        return;
    }
    // Paid before the nonce and id are checked, so a move refused there still loses its mp as well
    // as the turn.
    source->mp -= skill->cost;
    if (nonce < 1 || nonce > kMaxNonce || skillID > kHighestSkill) {
        HandOver(1 - side, at);
        return;
    }
    SharedDice dice(sharedSeed_, nonce);
    const MoveContext context{false, true, false, false};
    const MoveOutcome outcome = MoveResolver::Resolve(*skill, *source, *target, context, dice);
    if (MoveResolver::ApplyAll(*skill, outcome, *source, *target)) {
        Faint(*target);
    }
    // When the target has fainted its tick is skipped, and its side holds the turn while it picks
    // a replacement.
    HandOver(1 - side, at);
}

void DuelReplay::Blocked(int side, std::int64_t at) {
    Unit* unit = Active(side);
    // No turn is taken off the status here; the duration was already stepped when the turn was
    // handed to this side.
    TickStatus(unit, false, true);
    if (unit && unit->hp <= 0) {
        // Confusion knocked it out: its side keeps the turn to choose a replacement.
        GiveTurn(side, at);
        return;
    }
    HandOver(1 - side, at);
}

void DuelReplay::Summon(int side, int index, bool forced, std::int64_t at) {
    const Party& party = *parties_[side];
    if (index < 0 || index >= static_cast<int>(party.units.size()) || party.units[index]->hp <= 0 ||
        (!forced && index == active_[side])) {
        return;
    }
    const Unit* standing = Active(side);
    if (forced && standing && standing->hp > 0) {
        // A forced switch while the unit stands is a failed move in its turn.
        if (turn_ == side) {
            HandOver(1 - side, at);
        }
        return;
    }
    if (!forced && turn_ != side) {
        return;
    }
    active_[side] = index;
    // A free switch uses up the turn. After a faint, the turn goes to whichever side moves first
    // with the new unit on the field.
    if (!forced || MovesFirst(1 - side, *party.units[index])) {
        HandOver(1 - side, at);
    } else {
        HandOver(side, at);
    }
}

void DuelReplay::RunClock(std::int64_t now) {
    // Before 45 s nothing is decided. After that, a first overrun with a standing unit changes
    // nothing here; the turn moves on through TAKE_TURN or GIVE_TURN.
    if (end_ != End::None || !Started() || now - turnSince_ < kTurnSeconds) {
        return;
    }
    const Unit* unit = Active(turn_);
    if (!unit || unit->hp <= 0) {
        Finish(End::NoReplacement, 1 - turn_);
    } else if (missedTurns_[turn_] >= 1) {
        Finish(End::StoppedPlaying, 1 - turn_);
    }
}
