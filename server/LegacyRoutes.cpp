/*
 * Mounts five form-post routes and turns each form into one LegacyStore call, then the store's
 * outcome into lines of text. A handler first checks its fields through helpers that return an
 * optional; when one comes back empty, the refusal is already in the response and the handler just
 * returns. The store's outcome then goes through RefusedBy, which answers the refusals the
 * handlers share, and the handler words what is left. The two calls that change amounts gather
 * their common fields through ChangeOf and end a successful reply with the token.
 */
#include "server/LegacyRoutes.h"

#include "engine/codec/Digest.h"
#include "engine/codec/Utf8.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace server {

namespace {

using Kind = LegacyStore::EggKind;
using Outcome = LegacyStore::Outcome;

constexpr std::size_t kMaxKeyBytes = 64;
// Counted in bytes, not characters: a name of four-byte UTF-8 characters can hold 16 of them.
constexpr std::size_t kMaxNameBytes = 64;

bool IsKeyCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

bool IsKeyText(std::string_view text) {
    if (text.empty() || text.size() > kMaxKeyBytes) {
        return false;
    }
    for (const char c : text) {
        if (!IsKeyCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

LegacyRoutes::LegacyRoutes(FormReader& forms, LegacyStore& store, std::string replyTokenSecret,
                           int maxEggsPerPurchase)
    : RouteGroup(forms), store_(store), replyTokenSecret_(std::move(replyTokenSecret)),
      maxEggsPerPurchase_(maxEggsPerPurchase) {}

void LegacyRoutes::Mount(httplib::Server& http) {
    using Step = void (LegacyRoutes::*)(const FormFields&, httplib::Response&);
    const std::pair<const char*, Step> routes[] = {
        {"checkplayer.php", &LegacyRoutes::CheckPlayer},   {"createplayer.php", &LegacyRoutes::CreatePlayer},
        {"getprofile.php", &LegacyRoutes::GetProfile},     {"wheelconsume.php", &LegacyRoutes::WheelConsume},
        {"eggbuy.php", &LegacyRoutes::EggBuy},
    };
    // Each handler keeps its own copy of the member pointer, but only a pointer to this object, so
    // the object must outlive any call to the handlers.
    for (const auto& [name, step] : routes) {
        PostForm(http, std::string(kPathPrefix) + name, kMaxFormBytes,
                 [this, step](const httplib::Request&, const FormFields& form, httplib::Response& response) {
                     (this->*step)(form, response);
                 });
    }
}

std::string LegacyRoutes::ReplyTokenFor(std::string_view securityValue, std::string_view secret) {
    std::string text(securityValue);
    text += secret;
    return engine::Utf8::ToUpper(engine::Digest::Md5Hex(text).substr(0, 8));
}

bool LegacyRoutes::IsPlayerKey(std::string_view key) {
    return IsKeyText(key);
}

bool LegacyRoutes::IsDeviceKey(std::string_view key) {
    return IsKeyText(key);
}

// 8 capital letters and 2 digits, as the older client makes them.
bool LegacyRoutes::IsSecurityValue(std::string_view value) {
    if (value.size() != 10) {
        return false;
    }
    // The length is already known to be 10, so index 8 is where letters end and digits begin:
    // ABCDEFGH12 passes, ABCDEFG123 fails at index 7.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool ok = i < 8 ? (value[i] >= 'A' && value[i] <= 'Z') : (value[i] >= '0' && value[i] <= '9');
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A name goes back as one line of a reply: no control characters (no line breaks), valid UTF-8.
bool LegacyRoutes::IsPlayerName(std::string_view name) {
    // An empty name passes here. CreatePlayer turns it away itself, while GetProfile accepts it.
    if (name.size() > kMaxNameBytes || !engine::Utf8::IsValid(name)) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// Joins the lines with a line break between them and none at the end. An empty line after the
// first still keeps its place: FOUND, an empty name and 5 give "FOUND\n\n5", so the later fields
// do not shift. The first line must not be empty, or the break after it would be left out.
void LegacyRoutes::Reply(httplib::Response& response, int status, const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines) {
        if (!body.empty()) {
            body += '\n';
        }
        body += line;
    }
    response.status = status;
    response.set_content(body, "text/plain; charset=utf-8");
}

void LegacyRoutes::Refuse(httplib::Response& response, int status, const std::string& message) {
    Reply(response, status, {"ERROR", message});
}

// Checks only the form of the two keys; whether they belong together is settled by the store. The
// values are copied into strings, so the result does not depend on the form staying alive.
std::optional<LegacyRoutes::Caller> LegacyRoutes::CallerOf(const FormFields& form, httplib::Response& response) {
    const std::string_view key = form.Get("PLAYERKEY");
    const std::string_view device = form.Get("DEVICEKEY");
    if (!IsPlayerKey(key) || !IsDeviceKey(device)) {
        Refuse(response, 400, "MALFORMED PLAYER OR DEVICE KEY");
        return std::nullopt;
    }
    return Caller{std::string(key), std::string(device)};
}

std::optional<Kind> LegacyRoutes::KindOf(const FormFields& form, httplib::Response& response) {
    const std::string_view type = form.Get("TYPE");
    if (type == "GOLDEN") {
        return Kind::Golden;
    }
    if (type == "SILVER") {
        return Kind::Silver;
    }
    Refuse(response, 400, "MALFORMED EGG TYPE");
    return std::nullopt;
}

std::optional<std::string> LegacyRoutes::SecurityValueOf(const FormFields& form, httplib::Response& response) {
    const std::string_view value = form.Get("SECURITYKEY");
    if (!IsSecurityValue(value)) {
        Refuse(response, 400, "MALFORMED SECURITY KEY");
        return std::nullopt;
    }
    return std::string(value);
}

// Done, NoEggs and NotEnoughDiamonds fall to the default and count as not refused, so a handler
// whose store call can return one of the last two must tell it apart from Done itself. A new
// outcome would also pass as not refused unless it gets a case here.
bool LegacyRoutes::RefusedBy(Outcome outcome, httplib::Response& response) {
    switch (outcome) {
    case Outcome::OtherDevice:
        Refuse(response, 403, "THIS PLAYER BELONGS TO ANOTHER DEVICE");
        return true;
    case Outcome::UnknownPlayer:
        Refuse(response, 404, "PLAYER NOT FOUND");
        return true;
    case Outcome::SecurityValueUsed:
        Refuse(response, 409, "THIS REQUEST WAS ALREADY SERVED");
        return true;
    default:
        return false;
    }
}

void LegacyRoutes::CheckPlayer(const FormFields& form, httplib::Response& response) {
    const std::string_view device = form.Get("DEVICEKEY");
    if (!IsDeviceKey(device)) {
        Refuse(response, 400, "MALFORMED DEVICE KEY");
        return;
    }
    // The key itself never goes back: whoever knows a device's id learns only whether it plays.
    if (const std::optional<std::string> name = store_.NameOnDevice(device)) {
        Reply(response, 200, {"FOUND", *name});
    } else {
        Reply(response, 200, {"NOTFOUND"});
    }
}

void LegacyRoutes::CreatePlayer(const FormFields& form, httplib::Response& response) {
    const std::optional<Caller> caller = CallerOf(form, response);
    const std::string_view name = form.Get("PLAYERNAME");
    if (!caller) {
        return;
    }
    if (name.empty() || !IsPlayerName(name)) {
        Refuse(response, 400, "MALFORMED PLAYER NAME");
        return;
    }
    // Open also succeeds for a key already stored on this device, so repeating the call still
    // answers CREATED. The reply carries the stored name, which may differ from the one just sent.
    const LegacyStore::Result<LegacyStore::Player> player = store_.Open(caller->playerKey, caller->device, name);
    if (!RefusedBy(player.outcome, response)) {
        Reply(response, 200, {"CREATED", player.value.name});
    }
}

// A key seen for the first time is bound to the device asking, with the name it sends.
void LegacyRoutes::GetProfile(const FormFields& form, httplib::Response& response) {
    const std::optional<Caller> caller = CallerOf(form, response);
    if (!caller) {
        return;
    }
    const std::string_view name = form.Get("PLAYERNAME");
    if (!IsPlayerName(name)) {
        Refuse(response, 400, "MALFORMED PLAYER NAME");
        return;
    }
    // An unknown key becomes a player with the starting amounts, even with an empty name; a later
    // call that sends a name fills it in.
    const LegacyStore::Result<LegacyStore::Player> player = store_.Open(caller->playerKey, caller->device, name);
    if (!RefusedBy(player.outcome, response)) {
        const LegacyStore::Player& p = player.value;
        Reply(response, 200, {"FOUND", p.name, Text(p.diamonds), Text(p.goldenEggs), Text(p.silverEggs)});
    }
}

// Each check runs only if the one before gave a value, so at most one refusal is written and it
// names the first bad field, in the order keys, egg type, security value.
std::optional<LegacyRoutes::Change> LegacyRoutes::ChangeOf(const FormFields& form, httplib::Response& response) {
    const std::optional<Caller> caller = CallerOf(form, response);
    const std::optional<Kind> kind = caller ? KindOf(form, response) : std::nullopt;
    const std::optional<std::string> security = kind ? SecurityValueOf(form, response) : std::nullopt;
    if (!security) {
        return std::nullopt;
    }
    return Change{*caller, *kind, *security};
}

void LegacyRoutes::WheelConsume(const FormFields& form, httplib::Response& response) {
    const std::optional<Change> change = ChangeOf(form, response);
    if (!change) {
        return;
    }
    const LegacyStore::Result<LegacyStore::Player> player =
        store_.ConsumeEgg(change->caller.playerKey, change->caller.device, change->kind, change->security);
    // Having no eggs is not a refusal here: the reply is still 200, with FALSE, the unchanged
    // counts and the token.
    if (!RefusedBy(player.outcome, response)) {
        const LegacyStore::Player& p = player.value;
        Reply(response, 200,
              {"FOUND", player.outcome == Outcome::Done ? "TRUE" : "FALSE", Text(p.goldenEggs), Text(p.silverEggs),
               ReplyTokenFor(change->security, replyTokenSecret_)});
    }
}

void LegacyRoutes::EggBuy(const FormFields& form, httplib::Response& response) {
    const std::optional<Change> change = ChangeOf(form, response);
    if (!change) {
        return;
    }
    const std::string_view text = form.Get("AMOUNT");
    int amount = 0;
    // The whole field must be the number: "12x" stops at the x and is refused, as are "+5", which
    // from_chars does not accept, and a number too large for an int. This comes before the store
    // call, so a malformed amount does not use up the security value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-' || amount < 1 ||
        amount > maxEggsPerPurchase_) {
        Refuse(response, 400, "MALFORMED AMOUNT");
        return;
    }
    const LegacyStore::Result<LegacyStore::Player> player =
        store_.BuyEggs(change->caller.playerKey, change->caller.device, change->kind, amount, change->security);
    if (RefusedBy(player.outcome, response)) {
        return;
    }
    // Laid out like a refusal but sent with status 200 and without a token, unlike the 4xx answers
    // from RefusedBy.
    if (player.outcome == Outcome::NotEnoughDiamonds) {
        Reply(response, 200, {"ERROR", "NOT ENOUGH DIAMONDS"});
        return;
    }
    // The egg count is only that of the kind bought, whereas WheelConsume sends both.
    Reply(response, 200,
          {"SUCCESS", Text(player.value.diamonds), Text(player.value.Eggs(change->kind)),
           ReplyTokenFor(change->security, replyTokenSecret_)});
}

} // namespace server
