/*
 * Builds the account dialog's object tree in code and connects it to the UIAccountAuthenticator on
 * its root. Register hands Build to the template registry, and Build then fills the root it is
 * given: backdrop, window, five views stacked in the same place, and a back button over them. The
 * small helpers create one button, field or view each and return what the dialog has to hold. The
 * views and the back button start hidden; the dialog's Show and page methods decide what appears.
 */
#include "platform/account/UIAccountAuthenticatorTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "platform/account/MobileButtonController.h"
#include "platform/account/UIAccountAuthenticator.h"

#include <string>

namespace {

using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

using engine::Color;
using engine::Vector2;

// Positions are measured from the centre of the parent, with y upwards, so the window reaches 410
// to each side and 280 up and down.
constexpr Vector2 kWindowSize{820.0f, 560.0f};
constexpr Vector2 kFieldSize{470.0f, 64.0f};
// The field covers x from -140 to 330 (95 plus or minus 235) and the caption, 190 wide, from -350
// to -160. That leaves a gap of 20 between them; changing a width means moving the centres too.
constexpr float kFieldX = 95.0f;
constexpr float kCaptionX = -255.0f;
const Color kWindowColor = Color::FromBytes(236, 239, 244);
const Color kFieldColor = Color::White();
const Color kButtonColor = Color::FromBytes(52, 98, 168);
const Color kTextColor = Color::FromBytes(30, 34, 44);

// The controller sits on the same node whose RectTransform is returned, because the dialog later
// asks MobileButtonController about exactly that transform. The label is a child with the button's
// full size.
engine::Ref<engine::RectTransform> ButtonNode(const std::string& name, engine::Transform& parent, Vector2 position,
                                              Vector2 size, const std::string& text) {
    engine::Image& face = Panel(name, parent, position, size, kButtonColor);
    face.gameObject().AddComponent<MobileButtonController>();
    Label("Label", face.transform(), {}, size, text, 26, Color::White());
    return engine::Ref<engine::RectTransform>(face.GetComponent<engine::RectTransform>());
}

// A caption at the left and a one-line field beside it.
engine::Ref<engine::InputField> Field(const std::string& name, engine::Transform& parent, float y,
                                      const std::string& caption, engine::InputContentType type) {
    Label(name + "Caption", parent, {kCaptionX, y}, {190.0f, kFieldSize.y}, caption, 26, kTextColor,
          engine::TextAnchor::MiddleRight);
    engine::Image& box = Panel(name, parent, {kFieldX, y}, kFieldSize, kFieldColor);
    auto* field = box.gameObject().AddComponent<engine::InputField>();
    field->SetContentType(type);
    // The text is 24 narrower than the box, which leaves 12 free at each side. It starts empty and
    // is given to the InputField as the component that shows what is typed.
    engine::Text& shown = Label("Text", box.transform(), {}, {kFieldSize.x - 24.0f, kFieldSize.y}, "", 26, kTextColor,
                                engine::TextAnchor::MiddleLeft);
    shown.SetWrap(false);
    field->SetTextComponent(&shown);
    return engine::Ref<engine::InputField>(field);
}

// A view filling the window, with its title at the top; hidden until the dialog shows it.
engine::GameObject& View(const std::string& name, engine::Transform& window, const std::string& title) {
    engine::GameObject& view = Node(name, window, {}, kWindowSize).gameObject();
    // The status view passes an empty title and gets no title node, since its label carries the
    // whole message.
    if (!title.empty()) {
        Label("Title", view.transform(), {0.0f, 215.0f}, {600.0f, 70.0f}, title, 38, kTextColor);
    }
    // Hidden from the start, because the views overlap completely and ShowOnly turns on one at a
    // time.
    view.SetActive(false);
    return view;
}

} // namespace

void UIAccountAuthenticatorTemplate::Register() {
    engine::Templates::Register(std::string(kPath), Build);
}

// Each reference the dialog uses must be set here. One left out raises no error: SetShown and
// ClearField skip it, and TextOf reads it as an empty field.
void UIAccountAuthenticatorTemplate::Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(60);
    auto* dialog = root.AddComponent<UIAccountAuthenticator>();
    using engine::InputContentType;

    // The backdrop catches every press, so the screen behind the dialog cannot be used meanwhile.
    engine::Image& backdrop =
        Panel("Backdrop", root.transform(), {}, engine::Canvas::kReferenceResolution, {0.0f, 0.0f, 0.0f, 0.65f});
    engine::Transform& window = Panel("Window", backdrop.transform(), {}, kWindowSize, kWindowColor).transform();

    engine::GameObject& status = View("Status", window, "");
    dialog->_viewStatus = engine::Ref<engine::GameObject>(&status);
    // The label is 300 high for messages of several lines. It ends at y -100, above the button's
    // top edge at -155.
    engine::Text& statusLabel =
        Label("StatusLabel", status.transform(), {0.0f, 50.0f}, {720.0f, 300.0f}, "", 30, kTextColor);
    dialog->_labelStatus = engine::Ref<engine::Text>(&statusLabel);
    dialog->_buttonStatusDismiss = ButtonNode("Dismiss", status.transform(), {0.0f, -190.0f}, {260.0f, 70.0f}, "OK");

    engine::GameObject& login = View("Login", window, "Sign in");
    dialog->_viewLogin = engine::Ref<engine::GameObject>(&login);
    dialog->_fieldLoginEmail = Field("Email", login.transform(), 110.0f, "E-mail", InputContentType::Standard);
    dialog->_fieldLoginPassword = Field("Password", login.transform(), 20.0f, "Password", InputContentType::Password);
    dialog->_buttonLoginLogin = ButtonNode("Login", login.transform(), {0.0f, -85.0f}, {300.0f, 70.0f}, "Sign in");
    // The two links mirror each other around the centre: 340 wide at -195 and 195, they leave a
    // gap of 50.
    dialog->_buttonLoginForgot =
        ButtonNode("Forgot", login.transform(), {-195.0f, -195.0f}, {340.0f, 60.0f}, "Forgot your password?");
    dialog->_buttonLoginRegister =
        ButtonNode("Register", login.transform(), {195.0f, -195.0f}, {340.0f, 60.0f}, "Create account");

    // Node names such as Email and Register recur in other views; the dialog keeps direct
    // references, so the names need not be unique.
    engine::GameObject& registration = View("Register", window, "Create account");
    dialog->_viewRegister = engine::Ref<engine::GameObject>(&registration);
    dialog->_fieldRegisterEmail =
        Field("Email", registration.transform(), 110.0f, "E-mail", InputContentType::Standard);
    dialog->_fieldRegisterPassword =
        Field("Password", registration.transform(), 20.0f, "Password", InputContentType::Password);
    dialog->_buttonRegisterRegister =
        ButtonNode("Register", registration.transform(), {0.0f, -110.0f}, {340.0f, 70.0f}, "Create account");

    engine::GameObject& forgot = View("Forgot", window, "Reset your password");
    dialog->_viewForgot = engine::Ref<engine::GameObject>(&forgot);
    dialog->_fieldForgotEmail = Field("Email", forgot.transform(), 70.0f, "E-mail", InputContentType::Standard);
    dialog->_buttonForgotSend =
        ButtonNode("Send", forgot.transform(), {0.0f, -70.0f}, {380.0f, 70.0f}, "Send recovery e-mail");

    engine::GameObject& outdated = View("Outdated", window, "Sign in to your account");
    dialog->_viewOutdatedNotice = engine::Ref<engine::GameObject>(&outdated);
    Label("Notice", outdated.transform(), {0.0f, 40.0f}, {700.0f, 220.0f},
          "This device has not signed in to an account yet. Sign in, or create an account, to keep your save "
          "in the cloud and bring it to another device.",
          28, kTextColor);
    // A button of its own, apart from the status view's OK, because UpdateControl reads each in
    // different statuses.
    dialog->_buttonOutdatedDismiss =
        ButtonNode("Dismiss", outdated.transform(), {0.0f, -170.0f}, {260.0f, 70.0f}, "OK");

    // Drawn last, so it sits over the views in the window's top-left corner.
    dialog->_buttonBack = ButtonNode("Back", window, {-330.0f, 230.0f}, {130.0f, 56.0f}, "Back");
    // The button belongs to the window and not to a view, so ShowOnly never changes it and each
    // page sets it for itself. It starts hidden because the dialog opens on the account check,
    // where no button is read.
    dialog->_buttonBack->gameObject().SetActive(false);
}
