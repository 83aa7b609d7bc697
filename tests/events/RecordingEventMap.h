// A map for events tests: it records every map operation an event, script or cut-scene asks for, as
// "Name(arguments)", and answers with nothing (or the events a test gives it), so the events layer is tested
// without the map scene. It is the live map while it exists.
#pragma once

#include "events/EventMap.h"
#include "events/VelkEvent.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

// The overrides of map operations hand their own name and arguments to Record, and eventForID
// alone also looks something up. Nothing checks that the name string matches the method, so a new
// override has to repeat it exactly.
class RecordingEventMap : public EventMap {
public:
    // Oldest first, and growing until a test clears it. Mutable because eventForID is const and is
    // recorded like the rest.
    mutable std::vector<std::string> calls;
    // The answers of eventForID, by event id. The pointers are not owned: a test that destroys an
    // event listed here has to take it out of the map as well.
    std::map<int, VelkEvent*> events;

    // Replaces whatever map was live before, so the one that woke last is the one `live` gives.
    void Awake() override { live = engine::Ref<EventMap>(this); }
    // Clears `live` only while it still names this map: if a second map has woken since, that one
    // stays live when this one goes.
    void OnDestroy() override {
        if (live.get() == this) {
            live = engine::Ref<EventMap>();
        }
    }

    // Whether a call of `name` was recorded, and the arguments of its last one.
    bool Called(const std::string& name) const { return !LastCall(name).empty(); }
    // Searches from the newest call back and gives its whole text, such as "FadeIn(2)". An empty
    // result can only mean that there was no call, since a recorded one has at least its name and
    // brackets; Called rests on that.
    std::string LastCall(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            // The bracket is part of the prefix so that "FadeOut" does not match
            // "FadeOutUlzarDream()". Searching backwards from position 0 tests the start of the
            // text and nothing further in.
            if (it->rfind(name + "(", 0) == 0) {
                return *it;
            }
        }
        return "";
    }

    void TransferToMap(int mapID, int x, int y, const std::string& direction) override {
        Record("TransferToMap", mapID, x, y, direction);
    }
    // Gives no sprite, so code that runs on this map has to cope with null.
    engine::WidgetSprite* SpawnGFX(const std::string& gfxName, int x, int y, float sx, float sy, float speed,
                                   bool reversible, bool destroyOnEnd, bool top, int spriteID) override {
        Record("SpawnGFX", gfxName, x, y, sx, sy, speed, reversible, destroyOnEnd, top, spriteID);
        return nullptr;
    }
    // The sprite is written as a placeholder: SpawnBottomSprite(_,3,4,8) for position 3,4 and id
    // 8. Which sprite was asked for cannot be read from the record.
    engine::GameObject* SpawnBottomSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID) override {
        Record("SpawnBottomSprite", sprite, x, y, spriteID);
        return nullptr;
    }
    void DestroyTaggedBottomSprite(int spriteID) override { Record("DestroyTaggedBottomSprite", spriteID); }
    void DestroyTaggedTopSprite(int spriteID) override { Record("DestroyTaggedTopSprite", spriteID); }
    void SpawnWardenParticles() override { Record("SpawnWardenParticles"); }
    void StopWardenParticles() override { Record("StopWardenParticles"); }
    void spawnLeavesGenerator() override { Record("spawnLeavesGenerator"); }
    void spawnLeavesGeneratorIntense() override { Record("spawnLeavesGeneratorIntense"); }
    void KillLeavesGenerator() override { Record("KillLeavesGenerator"); }
    void EnterClimbMode(const std::string& direction) override { Record("EnterClimbMode", direction); }
    void ExitClimbMode() override { Record("ExitClimbMode"); }
    // The lookup is recorded even when it finds nothing, so it shows up in a test that counts
    // calls. operator[] would not do here: it cannot be used in a const method, and it adds an
    // entry for an unknown id.
    VelkEvent* eventForID(int eventID) const override {
        Record("eventForID", eventID);
        return events.count(eventID) ? events.at(eventID) : nullptr;
    }
    // The event is not started, even when `events` holds it; a test that wants it to run steps it
    // with ExecuteCommands.
    void ExecuteEvent(int id) override { Record("ExecuteEvent", id); }
    void UpdateCurrentEventExecution() override { Record("UpdateCurrentEventExecution"); }
    void CheckForEventPageRequirements() override { Record("CheckForEventPageRequirements"); }
    void UpdateEventDepths() override { Record("UpdateEventDepths"); }
    void CheckForGrassClipping(VelkEvent* ev) override { Record("CheckForGrassClipping", ev); }
    // The event stays alive and stays in `events`; only the request is kept, such as
    // KillEvent(9,true).
    void KillEvent(int eventID, bool permanently) override { Record("KillEvent", eventID, permanently); }
    void SpecialMove(const std::string& target, const std::string& direction, int steps, float duration) override {
        Record("SpecialMove", target, direction, steps, duration);
    }
    void PixelMove(const std::string& target, int x, int y, float duration) override {
        Record("PixelMove", target, x, y, duration);
    }
    void TrailerWildBattle() override { Record("TrailerWildBattle"); }
    void EnterBattle() override { Record("EnterBattle"); }
    void BeginTrainerBattle(const std::string& partyName) override { Record("BeginTrainerBattle", partyName); }
    void PlayerEventPositionChanged() override { Record("PlayerEventPositionChanged"); }
    void DisplayTextMessage(const std::string& name, const std::string& message, const std::string& face,
                            const std::string& faceSide) override {
        Record("DisplayTextMessage", name, message, face, faceSide);
    }
    // No answer comes from here. A test gives one by calling ChoiceSelectedYes or ChoiceSelectedNo
    // on the event.
    void DisplayChoices(const std::string& firstOption, const std::string& secondOption) override {
        Record("DisplayChoices", firstOption, secondOption);
    }
    void ShowNarration(const std::string& input) override { Record("ShowNarration", input); }
    void StopNarration() override { Record("StopNarration"); }
    void ShowNotification(const std::string& text, float duration) override {
        Record("ShowNotification", text, duration);
    }
    void moveZoomContainer(int x, int y, float duration) override { Record("moveZoomContainer", x, y, duration); }
    void ZoomMap(float x, float y, float duration) override { Record("ZoomMap", x, y, duration); }
    void DuzivZoom() override { Record("DuzivZoom"); }
    void FadeOut(float r, float g, float b, float a, float duration) override {
        Record("FadeOut", r, g, b, a, duration);
    }
    void FadeIn(float duration) override { Record("FadeIn", duration); }
    void TintScreen(float r, float g, float b, float a, float alpha, float speed) override {
        Record("TintScreen", r, g, b, a, alpha, speed);
    }
    void Untint(float duration) override { Record("Untint", duration); }
    void SpawnFlash(float r, float g, float b, float a, float fadeInDuration, float fadeOutDuration) override {
        Record("SpawnFlash", r, g, b, a, fadeInDuration, fadeOutDuration);
    }
    void ShakeScreen(int type, int intensity, float duration) override {
        Record("ShakeScreen", type, intensity, duration);
    }
    void PerformHealingAnimation() override { Record("PerformHealingAnimation"); }
    void ShowHealingOnPlayerTower() override { Record("ShowHealingOnPlayerTower"); }
    void ShowStorySlide(const std::string& slideName) override { Record("ShowStorySlide", slideName); }
    void HideStorySlide() override { Record("HideStorySlide"); }
    void PrepareDuziv() override { Record("PrepareDuziv"); }
    void RaiseDuziv() override { Record("RaiseDuziv"); }
    // An empty permaID leaves nothing between its commas, as in
    // ShowFrameAnimation(3,1,2,0,0,1,1,,0).
    engine::GameObject* ShowFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX, float scaleY,
                                           const std::string& permaID, float permaInterval) override {
        Record("ShowFrameAnimation", id, x, y, offsetX, offsetY, scaleX, scaleY, permaID, permaInterval);
        return nullptr;
    }
    void KillPermaFrameAnimation(const std::string& permaID) override { Record("KillPermaFrameAnimation", permaID); }
    // A list is written as one "_", so {3, 4} and {5} both give StopEventAnimation(_): a test sees
    // that the call came but not for which ids.
    void StopEventAnimation(const std::vector<int>& ids) override { Record("StopEventAnimation", ids); }
    void ResumeEventAnimation(const std::vector<int>& ids) override { Record("ResumeEventAnimation", ids); }
    void PlayBGM(const std::string& name) override { Record("PlayBGM", name); }
    void StopBGM() override { Record("StopBGM"); }
    void PlaySFX(const std::string& name) override { Record("PlaySFX", name); }
    void ShowZarnmiteCounter() override { Record("ShowZarnmiteCounter"); }
    void ShowFlashback(int index) override { Record("ShowFlashback", index); }
    void KillFlashback() override { Record("KillFlashback"); }
    void StartLuxaBGRecolor() override { Record("StartLuxaBGRecolor"); }
    void StopLuxaBGRecolor() override { Record("StopLuxaBGRecolor"); }
    void RocketPunch(const std::string& target) override { Record("RocketPunch", target); }
    void EnterVolleyballScene() override { Record("EnterVolleyballScene"); }
    void FrozenTrainOut() override { Record("FrozenTrainOut"); }
    void PerformPlayerVictoryAnimation() override { Record("PerformPlayerVictoryAnimation"); }
    void StopPlayerVictoryAnimation() override { Record("StopPlayerVictoryAnimation"); }
    void SpawnUlzarDream() override { Record("SpawnUlzarDream"); }
    void ShowUlzarDreamPicture(int index) override { Record("ShowUlzarDreamPicture", index); }
    void FadeOutUlzarDream() override { Record("FadeOutUlzarDream"); }
    void KillUlzarDream() override { Record("KillUlzarDream"); }
    void ShowHatcheryMenu() override { Record("ShowHatcheryMenu"); }
    void OpenRegularShop() override { Record("OpenRegularShop"); }
    void ShowZarnBoxTutorial() override { Record("ShowZarnBoxTutorial"); }
    void ShowPremiumTutorial() override { Record("ShowPremiumTutorial"); }
    void RonTutorialWheel() override { Record("RonTutorialWheel"); }
    void RonTutorialPremium() override { Record("RonTutorialPremium"); }
    void FinishRonTutorial() override { Record("FinishRonTutorial"); }
    void ShowStarterSelectionMenu() override { Record("ShowStarterSelectionMenu"); }
    void EnterShop() override { Record("EnterShop"); }
    void WardensMenuButtonPressed() override { Record("WardensMenuButtonPressed"); }
    void DisplayWarpTotem() override { Record("DisplayWarpTotem"); }
    void TeleportInEvent(int eventID) override { Record("TeleportInEvent", eventID); }
    void TeleportOutEvent(int eventID) override { Record("TeleportOutEvent", eventID); }

private:
    static void Write(std::ostringstream& text, const std::string& value) { text << value; }
    static void Write(std::ostringstream& text, const char* value) { text << value; }
    // Written as a word to keep flags apart from numbers: KillEvent(9,true) and not
    // KillEvent(9,1).
    static void Write(std::ostringstream& text, bool value) { text << (value ? "true" : "false"); }
    static void Write(std::ostringstream& text, int value) { text << value; }
    // The stream's default format has six significant digits and no trailing zeros: 1.0f gives 1
    // and 0.25f gives 0.25, and expected texts have to be spelled that way.
    static void Write(std::ostringstream& text, float value) { text << value; }
    // Takes every type without an exact overload above, since an exact template match beats a
    // conversion. A VelkEvent* therefore gives "_" and not "true" through the bool overload, and a
    // double or a long would also give "_" until it has an overload of its own.
    template <typename T> static void Write(std::ostringstream& text, const T&) { text << "_"; }

    // Builds "Name(a,b)" with the arguments in the order given, which the comma fold guarantees.
    // Const so that eventForID can call it.
    template <typename... Args> void Record(const char* name, const Args&... args) const {
        std::ostringstream text;
        text << name << "(";
        // Empty before the first argument and a comma from then on, so Record("FadeIn", 2.0f)
        // gives FadeIn(2). A call without arguments expands to nothing and leaves it unread.
        const char* separator = "";
        ((text << separator, Write(text, args), separator = ","), ...);
        (void)separator;
        text << ")";
        calls.push_back(text.str());
    }
};
