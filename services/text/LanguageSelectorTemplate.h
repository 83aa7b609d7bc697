// The template "LanguageSelector": the language screen the title opens, laid out on the reference canvas.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

class LanguageSelectorTemplate {
public:
    LanguageSelectorTemplate() = delete;

    static constexpr std::string_view kPath = "LanguageSelector";

    // Registers the builder under kPath.
    static void Register();
    // Makes the screen under `root`: a dimmed backdrop, the localised title, six language buttons, the
    // cursor and the exit button, all bound to the root's VelkLanguageSelector.
    static void Build(engine::GameObject& root);
};
