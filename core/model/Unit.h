// One monster as the game holds it: stats, four skill slots, rebirths and its battle state (status, buffers).
#pragma once

#include "content/skills/SkillBuffer.h"
#include "core/model/StatusEffect.h"
#include "engine/codec/Json.h"
#include "engine/codec/JsonTextWriter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Unit {
public:
    static constexpr int skillSlots = 4;

    std::string name;
    std::int32_t level = 0;
    std::int32_t hp = 0;
    std::int32_t maxHP = 0;
    std::int32_t mp = 0;
    std::int32_t maxMP = 0;
    std::int32_t attack = 0;
    std::int32_t defense = 0;
    float speed = 0;
    std::int32_t exp = 0;
    std::int32_t nextEXP = 0;
    // Skill ids of the four slots; 0 marks an empty slot.
    std::array<std::int32_t, skillSlots> skills{};
    std::int32_t rebirths = 0;
    std::optional<StatusEffect> currentStatusEffect;
    // Active buffers in the order they were applied; each is the unit's own copy of a skill's buffer.
    std::vector<SkillBuffer> buffers;

    Unit() = default;
    // A battle-ready copy: stats, skills and rebirths, but no status and no buffers.
    Unit(const Unit& other);
    Unit(Unit&&) noexcept = default;
    Unit& operator=(const Unit&) = delete;
    Unit& operator=(Unit&&) noexcept = default;
    // Reads a unit object as getJsonData writes it; missing or unparsable numbers (and a speed that is not
    // finite) read as 0; a skill id that the skill table lacks or that does not parse is dropped (with a log
    // line); the ids are packed to the front slots in their order, so no gap stays between them. A nextEXP of
    // 0 or less (or none) reads as the one the unit's level gives.
    explicit Unit(const engine::Json& data);

    // One stored or received unit: none, with a log line, when the element is not an object or names a species
    // that the species table lacks, so that one damaged unit never costs the others.
    static std::shared_ptr<Unit> FromJsonData(const engine::Json& data);

    // "NAME", "LEVEL", ..., "SKILLS", every value a string; status and buffers are not written.
    engine::Json getJsonData() const;
    // The same object written straight to text, as the save writes its units.
    void WriteJsonText(engine::JsonTextWriter& out) const;

    int countRealSkills() const;
    bool HasSkillEquipped(int id) const;
    // Writes `id` into the first empty slot; nothing when every slot is taken.
    void EquipSkill(int id);
    // Empties every slot holding `id`, then packs the remaining ids to the front in their order.
    void UnequipSkill(int id);

    // Whether the status's name equals `name`, both upper-cased and trimmed.
    bool HasEffect(std::string_view name) const;
    void RemoveStatusEffects();

    // Appends a copy of `data`, replacing an earlier buffer of the same type.
    void ApplyBuffer(const SkillBuffer& data);
    // Removes the first buffer whose stored type equals `type` upper-cased.
    void RemoveBuffer(std::string_view type);
    void RemoveBuffers();
    bool HasBuffer(std::string_view name) const;
    // The first buffer whose type equals `name` upper-cased, or null.
    SkillBuffer* GetBuffer(std::string_view name);
    const SkillBuffer* GetBuffer(std::string_view name) const;
    // One turn passes: buffers with 1 turn or less left end, the others lose a turn.
    void StepOnBuffers();

    // Full hit points and stamina, no buffers, no status.
    void Restore();

private:
    // Moves the ids to the front slots in their order, the empty slots to the end.
    void PackSkills();
};
