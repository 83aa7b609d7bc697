#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::PerformHealingAnimation() {
    LogNotBuiltYet("PerformHealingAnimation");
}

void VelkMap::ShowHealingOnPlayerTower() {
    LogNotBuiltYet("ShowHealingOnPlayerTower");
}

void VelkMap::ShowStorySlide(const std::string& slideName) {
    LogNotBuiltYet("ShowStorySlide");
}

void VelkMap::HideStorySlide() {
    LogNotBuiltYet("HideStorySlide");
}

void VelkMap::PrepareDuziv() {
    LogNotBuiltYet("PrepareDuziv");
}

void VelkMap::RaiseDuziv() {
    LogNotBuiltYet("RaiseDuziv");
}

engine::GameObject* VelkMap::ShowFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX,
                                                float scaleY, const std::string& permaID, float permaInterval) {
    LogNotBuiltYet("ShowFrameAnimation");
    return nullptr;
}

void VelkMap::KillPermaFrameAnimation(const std::string& permaID) {
    LogNotBuiltYet("KillPermaFrameAnimation");
}

void VelkMap::StopEventAnimation(const std::vector<int>& ids) {
    LogNotBuiltYet("StopEventAnimation");
}

void VelkMap::ResumeEventAnimation(const std::vector<int>& ids) {
    LogNotBuiltYet("ResumeEventAnimation");
}

void VelkMap::PlayBGM(const std::string& name) {
    LogNotBuiltYet("PlayBGM");
}

void VelkMap::StopBGM() {
    LogNotBuiltYet("StopBGM");
}

void VelkMap::PlaySFX(const std::string& name) {
    LogNotBuiltYet("PlaySFX");
}

void VelkMap::ShowZarnmiteCounter() {
    LogNotBuiltYet("ShowZarnmiteCounter");
}

void VelkMap::ShowFlashback(int index) {
    LogNotBuiltYet("ShowFlashback");
}

void VelkMap::KillFlashback() {
    LogNotBuiltYet("KillFlashback");
}

void VelkMap::StartLuxaBGRecolor() {
    LogNotBuiltYet("StartLuxaBGRecolor");
}

void VelkMap::StopLuxaBGRecolor() {
    LogNotBuiltYet("StopLuxaBGRecolor");
}

void VelkMap::RocketPunch(const std::string& target) {
    LogNotBuiltYet("RocketPunch");
}

void VelkMap::EnterVolleyballScene() {
    LogNotBuiltYet("EnterVolleyballScene");
}

void VelkMap::FrozenTrainOut() {
    LogNotBuiltYet("FrozenTrainOut");
}

void VelkMap::PerformPlayerVictoryAnimation() {
    LogNotBuiltYet("PerformPlayerVictoryAnimation");
}

void VelkMap::StopPlayerVictoryAnimation() {
    LogNotBuiltYet("StopPlayerVictoryAnimation");
}

void VelkMap::SpawnUlzarDream() {
    LogNotBuiltYet("SpawnUlzarDream");
}

void VelkMap::ShowUlzarDreamPicture(int index) {
    LogNotBuiltYet("ShowUlzarDreamPicture");
}

void VelkMap::FadeOutUlzarDream() {
    LogNotBuiltYet("FadeOutUlzarDream");
}

void VelkMap::KillUlzarDream() {
    LogNotBuiltYet("KillUlzarDream");
}

void VelkMap::hiddenButtonPressed() {
    LogNotBuiltYet("hiddenButtonPressed");
}
