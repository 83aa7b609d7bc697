// Shows one line of a text file on the label of its object, and again after the language changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

class LocalizedTextLabel : public engine::Behaviour<LocalizedTextLabel> {
public:
    // Text id, "/", 1-based line number: "ui/language/2". The id holds a "/" itself, so the line number
    // is what follows the last one.
    std::string stringPath;
    // Looks at the language again every second.
    bool checkForLanguageChanges = false;
    std::string knownLanguage;
    engine::Ref<engine::Text> knownLabel;
    float checkTimer = 0.0f;

    // Writes the line of the current language unless the label already shows that language; a path
    // that cannot be read leaves the label as it is, to be tried again.
    void Refresh();

    void Start() override;
    void Update() override;
};
