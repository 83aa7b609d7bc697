/*
 * Runs the disclaimer from its entrance to the title scene. Awake shrinks the text and the OK
 * button to nothing and Start has their ElasticUI components bring them in. OkPressed animates
 * both away and reaches GoToTitle through a delayed call by name, while Ok2Pressed loads the title
 * directly. Both set closing, which makes OkPressed ignore later presses.
 */
#include "frontend/disclaimer/VelkDisclaimer.h"

#include "core/save/VelkSaveData.h"
#include "effects/decorations/ElasticUI.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "frontend/title/VelkTitle.h"

namespace {

ElasticUI* Elastic(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->GetComponent<ElasticUI>() : nullptr;
}

} // namespace

// Invoke finds the method by this string, so it must match the name used in OkPressed.
VelkDisclaimer::VelkDisclaimer() {
    RegisterInvokable("GoToTitle", &VelkDisclaimer::GoToTitle);
}

void VelkDisclaimer::Awake() {
    { [[maybe_unused]] const VelkSaveData first; }
    for (const engine::Ref<engine::RectTransform>& part : {textImage, okButton}) {
        if (part) {
            part->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        }
    }
}

void VelkDisclaimer::Start() {
    if (ElasticUI* text = Elastic(textImage)) {
        text->PopOut(0.5f);
    }
    if (ElasticUI* ok = Elastic(okButton)) {
        ok->PopOut(0.8f);
    }
}

void VelkDisclaimer::PlayClip() {
    if (source && clip) {
        source->PlayOneShot(clip);
    }
}

void VelkDisclaimer::OkPressed() {
    if (closing) {
        return;
    }
    closing = true;
    PlayClip();
    if (ElasticUI* ok = Elastic(okButton)) {
        ok->PopIn(0.0f);
    }
    if (ElasticUI* text = Elastic(textImage)) {
        text->PopIn(0.3f);
    }
    Invoke("GoToTitle", 1.3f);
}

void VelkDisclaimer::GoToTitle() {
    if (one) {
        one->SetActive(false);
    }
    engine::SceneManager::LoadScene(VelkTitle::kScene);
}

void VelkDisclaimer::Ok2Pressed() {
    closing = true;
    PlayClip();
    if (two) {
        two->SetActive(false);
    }
    engine::SceneManager::LoadScene(VelkTitle::kScene);
}
