/*
 * Start loads the species metadata, and Table then turns it into comma-separated lines that go to
 * the file in one piece. The load has to stay first, since Table reads the catalogue without
 * loading it.
 */
#include "legacy/devscenes/ExportZarnlingStats.h"

#include "content/species/VelkMonstersMetadata.h"
#include "engine/codec/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "legacy/battle/RarenessTags.h"

#include <fstream>

void ExportZarnlingStats::Register() {
    engine::SceneManager::RegisterScene(
        kScene, [] { engine::GameObject::Create("ExportZarnlingStats")->AddComponent<ExportZarnlingStats>(); });
}

std::string ExportZarnlingStats::Table() {
    using engine::NumberText;
    std::string text;
    for (const std::string& name : VelkMonstersMetadata::GetMonsterList()) {
        const SpeciesEntry* e = VelkMonstersMetadata::Get(name);
        // A listed name without an entry gets no line, so a line's position need not equal its
        // place in the list.
        if (!e) {
            continue;
        }
        // Rareness counts from 1 and the tags from 0: rareness 1 asks for tag 0. Values are
        // written without quotes, so none may contain a comma.
        text += e->name + "," + RarenessTags::name(e->rareness - 1) + "," + e->element + "," +
                std::to_string(e->evolutionLevel) + "," + e->evolutionName + "," +
                NumberText::FormatFloat(e->hpGrowth) + "," + NumberText::FormatFloat(e->atkGrowth) + "," +
                NumberText::FormatFloat(e->defGrowth) + "," + NumberText::FormatFloat(e->speedGrowth) + ",100\n";
    }
    return text;
}

void ExportZarnlingStats::Start() {
    VelkMonstersMetadata::Load();
    // A relative name: the file goes into the working folder, replacing an earlier one.
    std::ofstream out(kFile, std::ios::binary | std::ios::trunc);
    out << Table();
    if (!out) {
        engine::Log::Error(std::string("[ExportZarnlingStats] Cannot write ") + kFile);
    }
}
