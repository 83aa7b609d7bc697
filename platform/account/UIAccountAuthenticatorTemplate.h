// The account dialog's template: a dimmed screen with one window holding the status, login,
// registration, recovery and notice views, laid out on the reference canvas.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

class UIAccountAuthenticatorTemplate {
public:
    UIAccountAuthenticatorTemplate() = delete;

    static constexpr std::string_view kPath = "PREFABS/UIAccountAuthenticator";

    // Registers the builder under kPath.
    static void Register();
    // Makes the dialog under `root` and binds every view, field and button to the root's
    // UIAccountAuthenticator. Every view starts hidden.
    static void Build(engine::GameObject& root);
};
