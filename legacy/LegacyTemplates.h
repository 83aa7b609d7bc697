// Registers the templates of the older screen family: the shop and its slot, the prompt boxes, the
// emoticon bubble and the developer skill browser's slot.
#pragma once

class LegacyTemplates {
public:
    LegacyTemplates() = delete;
    static void Register();
};
