// Picture sizes that differ by edition: the desktop edition loads the species' catalogue pictures
// larger, so the pages show them at 0.65 of their native size there.
#pragma once

namespace EditionPictures {

// The scale of a species' catalogue picture on a page.
float DatabaseScale();

} // namespace EditionPictures
