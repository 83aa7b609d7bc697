/*
 * Closes the notice by destroying the object that carries this component.
 */
#include "services/text/ExpansionLanguageNotice.h"

#include "engine/core/GameObject.h"

void ExpansionLanguageNotice::OKPressed() {
    engine::GameObject::Destroy(&gameObject());
}
