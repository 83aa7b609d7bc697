/*
 * Searches by tag and turns each object's name into a text path. Objects already fitted are
 * skipped, so the search can be repeated after new labels appear.
 */
#include "services/text/GlobalTextLabelLocalizer.h"

#include "engine/core/GameObject.h"
#include "services/text/LocalizedTextLabel.h"

void GlobalTextLabelLocalizer::CheckForLocalizableObjects() {
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(kTag)) {
        if (object->GetComponent<LocalizedTextLabel>()) {
            continue;
        }
        auto* label = object->AddComponent<LocalizedTextLabel>();
        const std::string& name = object->name();
        label->checkForLanguageChanges = name.starts_with('$');
        // "$ui/language/3" gives the path "ui/language/3" with re-checks on.
        label->stringPath = label->checkForLanguageChanges ? name.substr(1) : name;
        label->Refresh();
    }
}
