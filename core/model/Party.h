// An ordered list of units, held by shared reference: the battle and the capture and evolution screens work
// on the save's own unit objects.
#pragma once

#include "core/model/Unit.h"
#include "engine/codec/Json.h"

#include <memory>
#include <vector>

class Party {
public:
    std::vector<std::shared_ptr<Unit>> units;

    Party() = default;
    // A deep copy: a battle-ready copy of every unit, in order (no statuses, no buffers).
    Party(const Party& other);
    Party(Party&&) noexcept = default;
    Party& operator=(const Party&) = delete;
    Party& operator=(Party&&) noexcept = default;

    // One unit object per unit, in party order (the save key "PARTY").
    engine::Json getJsonData() const;

    // The index of the first unit with hp above 0, or -1.
    int firstLivingUnitIndex() const;
    void RemoveStatusEffects();
    void RemoveBuffers();
    void restoreAllUnits();
    // Nothing in the game calls this.
    void RestoreStamina();
    // Rescales a bot's party in place for an online duel at `levelCap`: rebuilt stats (one rebirth when the live
    // party holds a reborn unit), attack times 1.2, damaging skills, full restore.
    void PrepareForOnlineBot(int levelCap);
};
