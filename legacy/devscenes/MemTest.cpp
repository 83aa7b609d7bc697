/*
 * Start fills the tables once and takes the species names from them; Update then moves `index`
 * through that list on a timer.
 */
#include "legacy/devscenes/MemTest.h"

#include "combat/ElementsTable.h"
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "core/model/Inventory.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "legacy/devscenes/MemoryReporter.h"
#include "legacy/state/Core.h"
#include "legacy/world/WorldMapData.h"

namespace {

constexpr int kFramesPerSecond = 60;

void Build() {
    engine::GameObject::Create("MemTest")->AddComponent<MemTest>();
    engine::GameObject::Create("MemoryReporter")->AddComponent<MemoryReporter>();
}

} // namespace

void MemTest::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void MemTest::Start() {
    engine::Time::SetTargetFrameRate(kFramesPerSecond);
    MonsterDatabase::load();
    SkillDatabase::load();
    SkillTreeDatabase::load();
    Core::loadLanguage("SPANISH");
    Inventory::load();
    WorldMapData::Load();
    ElementsTable::Load();
    // Taken after MonsterDatabase::load, which has to run before the list is asked for.
    names = MonsterDatabase::monsterList();
}

void MemTest::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= kStepSeconds) {
        // The excess is dropped: a frame of 0.25 s still moves one name, not two.
        timer = 0.0f;
        // Three names give 0, 1, 2, 0. The empty test prevents a remainder by zero.
        index = names.empty() ? 0 : (index + 1) % static_cast<int>(names.size());
    }
}
