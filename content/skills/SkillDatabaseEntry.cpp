/*
 * Fetches a skill's texts and picture through keys built from its id: skill 12 reads entries 1 and
 * 2 of "skills/12" and the texture "Skills/12".
 */
#include "content/skills/SkillDatabaseEntry.h"

#include "engine/render/Texture.h"
#include "services/text/GameStrings.h"

#include <utility>

std::string SkillDatabaseEntry::getName() const {
    return GameStrings::Get("skills/" + std::to_string(id), 1);
}

std::string SkillDatabaseEntry::getDescription() const {
    return GameStrings::Get("skills/" + std::to_string(id), 2);
}

std::shared_ptr<engine::Sprite> SkillDatabaseEntry::iconSprite() const {
    auto texture = engine::Texture::Load("Skills/" + std::to_string(id), engine::FilterMode::Bilinear);
    return texture ? engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}) : nullptr;
}
