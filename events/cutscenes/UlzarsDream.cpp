#include "events/cutscenes/UlzarsDream.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

void UlzarsDream::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { root.AddComponent<UlzarsDream>(); });
}

void UlzarsDream::ShowPicture(int index) {}

void UlzarsDream::FadeOutDream() {}

void UlzarsDream::Start() {}
