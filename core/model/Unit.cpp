#include "core/model/Unit.h"

#include "content/skills/SkillDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/SaveNumbers.h"
#include "core/model/UnitFactory.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

// A field added to the class must be added here too, or copies silently get its default. Status
// and buffers are left out on purpose by this list.
Unit::Unit(const Unit& other)
    : name(other.name), level(other.level), hp(other.hp), maxHP(other.maxHP), mp(other.mp), maxMP(other.maxMP),
      attack(other.attack), defense(other.defense), speed(other.speed), exp(other.exp), nextEXP(other.nextEXP),
      skills(other.skills), rebirths(other.rebirths) {}

namespace {

// The stored members a unit reads, in their written order.
enum StoredField { Name, Level, Hp, MaxHp, Mp, MaxMp, Attack, Defense, Speed, Exp, NextExp, Rebirths, Skills, Count };
constexpr std::array<std::string_view, StoredField::Count> kStoredKeys = {
    "NAME",    "LEVEL", "HP",  "MAX_HP",   "MP",       "MAX_MP", "ATTACK",
    "DEFENSE", "SPEED", "EXP", "NEXT_EXP", "REBIRTHS", "SKILLS"};

// The unit's members found in one pass over the object, each key tried first where the written order puts it;
// a key the object lacks reads as the empty node, as a lookup gives it.
std::array<const engine::Json*, StoredField::Count> FindStoredFields(const engine::Json& data) {
    static const engine::Json none;
    std::array<const engine::Json*, StoredField::Count> fields;
    fields.fill(&none);
    std::size_t expected = 0;
    for (const engine::Json::Member& member : data.Members()) {
        for (std::size_t tried = 0; tried < kStoredKeys.size(); ++tried) {
            const std::size_t field = (expected + tried) % kStoredKeys.size();
            if (member.Is(kStoredKeys[field])) {
                fields[field] = &member.value;
                expected = field + 1;
                break;
            }
        }
    }
    return fields;
}

} // namespace

Unit::Unit(const engine::Json& data) {
    const auto fields = FindStoredFields(data);
    name = fields[Name]->Value();
    level = fields[Level]->AsInt();
    hp = fields[Hp]->AsInt();
    maxHP = fields[MaxHp]->AsInt();
    mp = fields[Mp]->AsInt();
    maxMP = fields[MaxMp]->AsInt();
    attack = fields[Attack]->AsInt();
    defense = fields[Defense]->AsInt();
    speed = SaveNumbers::FiniteFloat(*fields[Speed], 0.0f);
    exp = fields[Exp]->AsInt();
    nextEXP = fields[NextExp]->AsInt();
    rebirths = fields[Rebirths]->AsInt();
    if (nextEXP <= 0) {
        // A threshold every gain reaches would call for a level-up at each victory without building one.
        nextEXP = UnitFactory::NextExpForLevel(level);
    }
    const engine::Json& stored = *fields[Skills];
    const int count = std::min(stored.Count(), skillSlots);
    for (int slot = 0; slot < count; ++slot) {
        const std::int32_t id = stored[slot].AsInt();
        const bool unreadable = id == 0 && stored[slot].Value() != "0";
        if (unreadable || (id != 0 && !SkillDatabase::get(id))) {
            // A skill the table lacks would fail when the battle resolves the slot; the slot reads as empty.
            engine::Log::Warning("[Unit] " + name + ": unknown skill id " + stored[slot].Value() + " dropped");
            continue;
        }
        skills[static_cast<std::size_t>(slot)] = id;
    }
    // The slots are used from the front (EquipSkill fills the first gap, a new skill goes after the filled
    // ones): a stored or dropped gap is closed.
    PackSkills();
}

std::shared_ptr<Unit> Unit::FromJsonData(const engine::Json& data) {
    if (!data.IsObject()) {
        engine::Log::Warning("[Unit] left out a stored unit that is not an object");
        return nullptr;
    }
    auto unit = std::make_shared<Unit>(data);
    // The species is checked after construction because the name comes from the parsed unit.
    if (!VelkMonstersMetadata::Get(unit->name)) {
        engine::Log::Warning("[Unit] left out a stored unit of unknown species \"" + unit->name + "\"");
        return nullptr;
    }
    return unit;
}

namespace {

// The stored fields in their written order: the tree and the text are written from this one list.
template <class Out> void WriteStored(const Unit& unit, Out& out) {
    out.Text("NAME", unit.name);
    out.Int("LEVEL", unit.level);
    out.Int("HP", unit.hp);
    out.Int("MAX_HP", unit.maxHP);
    out.Int("MP", unit.mp);
    out.Int("MAX_MP", unit.maxMP);
    out.Int("ATTACK", unit.attack);
    out.Int("DEFENSE", unit.defense);
    // Speed is the one real number among the fields, so it is formatted to text first.
    out.Text("SPEED", engine::NumberText::FormatFloat(unit.speed));
    out.Int("EXP", unit.exp);
    out.Int("NEXT_EXP", unit.nextEXP);
    out.Int("REBIRTHS", unit.rebirths);
    out.Ints("SKILLS", unit.skills);
}

// Adapter that builds the JSON tree; it refers to the caller's object and must not outlive it.
struct TreeOut {
    engine::Json& data;
    void Text(const char* key, std::string_view text) { data.Set(key, text); }
    void Int(const char* key, std::int64_t value) { data.Set(key, engine::Json::FromInt(value)); }
    template <class List> void Ints(const char* key, const List& values) {
        // Set returns the stored array, so the ids are added in place.
        engine::Json& list = data.Set(key, engine::Json::MakeArray());
        for (const auto value : values) {
            list.Add(engine::Json::FromInt(value));
        }
    }
};

// Adapter that streams the same fields to a writer; the caller opens and closes the surrounding
// object.
struct TextOut {
    engine::JsonTextWriter& out;
    void Text(const char* key, std::string_view text) { out.Key(key).Text(text); }
    void Int(const char* key, std::int64_t value) { out.Key(key).Int(value); }
    template <class List> void Ints(const char* key, const List& values) {
        out.Key(key).BeginArray();
        for (const auto value : values) {
            out.Int(value);
        }
        out.EndArray();
    }
};

} // namespace

engine::Json Unit::getJsonData() const {
    engine::Json data = engine::Json::MakeObject();
    TreeOut tree{data};
    WriteStored(*this, tree);
    return data;
}

void Unit::WriteJsonText(engine::JsonTextWriter& out) const {
    TextOut text{out};
    out.BeginObject();
    WriteStored(*this, text);
    out.EndObject();
}

int Unit::countRealSkills() const {
    return static_cast<int>(std::count_if(skills.begin(), skills.end(), [](std::int32_t id) { return id != 0; }));
}

// Asking for id 0 tells whether an empty slot exists.
bool Unit::HasSkillEquipped(int id) const {
    return std::find(skills.begin(), skills.end(), id) != skills.end();
}

void Unit::EquipSkill(int id) {
    const auto empty = std::find(skills.begin(), skills.end(), 0);
    if (empty != skills.end()) {
        *empty = id;
    }
}

void Unit::UnequipSkill(int id) {
    std::replace(skills.begin(), skills.end(), static_cast<std::int32_t>(id), 0);
    PackSkills();
}

void Unit::PackSkills() {
    // Four passes of moving each id one slot forward into a gap: the ids end at the front in their order.
    for (int pass = 0; pass < skillSlots; ++pass) {
        // Ids 0, 0, 7, 9 become 0, 7, 9, 0 after the first pass and 7, 9, 0, 0 after the second.
        // One pass moves an id by one slot, so four passes cover the longest way, which is three
        // slots.
        for (std::size_t slot = 0; slot + 1 < skills.size(); ++slot) {
            if (skills[slot] == 0) {
                skills[slot] = skills[slot + 1];
                skills[slot + 1] = 0;
            }
        }
    }
}

bool Unit::HasEffect(std::string_view statusName) const {
    if (!currentStatusEffect) {
        return false;
    }
    return engine::Utf8::ToUpper(engine::Utf8::Trim(currentStatusEffect->name)) ==
           engine::Utf8::ToUpper(engine::Utf8::Trim(statusName));
}

void Unit::RemoveStatusEffects() {
    currentStatusEffect.reset();
}

void Unit::ApplyBuffer(const SkillBuffer& data) {
    // Copied first: `data` may be one of this unit's own buffers, which the removal below destroys.
    SkillBuffer copy = data;
    // Removing first keeps at most one buffer of a type and puts the renewed one at the end of the
    // list.
    RemoveBuffer(copy.type);
    buffers.push_back(std::move(copy));
}

void Unit::RemoveBuffer(std::string_view type) {
    if (const SkillBuffer* found = GetBuffer(type)) {
        // The found pointer lies inside the vector, so its distance from the start is the index to
        // erase.
        buffers.erase(buffers.begin() + (found - buffers.data()));
    }
}

void Unit::RemoveBuffers() {
    buffers.clear();
}

bool Unit::HasBuffer(std::string_view bufferName) const {
    return GetBuffer(bufferName) != nullptr;
}

SkillBuffer* Unit::GetBuffer(std::string_view bufferName) {
    // Casting const away is valid because this overload runs on a non-const unit. The pointer
    // becomes invalid once the buffer list grows or loses an element.
    return const_cast<SkillBuffer*>(std::as_const(*this).GetBuffer(bufferName));
}

const SkillBuffer* Unit::GetBuffer(std::string_view bufferName) const {
    const std::string wanted = engine::Utf8::ToUpper(bufferName);
    // The argument alone is upper-cased, so a stored type must already be in upper case to be
    // found.
    const auto found =
        std::find_if(buffers.begin(), buffers.end(), [&](const SkillBuffer& buffer) { return buffer.type == wanted; });
    return found == buffers.end() ? nullptr : &*found;
}

void Unit::StepOnBuffers() {
    // Ending comes before counting down: a buffer with 2 turns drops to 1 now and ends at the next
    // step. In the reverse order it would end a turn early.
    std::erase_if(buffers, [](const SkillBuffer& buffer) { return buffer.duration <= 1; });
    for (SkillBuffer& buffer : buffers) {
        --buffer.duration;
    }
}

void Unit::Restore() {
    hp = maxHP;
    mp = maxMP;
    RemoveBuffers();
    RemoveStatusEffects();
}
