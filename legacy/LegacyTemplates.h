// Registers the templates of the older screen family: the shop and its slot, the prompt boxes, the
// emoticon bubble, the developer skill browser's slot, the field and game-over scenes with the field's
// templates, and the menu device with its screens and the storage box.
#pragma once

class LegacyTemplates {
public:
    LegacyTemplates() = delete;
    static void Register();
};
