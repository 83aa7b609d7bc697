/*
 * Runs one egg spin as a chain of states driven by button presses, server answers and the timers
 * in Update. A press in Idle sends the request, and an accepted answer picks and saves the prize
 * and starts the spinner. A second press stops it on the prize, and a second later the info panel
 * opens; closing that returns to Idle. Each handler checks or sets status, so a step arriving in
 * the wrong state is ignored or has no button to start it. The frames map links the species names
 * to the spinner's pictures and is rebuilt on every stop.
 */
#include "legacy/wheel/WheelScreenController.h"

#include "content/species/MonsterDatabase.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/net/Server.h"
#include "legacy/screens/MenuInfoPanel.h"
#include "legacy/screens/MenuScreen.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/wheel/WheelAnswer.h"
#include "legacy/wheel/WheelSelectionScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/world/WholeNumber.h"

namespace {

// Creates the widgets under root and stores them in the controller's fields, which its methods
// then work on. The two boxes are built complete and switched off, so showing one later only needs
// SetActive. The last number given to sprites and labels is the depth: the connection box uses 20
// and 21, the info box 30 to 32, which keeps both above the screen's own 0 to 2.
void Build(engine::GameObject& root) {
    FrontScreens::StackScreen(root);
    engine::Transform& at = root.transform();
    // Added before the buttons, since each BoundButton call below needs the controller to bind its
    // method to.
    auto* wheel = root.AddComponent<WheelScreenController>();
    LegacyWidgets::Sprite("Background", at, {}, {1334, 750}, 0, LegacyWidgets::Picture("SHOP/BACKGROUND"));
    wheel->profileBox = &ProfileBox::Build(at, {0, 340, 0});
    LegacyWidgets::Sprite("Frame", at, {0, 20, 0}, {320, 320}, 1, LegacyWidgets::Picture("EXPLORE/SLOT"));
    wheel->spinnerSprite = &LegacyWidgets::Sprite("Spinner", at, {0, 20, 0}, {}, 2, nullptr);
    wheel->eggsAmountLabel = &LegacyWidgets::Label("Eggs", at, {0, -200, 0}, {400, 50}, 34, 2);
    wheel->spinButtonSprite = LegacyWidgets::Picture("WHEEL/USE");
    wheel->stopButtonSprite = LegacyWidgets::Picture("WHEEL/BUY");
    wheel->spinButton = &FrontScreens::BoundButton("SpinButton", at, {0, -290, 0}, "SPIN", *wheel,
                                                   &WheelScreenController::SpinButtonPressed);
    wheel->backButton = &FrontScreens::BoundButton("BackButton", at, {-520, -290, 0}, "BACK", *wheel,
                                                   &WheelScreenController::ExitButtonPressed);
    engine::WidgetSprite& connection =
        LegacyWidgets::Sprite("ConnectionBox", at, {}, {700, 200}, 20, LegacyWidgets::Picture("PROMPT"));
    wheel->connectionBox = &connection.gameObject();
    wheel->connectionLabel = &LegacyWidgets::Label("Label", connection.transform(), {}, {660, 80}, 32, 21);
    connection.gameObject().SetActive(false);
    engine::WidgetSprite& info =
        LegacyWidgets::Sprite("InfoBox", at, {}, {900, 560}, 30, LegacyWidgets::Picture("PROMPT"));
    wheel->infoBox = &info.gameObject();
    wheel->infoNameLabel = &LegacyWidgets::Label("Name", info.transform(), {0, 220, 0}, {800, 60}, 40, 31);
    // Builds one left-aligned stat line of the info box; the calls below differ only in name and
    // place.
    const auto line = [&](const char* name, float x, float y) {
        return engine::Ref<engine::WidgetLabel>(&LegacyWidgets::Label(name, info.transform(), {x, y, 0}, {380, 44}, 28,
                                                                      31, engine::TextAnchor::MiddleLeft));
    };
    wheel->infoTypeLabel = line("Type", -200, 160);
    wheel->infoRarenessLabel = line("Rareness", 230, 160);
    wheel->infoHPLabel = line("HP", -200, -60);
    wheel->infoMPLabel = line("MP", -200, -105);
    wheel->infoATKLabel = line("ATK", 230, -60);
    wheel->infoDEFLabel = line("DEF", 230, -105);
    wheel->infoAGILabel = line("AGI", 230, -150);
    wheel->infoLevelLabel = line("Level", -200, -150);
    wheel->infoEXPLabel = line("EXP", -200, -195);
    LegacyWidgets::Sprite("EXPBarBack", info.transform(), {150, -195, 0}, {304, 14}, 31,
                          LegacyWidgets::Picture("MENU/BAR-BACK"));
    wheel->infoExpBar = &LegacyWidgets::Sprite("EXPBar", info.transform(), {150, -195, 0}, {300, 10}, 32,
                                               LegacyWidgets::Picture("MENU/BAR-EXP"));
    wheel->infoEmptySkillSlotSprite = LegacyWidgets::Picture("MENU/INFO-SKILL");
    wheel->infoActiveSkillSlotSprite = LegacyWidgets::Picture("MENU/INFO-SKILL-ACTIVE");
    // Four slots in a row, 86 apart and 76 wide, which leaves gaps of 10: x runs -300, -214, -128,
    // -42.
    for (int i = 0; i < 4; ++i) {
        wheel->infoSkillSlots.emplace_back(&LegacyWidgets::Sprite("SkillSlot" + std::to_string(i), info.transform(),
                                                                  {-300.0f + 86.0f * static_cast<float>(i), 60, 0},
                                                                  {76, 76}, 31, wheel->infoEmptySkillSlotSprite));
    }
    // Starts with no picture and no size; LoadInfo gives it both from the prize's first idle
    // frame.
    wheel->infoSprite = &LegacyWidgets::Sprite("Picture", info.transform(), {160, 30, 0}, {}, 31, nullptr);
    wheel->infoBackButton = &FrontScreens::BoundButton("InfoBack", info.transform(), {0, -230, 0}, "OK", *wheel,
                                                       &WheelScreenController::InfoBackButtonPressed);
    info.gameObject().SetActive(false);
}

} // namespace

void WheelScreenController::Register() {
    engine::Templates::Register(kTemplate, Build);
}

// Takes over the kind of egg from a static of the selection screen, which has to be set before
// this screen is instantiated. The copy stays fixed for the life of the screen.
void WheelScreenController::Awake() {
    status = Status::Idle;
    usingGoldenEggs = WheelSelectionScreenController::choseGoldenEggs;
}

void WheelScreenController::Start() {
    RefreshCandidates();
    RefreshEggsAmountLabel();
}

// Clears requests only if this screen is still the handler, so a request made by another handler
// survives its destruction.
void WheelScreenController::OnDestroy() {
    if (Server::serverHandler == this) {
        Server::ClearRequests();
    }
}

int WheelScreenController::GetEggs() const {
    return usingGoldenEggs ? Core::GetGoldenEggs() : Core::GetSilverEggs();
}

void WheelScreenController::RefreshEggsAmountLabel() {
    if (eggsAmountLabel) {
        eggsAmountLabel->SetText("x " + std::to_string(GetEggs()));
    }
}

// Draws up to kCandidates different species and loads one frame for each. The list is a local copy
// from which each drawn name is erased, so none comes twice; with only three species the loop ends
// after three. The spinner's index and timer go back to zero because the old index might not fit
// the new list.
void WheelScreenController::RefreshCandidates() {
    possibleMonstersInThisSession.clear();
    frames.clear();
    std::vector<std::string> species = MonsterDatabase::monsterList();
    spinnerIndex = 0;
    spinnerTimer = 0;
    for (int i = 0; i < kCandidates && !species.empty(); ++i) {
        const int index = engine::Random::Range(0, static_cast<int>(species.size()));
        possibleMonstersInThisSession.push_back(species[index]);
        species.erase(species.begin() + index);
    }
    // Has to come before the loading loop, so that the clearing cannot hit the frames loaded for
    // the new candidates.
    Core::ClearAllMonsterSprites();
    for (const std::string& name : possibleMonstersInThisSession) {
        if (const std::shared_ptr<MonsterData> data = Core::GetMonsterData(name)) {
            data->loadFirstIdleSprite();
            // Keyed by the trimmed upper-case name, because the prize unit is created from an
            // upper-case name and Stop looks its frame up by that. A species without idle pictures
            // gets a null entry, which shows as an empty spinner.
            frames[WheelAnswerKey(name)] = data->idleSprites->empty() ? nullptr : data->idleSprites->front();
        }
    }
}

// A null sprite empties the spinner but leaves its size alone. Any other sprite also resizes the
// widget to the picture's own size, as the candidates' pictures can differ.
void WheelScreenController::SetSpinnerSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!spinnerSprite) {
        return;
    }
    spinnerSprite->SetSprite(sprite);
    if (sprite) {
        spinnerSprite->SetSize(static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
    }
}

// Does nothing while the index lies outside the list, as with no candidates at all. A candidate
// without a frame empties the spinner instead of leaving the previous picture up.
void WheelScreenController::RefreshSpinnerSprite() {
    if (spinnerIndex >= 0 && spinnerIndex < static_cast<int>(possibleMonstersInThisSession.size())) {
        const auto frame = frames.find(WheelAnswerKey(possibleMonstersInThisSession[spinnerIndex]));
        SetSpinnerSprite(frame == frames.end() ? nullptr : frame->second);
    }
}

void WheelScreenController::SetSpinPicture(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* button = spinButton ? spinButton->GetComponent<engine::WidgetButton>() : nullptr) {
        Core::ChangeWidgetButtonSprites(*button, sprite);
    }
}

// Gives an empty name when there are no candidates, as there is no index to draw then. The result
// does not depend on spinnerIndex, so the moment the player stops the spinner has no influence on
// the prize.
std::string WheelScreenController::PickWinner() const {
    if (possibleMonstersInThisSession.empty()) {
        return {};
    }
    return possibleMonstersInThisSession[engine::Random::Range(0,
                                                               static_cast<int>(possibleMonstersInThisSession.size()))];
}

// One button both starts and stops. The stop is tested first and has no pause, while a new request
// needs Idle and kSpinPause seconds since the last one. The timer starts out at kSpinPause, so the
// first press on a fresh screen counts at once.
void WheelScreenController::SpinButtonPressed() {
    if (status == Status::Spinning) {
        Stop();
        return;
    }
    if (status != Status::Idle || pressedSpinButtonTimer < kSpinPause) {
        return;
    }
    pressedSpinButtonTimer = 0;
    // Must be set before Server::Update below: ResponseReceived drops any answer that comes in
    // another state.
    status = Status::ConsumingEgg;
    if (usingGoldenEggs) {
        Server::TryToConsumeGoldenEgg(this);
    } else {
        Server::TryToConsumeSilverEgg(this);
    }
    Server::Update();
    connectionTimer = 0;
    if (profileBox) {
        profileBox->Disable();
    }
}

// Server::Update runs first, so an answer delivered in it already changes the state that the
// switch sees in the same frame.
void WheelScreenController::Update() {
    Server::Update();
    const float dt = engine::Time::deltaTime();
    switch (status) {
    case Status::ConsumingEgg:
        // True only in the frame where the timer crosses one second, for example from 0.99 with a
        // dt of 0.02. The box is therefore shown once, and an answer that comes sooner avoids it
        // altogether.
        if (connectionTimer < 1.0f && connectionTimer + dt >= 1.0f) {
            FrontScreens::SetShown(connectionBox, true);
            if (connectionLabel) {
                connectionLabel->SetText(Core::getLine("WHEELSCREEN", 0));
            }
        }
        connectionTimer += dt;
        break;
    case Status::Spinning:
        spinnerTimer += dt;
        // The test for an empty list also protects the modulo below from dividing by zero.
        if (spinnerTimer >= 0.1f && !possibleMonstersInThisSession.empty()) {
            // Subtracting the step instead of zeroing the timer carries the rest over: 0.13 leaves
            // 0.03 for the next step. At most one step is made per frame.
            spinnerTimer -= 0.1f;
            spinnerIndex = (spinnerIndex + 1) % static_cast<int>(possibleMonstersInThisSession.size());
            RefreshSpinnerSprite();
        }
        break;
    case Status::WaitingForWinner:
        winnerTimer += dt;
        // Leaves the prize standing in the spinner for a second before the info panel covers the
        // screen.
        if (winnerTimer >= 1.0f) {
            winnerTimer = 0;
            status = Status::ShowingInfo;
            LoadInfo(wonUnit);
        }
        break;
    case Status::ShowingInfo:
        // Without loaded frames there is nothing to step through, and the modulo below would
        // divide by zero.
        if (infoBox && infoBox->activeSelf() && loadedMonsterData && !loadedMonsterData->idleSprites->empty()) {
            animTimer += dt;
            if (animTimer >= 0.04f) {
                animTimer = 0;
                animIndex = (animIndex + 1) % static_cast<int>(loadedMonsterData->idleSprites->size());
                if (infoSprite) {
                    infoSprite->SetSprite((*loadedMonsterData->idleSprites)[animIndex]);
                }
            }
        }
        break;
    case Status::Idle:
        break;
    }
    // Counts in every state, so the time spent spinning and reading the info panel is part of the
    // pause before the next request.
    pressedSpinButtonTimer += dt;
}

void WheelScreenController::ResponseReceived(const std::vector<std::string>& lines) {
    if (status != Status::ConsumingEgg) {
        return;
    }
    // Counts that are not whole numbers make the answer one that changes nothing.
    const auto golden = lines.size() >= 4 ? WholeNumber(lines[2]) : std::nullopt;
    const auto silver = lines.size() >= 4 ? WholeNumber(lines[3]) : std::nullopt;
    if (!golden || !silver || WheelAnswerKey(lines[0]) != "FOUND") {
        status = Status::Idle;
        return;
    }
    Core::SetGoldenEggs(*golden);
    Core::SetSilverEggs(*silver);
    ProfileBox::RefreshAll();
    RefreshEggsAmountLabel();
    FrontScreens::SetShown(connectionBox, false);
    // The length is tested before lines[4] is read, since the check above only made sure of four
    // lines.
    if (WheelAnswerKey(lines[1]) != "TRUE" || lines.size() < 5 || !Server::AnalyzeSecurityPassword(lines[4])) {
        status = Status::Idle;
        return;
    }
    status = Status::Spinning;
    RefreshSpinnerSprite();
    SetSpinPicture(stopButtonSprite);
    if (eggsAmountLabel) {
        eggsAmountLabel->gameObject().SetActive(false);
    }
    FrontScreens::SetShown(backButton, false);
    // The prize is created, handed over and saved here, while the spinner is just starting. What
    // follows only displays it, so receiving it does not depend on the player pressing stop. A
    // null unit is skipped here, and Stop and LoadInfo allow for it too.
    wonUnit = Core::createUnit(engine::Utf8::ToUpper(PickWinner()), kPrizeLevel);
    if (wonUnit) {
        Core::ReceiveUnit(wonUnit);
    }
    Core::saveGame();
    Core::SpawnGameSaved();
}

// Puts the prize in the spinner and draws the next candidates straight away. The prize's frame has
// to be looked up before RefreshCandidates, which empties the frames map.
void WheelScreenController::Stop() {
    status = Status::WaitingForWinner;
    SetSpinPicture(spinButtonSprite);
    if (eggsAmountLabel) {
        eggsAmountLabel->gameObject().SetActive(true);
    }
    // Stays hidden until the info panel is closed, which brings it back together with the back
    // button.
    FrontScreens::SetShown(spinButton, false);
    const auto frame = wonUnit ? frames.find(WheelAnswerKey(wonUnit->name)) : frames.end();
    SetSpinnerSprite(frame == frames.end() ? nullptr : frame->second);
    winnerTimer = 0;
    // Holds the prize's picture through RefreshCandidates, which clears the monster sprites, so
    // that it can be set again afterwards.
    const std::shared_ptr<engine::Sprite> prize = spinnerSprite ? spinnerSprite->sprite() : nullptr;
    RefreshCandidates();
    SetSpinnerSprite(prize);
}

// Opens the box even for a null unit, because its OK button is the way back to Idle. A species
// missing from the database gets an empty type and the rareness name for -1.
void WheelScreenController::LoadInfo(const std::shared_ptr<Unit>& unit) {
    FrontScreens::SetShown(infoBox, true);
    if (!unit) {
        return;
    }
    if (infoNameLabel) {
        infoNameLabel->SetText(engine::Utf8::ToUpper(unit->name));
    }
    const MonsterDatabaseEntry* entry = MonsterDatabase::get(unit->name);
    const auto set = [](const engine::Ref<engine::WidgetLabel>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    set(infoTypeLabel, entry ? engine::Utf8::ToUpper(entry->element) : std::string());
    set(infoRarenessLabel, RarenessTags::name(entry ? entry->rareness : -1));
    set(infoHPLabel, "HP " + std::to_string(unit->hp) + " / " + std::to_string(unit->maxHP));
    set(infoMPLabel, "MP " + std::to_string(unit->mp) + " / " + std::to_string(unit->maxMP));
    set(infoATKLabel, "ATK " + std::to_string(unit->attack));
    set(infoDEFLabel, "DEF " + std::to_string(unit->defense));
    set(infoAGILabel, "AGI " + engine::NumberText::FormatDouble(engine::NumberText::RoundHalfEven(unit->speed, 1)));
    set(infoLevelLabel, "[FFFF00]LV[-] " + std::to_string(unit->level));
    set(infoEXPLabel, "[00FFFF]EXP[-] " + std::to_string(unit->exp) + " / " + std::to_string(unit->nextEXP));
    if (infoExpBar) {
        infoExpBar->SetFillAmount(
            MenuScreen::Fraction(static_cast<float>(unit->exp), static_cast<float>(unit->nextEXP)));
    }
    MenuInfoPanel::ShowSkillSlots(infoSkillSlots, infoActiveSkillSlotSprite, infoEmptySkillSlotSprite, *unit);
    // Kept in a field because Update steps through its frames and InfoBackButtonPressed unloads
    // them. Here all idle sprites are loaded, where the candidates needed only the first.
    loadedMonsterData = Core::GetMonsterData(unit->name);
    if (loadedMonsterData) {
        loadedMonsterData->loadIdleSprites();
        if (infoSprite && !loadedMonsterData->idleSprites->empty()) {
            const auto& first = loadedMonsterData->idleSprites->front();
            infoSprite->SetSprite(first);
            // The first frame sets the size for the whole animation, as Update changes only the
            // sprite. With the scale of 0.4 a picture of 500 by 400 appears as 200 by 160.
            infoSprite->SetSize(static_cast<int>(first->Size().x), static_cast<int>(first->Size().y));
            infoSprite->transform().SetLocalScale({0.4f, 0.4f, 1});
        }
    }
    animIndex = 0;
    animTimer = 0;
}

// Ends the round: frees the prize's frames, brings the buttons back and returns to Idle. The
// pointer is reset after unLoad so that Update has nothing left to animate. With no eggs of this
// kind left the screen closes itself, since another spin could not be paid for.
void WheelScreenController::InfoBackButtonPressed() {
    FrontScreens::SetShown(infoBox, false);
    if (loadedMonsterData) {
        loadedMonsterData->unLoad();
    }
    loadedMonsterData.reset();
    FrontScreens::SetShown(spinButton, true);
    FrontScreens::SetShown(backButton, true);
    SetSpinnerSprite(nullptr);
    status = Status::Idle;
    // The egg counts may have changed, so the selection screen has to redraw its buttons.
    WheelSelectionScreenController::shouldUpdateDisplay = true;
    if (GetEggs() <= 0) {
        Core::PopContainer();
    }
}

// Leaves only from Idle, so a request under way or a prize not yet shown cannot be abandoned with
// this button.
void WheelScreenController::ExitButtonPressed() {
    if (status != Status::Idle) {
        return;
    }
    Server::ClearRequests();
    Core::ClearAllMonsterSprites();
    WheelSelectionScreenController::shouldUpdateDisplay = true;
    Core::PopContainer();
}
