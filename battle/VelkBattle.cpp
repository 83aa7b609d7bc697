// The battle's creation, start-up, per-frame step and teardown.
#include "battle/VelkBattle.h"

#include "battle/BattleOpener.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/input/Gyroscope.h"
#include "engine/tween/Tweens.h"

std::string VelkBattle::backgroundToUse;
int VelkBattle::tutorial = -1;
bool VelkBattle::canShowEnemyPartySize = true;
engine::Vector3 VelkBattle::abstractLinesMovement{50, 0, 0};
engine::Vector3 VelkBattle::abstractRayAMovement{30, 0, 0};
engine::Vector3 VelkBattle::abstractRayBMovement{40, 0, 0};

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
} // namespace

VelkBattle::VelkBattle() = default;
VelkBattle::~VelkBattle() = default;

void VelkBattle::Awake() {
    engine::Gyroscope::SetEnabled(true);
    inventoryBackup = Inventory::GetJSONData();
    if (VelkSaveData::current) {
        gyroEnabled = VelkSaveData::current->settingsGyroscope;
        if (lowHPSource) {
            lowHPSource->SetVolume(VelkSaveData::current->settingsSFXVolume);
        }
    }
    RunningIPhoneX = VelkSaveData::RunningIPhoneX();
    HideCommandBoxes();
    SetShown(playerStatusBox, false);
    SetShown(enemyStatusBox, false);
}

void VelkBattle::Start() {
    incomingOnlineBattle = false;
    allowRun = allowCapture = allowItems = true;
    allowDefeat = false;
    BattleOpener* opener = BattleOpener::Current();
    if (opener) {
        const BattleOpener::Rules rules = opener->TakeRules();
        allowRun = rules.allowRun;
        allowCapture = rules.allowCapture;
        allowItems = rules.allowItems;
        allowDefeat = rules.allowDefeat;
        enemyParty = opener->IncomingEnemyParty();
    }
    if (VelkSaveData::current) {
        playerParty = std::shared_ptr<Party>(VelkSaveData::current, &VelkSaveData::current->playerParty);
        VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, true);
    }
}

void VelkBattle::Update() {}

void VelkBattle::OnDestroy() {
    engine::Tweens::Kill(kLoopGroup);
    engine::Tweens::Kill(kPostBattleGroup);
    engine::Tweens::Kill(kCoinsGroup);
}

void VelkBattle::ShowCommandBoxes() {
    SetShown(actionsBox, true);
    SetShown(skillsBox, true);
    SetShown(playerStatusBox, true);
    SetShown(captureBox, !trainerBattle && allowCapture);
}

void VelkBattle::HideCommandBoxes() {
    SetShown(actionsBox, false);
    SetShown(skillsBox, false);
    SetShown(captureBox, false);
}

Unit* VelkBattle::PlayerUnit() const {
    if (!playerParty || playerMonsterIndex < 0 || playerMonsterIndex >= static_cast<int>(playerParty->units.size())) {
        return nullptr;
    }
    return playerParty->units[playerMonsterIndex].get();
}

Unit* VelkBattle::EnemyUnit() const {
    if (!enemyParty || enemyMonsterIndex < 0 || enemyMonsterIndex >= static_cast<int>(enemyParty->units.size())) {
        return nullptr;
    }
    return enemyParty->units[enemyMonsterIndex].get();
}

std::shared_ptr<engine::Sequence> VelkBattle::NewSequence() {
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this, &gameObject());
    return sequence;
}

std::shared_ptr<engine::Sequence> VelkBattle::After(float seconds, std::function<void()> callback) {
    auto sequence = NewSequence();
    sequence->InsertCallback(seconds, std::move(callback));
    return sequence;
}
