#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateCamera() {
    LogNotBuiltYet("UpdateCamera");
}

void VelkMap::moveZoomContainer(int x, int y, float duration) {
    LogNotBuiltYet("moveZoomContainer");
}

void VelkMap::ZoomMap(float x, float y, float duration) {
    LogNotBuiltYet("ZoomMap");
}

void VelkMap::DuzivZoom() {
    LogNotBuiltYet("DuzivZoom");
}

void VelkMap::FadeOut(float r, float g, float b, float a, float duration) {
    LogNotBuiltYet("FadeOut");
}

void VelkMap::FadeIn(float duration) {
    LogNotBuiltYet("FadeIn");
}

void VelkMap::TintScreen(float r, float g, float b, float a, float alpha, float speed) {
    LogNotBuiltYet("TintScreen");
}

void VelkMap::Untint(float duration) {
    LogNotBuiltYet("Untint");
}

void VelkMap::SpawnFlash(float r, float g, float b, float a, float fadeInDuration, float fadeOutDuration) {
    LogNotBuiltYet("SpawnFlash");
}

void VelkMap::ShakeScreen(int type, int intensity, float duration) {
    LogNotBuiltYet("ShakeScreen");
}
