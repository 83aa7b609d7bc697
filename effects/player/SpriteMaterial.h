// Materials of effect sprites: how a drawing component paints its picture. The engine's drawing components
// have no material of their own, so each effect frame object carries a DrawMaterial slot that holds the
// current one; a flat-white material draws a sprite renderer's picture as a white silhouette.
#pragma once

#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

struct SpriteMaterial {
    std::string name;
    // Paints the picture's shape in flat white, tinted by the drawing colour.
    bool flatWhite = false;

    // The materials the game ships, by resource name ("WHITEMATERIAL"); none for a name never registered.
    static std::shared_ptr<const SpriteMaterial> Load(const std::string& name);
    static void Register(const std::string& name, std::shared_ptr<const SpriteMaterial> material);
    // The material every drawing component starts with.
    static const std::shared_ptr<const SpriteMaterial>& Default();
};

using SpriteMaterialRef = std::shared_ptr<const SpriteMaterial>;

// The material slot of one object's drawing component.
class DrawMaterial : public engine::Behaviour<DrawMaterial> {
public:
    const SpriteMaterialRef& material() const { return material_; }
    // Replaces the material; a sprite renderer on the object then draws flat white or not.
    void SetMaterial(SpriteMaterialRef material);

private:
    SpriteMaterialRef material_ = SpriteMaterial::Default();
};
