// The map as its events, their scripts and the cut-scenes reach it: the state they read and set and the
// map operations they call. The map controller (VelkMap) is the one map; it makes itself `live` while it
// lives and hands itself to every event it loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
// Only pointers and references held through Ref or shared_ptr name these types below, so declaring
// them is enough and users of this header do not pull in theirs.
class Sequence;
class Sprite;
class WidgetSprite;
} // namespace engine

class IntroNarration;
class Party;
class VelkEvent;

// An abstract interface with shared state: events and cut-scenes read and write the public fields
// directly and call the pure virtual operations, without depending on the controller's own header.
// No setter stands between a writer and a field, so a change is not announced to anyone.
class EventMap : public engine::Component {
public:
    // The live map controller; none outside the map scene.
    static engine::Ref<EventMap> live;

    // The override means the base destructor is virtual, so deleting the map through a Component
    // pointer also runs the controller's destructor.
    ~EventMap() override = default;

    // Map geometry, the scene objects scripts place things in, the camera lock, the objects that go with
    // the next map change and the running event.
    int mapID = 0;
    // At 64 a tile, the default 1344 by 768 map is 21 tiles wide and 12 high. The three fields are
    // independent: changing one does not adjust the others.
    float tileSize = 64;
    float mapWidth = 1344;
    float mapHeight = 768;
    engine::Ref<engine::GameObject> bubblesContainer;
    engine::Ref<engine::GameObject> interfaceContainer;
    engine::Ref<engine::GameObject> zoomContainer;
    engine::Ref<engine::GameObject> shakeContainer;
    engine::Ref<engine::WidgetSprite> mapBotSprite;
    engine::Ref<engine::WidgetSprite> mapTopSprite;
    engine::Ref<engine::GameObject> bottomSprite;
    bool cameraLocked = true;
    // Scene objects are listed by Ref and sequences by shared_ptr, hence two lists. A listed
    // sequence stays alive at least as long as its entry here.
    std::vector<engine::Ref<engine::GameObject>> objectsToDestroyOnMapTransition;
    std::vector<std::shared_ptr<engine::Sequence>> sequencesToDestroyOnMapTransition;
    engine::Ref<engine::GameObject> radarOverlay;
    engine::Ref<VelkEvent> currentExecutingEvent;
    bool ignoreExecutionCheck = false;
    // Shared ownership keeps the party alive while this field holds it, even if the code that
    // built it has let go.
    std::shared_ptr<Party> incomingEnemyPartyForBattle;
    // By default running, capturing and items are allowed and defeat is not. Nothing in this class
    // resets these fields, so a value written for one battle stays until other code writes it
    // again.
    bool incomingBattleAllowRun = true;
    bool incomingBattleAllowCapture = true;
    bool incomingBattleAllowItems = true;
    bool incomingBattleAllowDefeat = false;
    std::string incomingBattleBGM;
    engine::Ref<engine::GameObject> skipNarrationOverlay;
    std::shared_ptr<engine::Sequence> narrationEndSequence;
    engine::Ref<IntroNarration> introNarration;

    // Map operations.
    virtual void TransferToMap(int mapID, int x, int y, const std::string& direction) = 0;
    // The three bools and the trailing int convert into one another without a compile error, so
    // check the argument order against this line at each call.
    virtual engine::WidgetSprite* SpawnGFX(const std::string& gfxName, int x, int y, float sx, float sy, float speed,
                                           bool reversible, bool destroyOnEnd, bool top, int spriteID) = 0;
    virtual engine::GameObject* SpawnBottomSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y,
                                                  int spriteID) = 0;
    // Takes the number given to SpawnBottomSprite, not the object it returned, so a caller that
    // wants to remove the sprite later has to remember its spriteID.
    virtual void DestroyTaggedBottomSprite(int spriteID) = 0;
    virtual void DestroyTaggedTopSprite(int spriteID) = 0;
    virtual void SpawnWardenParticles() = 0;
    virtual void StopWardenParticles() = 0;
    virtual void spawnLeavesGenerator() = 0;
    virtual void spawnLeavesGeneratorIntense() = 0;
    virtual void KillLeavesGenerator() = 0;
    virtual void EnterClimbMode(const std::string& direction) = 0;
    virtual void ExitClimbMode() = 0;
    // The result can be null and callers must test it. FoundItemDisplay asks for ID 0 to get the
    // player and skips the flight when nothing comes back.
    virtual VelkEvent* eventForID(int eventID) const = 0;
    virtual void ExecuteEvent(int id) = 0;
    virtual void UpdateCurrentEventExecution() = 0;
    virtual void CheckForEventPageRequirements() = 0;
    virtual void UpdateEventDepths() = 0;
    virtual void CheckForGrassClipping(VelkEvent* ev) = 0;
    virtual void KillEvent(int eventID, bool permanently) = 0;
    // The target is text here, as in PixelMove and RocketPunch, while KillEvent and the teleport
    // operations take a numeric event ID.
    virtual void SpecialMove(const std::string& target, const std::string& direction, int steps, float duration) = 0;
    virtual void PixelMove(const std::string& target, int x, int y, float duration) = 0;
    virtual void TrailerWildBattle() = 0;
    // Takes no arguments, so a caller that wants to choose the party or the battle's limits has to
    // do so through the incoming fields, before this call.
    virtual void EnterBattle() = 0;
    virtual void BeginTrainerBattle(const std::string& partyName) = 0;
    virtual void PlayerEventPositionChanged() = 0;
    virtual void DisplayTextMessage(const std::string& name, const std::string& message, const std::string& face,
                                    const std::string& faceSide) = 0;
    virtual void DisplayChoices(const std::string& firstOption, const std::string& secondOption) = 0;
    virtual void ShowNarration(const std::string& input) = 0;
    virtual void StopNarration() = 0;
    virtual void ShowNotification(const std::string& text, float duration) = 0;
    virtual void moveZoomContainer(int x, int y, float duration) = 0;
    virtual void ZoomMap(float x, float y, float duration) = 0;
    virtual void DuzivZoom() = 0;
    virtual void FadeOut(float r, float g, float b, float a, float duration) = 0;
    virtual void FadeIn(float duration) = 0;
    // Takes six floats just as SpawnFlash does, so the compiler will not notice one being called
    // with the other's arguments. The last one here is a speed, whereas the fades and Untint take
    // a duration.
    virtual void TintScreen(float r, float g, float b, float a, float alpha, float speed) = 0;
    virtual void Untint(float duration) = 0;
    virtual void SpawnFlash(float r, float g, float b, float a, float fadeInDuration, float fadeOutDuration) = 0;
    virtual void ShakeScreen(int type, int intensity, float duration) = 0;
    virtual void PerformHealingAnimation() = 0;
    virtual void ShowHealingOnPlayerTower() = 0;
    virtual void ShowStorySlide(const std::string& slideName) = 0;
    virtual void HideStorySlide() = 0;
    virtual void PrepareDuziv() = 0;
    virtual void RaiseDuziv() = 0;
    // A caller that means to end the animation by KillPermaFrameAnimation must keep the permaID it
    // passes here, since that operation takes the text and not the returned object.
    virtual engine::GameObject* ShowFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX,
                                                   float scaleY, const std::string& permaID, float permaInterval) = 0;
    virtual void KillPermaFrameAnimation(const std::string& permaID) = 0;
    // The interface has no way to ask which events are stopped, so the caller keeps the list and
    // passes the same IDs to ResumeEventAnimation.
    virtual void StopEventAnimation(const std::vector<int>& ids) = 0;
    virtual void ResumeEventAnimation(const std::vector<int>& ids) = 0;
    virtual void PlayBGM(const std::string& name) = 0;
    virtual void StopBGM() = 0;
    virtual void PlaySFX(const std::string& name) = 0;
    virtual void ShowZarnmiteCounter() = 0;
    virtual void ShowFlashback(int index) = 0;
    virtual void KillFlashback() = 0;
    virtual void StartLuxaBGRecolor() = 0;
    virtual void StopLuxaBGRecolor() = 0;
    virtual void RocketPunch(const std::string& target) = 0;
    virtual void EnterVolleyballScene() = 0;
    virtual void FrozenTrainOut() = 0;
    virtual void PerformPlayerVictoryAnimation() = 0;
    virtual void StopPlayerVictoryAnimation() = 0;
    virtual void SpawnUlzarDream() = 0;
    virtual void ShowUlzarDreamPicture(int index) = 0;
    virtual void FadeOutUlzarDream() = 0;
    virtual void KillUlzarDream() = 0;
    virtual void ShowHatcheryMenu() = 0;
    virtual void OpenRegularShop() = 0;
    virtual void ShowZarnBoxTutorial() = 0;
    virtual void ShowPremiumTutorial() = 0;
    virtual void RonTutorialWheel() = 0;
    virtual void RonTutorialPremium() = 0;
    virtual void FinishRonTutorial() = 0;
    virtual void ShowStarterSelectionMenu() = 0;
    virtual void EnterShop() = 0;
    virtual void WardensMenuButtonPressed() = 0;
    virtual void DisplayWarpTotem() = 0;
    virtual void TeleportInEvent(int eventID) = 0;
    virtual void TeleportOutEvent(int eventID) = 0;
};
