/*
 * Chooses the catalogue picture scale from the running edition on each call.
 */
#include "menus/EditionPictures.h"

#include "platform/Edition.h"

namespace EditionPictures {

float DatabaseScale() {
    return Edition::IsDesktop() ? 0.65f : 1.0f;
}

} // namespace EditionPictures
