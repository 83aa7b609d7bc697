/*
 * Passes the species name to the MonsterInfoBox on the same object and the OK press to the
 * evolution screen, skipping whichever is absent.
 */
#include "legacy/battle/NewMonsterInfoBox.h"

#include "legacy/battle/EvolutionScreenController.h"
#include "legacy/battle/MonsterInfoBox.h"

void NewMonsterInfoBox::Load(const std::string& name) {
    if (auto* box = gameObject().GetComponent<MonsterInfoBox>()) {
        box->Load(name);
    }
}

void NewMonsterInfoBox::okPressed() {
    if (evolutionScreenController) {
        evolutionScreenController->DetailsOKPressed();
    }
}
