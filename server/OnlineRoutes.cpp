/*
 * Serves one GET path whose single query value packs an action name with its fields, and answers
 * in lines of plain text. Serve decodes the value, splits it and picks a handler by name and field
 * count, so handlers index their fields without checking how many came. Handlers check the form of
 * their fields and, where the action needs it, who is asking, before they call the store; Refuse
 * turns the store's refusals into status codes. Scores and leaderboards are answered without a
 * session too.
 */
#include "server/OnlineRoutes.h"

#include "engine/codec/Digest.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/net/SplitText.h"

#include <cctype>
#include <cstdint>

namespace server {

namespace {
// Replies are lines; success starts with "0".
void Reply(httplib::Response& response, const std::vector<std::string>& lines) {
    std::string body = "0";
    for (const std::string& line : lines) {
        body += "\n" + line;
    }
    response.set_content(body, "text/plain");
}

// The code fills the first line. The codes used in this file are words, so a client can tell a
// refusal from the success "0" by that line alone.
void Fail(httplib::Response& response, int status, std::string_view code, std::string_view message) {
    response.status = status;
    response.set_content(std::string(code) + "\n" + std::string(message), "text/plain");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // tolower is undefined for negative values other than EOF, and a plain char above 0x7F can be
    // negative, hence the cast to unsigned char.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The inclusive bounds let callers narrow the value to 32 bits afterwards without loss. Blanks and
// '+' are refused whatever ParseLong accepts, and `value` may be changed even when the answer is
// false.
bool ReadLong(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value) {
    return engine::NumberText::ParseLong(text, value) && value >= min && value <= max &&
           text.find_first_of(" \t+") == std::string::npos;
}

// Characters of a name; none when it is not UTF-8 or holds a control character.
std::optional<std::size_t> NameCharacters(std::string_view name) {
    if (!engine::Utf8::IsValid(name)) {
        return std::nullopt;
    }
    // The count is of code points, not bytes, so a name of three two-byte letters has 3
    // characters, not 6.
    const std::u32string characters = engine::Utf8::Decode(name);
    for (const char32_t c : characters) {
        if (c < 0x20 || c == 0x7F) {
            return std::nullopt;
        }
    }
    return characters.size();
}

// Upper-case digits are refused. SignatureHolds depends on the fixed length, because it indexes
// the signature up to the length of the digest.
bool IsSignature(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void RefuseField(httplib::Response& response, std::string_view what) {
    Fail(response, 400, "BAD_REQUEST", what);
}
} // namespace

OnlineRoutes::OnlineRoutes(FormReader& forms, SessionStore& sessions, OnlineStore& store, const OnlineLimits& limits,
                           BotGrant botGranted)
    : RouteGroup(forms), sessions_(sessions), store_(store), limits_(limits), botGranted_(std::move(botGranted)) {}

void OnlineRoutes::Mount(httplib::Server& http) {
    http.Get(std::string(kPath),
             [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
}

// Works on the raw request target, so the escapes are decoded here, once. Answers nothing when
// there is no query, another key comes first, a second parameter follows or an escape is broken.
std::optional<std::string> OnlineRoutes::RequestText(std::string_view target) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view query = target.substr(question + 1);
    constexpr std::string_view kKey = "data=";
    // Only a raw '&' or '#' is refused; written as %26 or %23 they pass and become part of the
    // text.
    if (!query.starts_with(kKey) || query.find_first_of("&#") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = kKey.size(); i < query.size(); ++i) {
        if (query[i] == '+') {
            text += ' ';
        } else if (query[i] != '%') {
            text += query[i];
        } else {
            // Both digits must lie inside the query, so "%4" at its end is refused. The second
            // digit is read only when the first was valid, which also keeps its index in range.
            const int high = i + 2 < query.size() ? HexDigit(query[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(query[i + 2]) : -1;
            if (low < 0) {
                return std::nullopt;
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are then skipped here, and
            // the loop's own step passes the last character of the escape.
            text += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return text;
}

void OnlineRoutes::Serve(const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> text = RequestText(request.target);
    if (!text) {
        RefuseField(response, "the query must be one percent-encoded value \"data\"");
        return;
    }
    std::vector<std::string> fields = engine::SplitText(*text, kSeparator);
    const std::string action = std::move(fields.front());
    // With the action name gone, the counts compared below are of its arguments alone.
    fields.erase(fields.begin());
    struct Action {
        std::string_view name;
        std::size_t fields;
        void (OnlineRoutes::*serve)(const httplib::Request&, const Fields&, httplib::Response&);
    };
    // Each count must cover what its handler indexes: Result reads up to fields[4] and so needs 5.
    // A handler that gains or loses a field needs its count changed here as well.
    static constexpr Action kActions[] = {
        {"multiplayer_action", 3, &OnlineRoutes::Post},  {"get_multiplayer_actions", 2, &OnlineRoutes::Fetch},
        {"ranked_prematch", 1, &OnlineRoutes::Prematch}, {"get_score", 2, &OnlineRoutes::Score},
        {"ranked_result", 5, &OnlineRoutes::Result},
    };
    // Handled apart from the table because its handler has another signature: it takes no request,
    // as it looks at no session.
    if (action == "leaderboards" && fields.size() == 1) {
        Leaderboards(fields, response);
        return;
    }
    for (const Action& known : kActions) {
        if (action == known.name && fields.size() == known.fields) {
            (this->*known.serve)(request, fields, response);
            return;
        }
    }
    // A known action with the wrong number of fields ends here as well.
    Fail(response, 404, "UNKNOWN_ACTION", "no such action with this many fields");
}

std::optional<std::string> OnlineRoutes::Player(const httplib::Request& request, httplib::Response& response) {
    std::optional<AccountStore::Account> account =
        sessions_.AccountOf(request.get_header_value(std::string(kSessionHeader)));
    if (!account) {
        Fail(response, 401, "NOT_SIGNED_IN", "not signed in");
        return std::nullopt;
    }
    return account->id;
}

// False means that a refusal has already been written, 401 without a session or 403 for someone
// else's id, so callers must return without replying again.
bool OnlineRoutes::IsOwnId(const httplib::Request& request, const std::string& field, httplib::Response& response) {
    const std::optional<std::string> player = Player(request, response);
    if (player && *player != field) {
        Fail(response, 403, "NOT_YOUR_ID", "the player id is not the signed-in account's");
        return false;
    }
    return player.has_value();
}

// Done leaves the response untouched, so callers must write the success reply themselves and pass
// only refusals here.
void OnlineRoutes::Refuse(httplib::Response& response, OnlineStore::Outcome outcome) {
    switch (outcome) {
    case OnlineStore::Outcome::NoMatch:
        Fail(response, 404, "NO_MATCH", "no such match, or it has ended");
        break;
    case OnlineStore::Outcome::NotAPlayer:
        Fail(response, 403, "NOT_IN_MATCH", "the player is not in this match");
        break;
    case OnlineStore::Outcome::Full:
        Fail(response, 413, "MATCH_FULL", "the match holds as many messages as it may");
        break;
    case OnlineStore::Outcome::BadToken:
        Fail(response, 403, "BAD_TOKEN", "the token is not the player's or was used");
        break;
    case OnlineStore::Outcome::BadPoints:
        Fail(response, 403, "BAD_POINTS", "the points do not follow from the match");
        break;
    case OnlineStore::Outcome::Contradicts:
        Fail(response, 409, "CONTRADICTS", "the result disagrees with the match's recorded one");
        break;
    case OnlineStore::Outcome::NotShown:
        Fail(response, 409, "NOT_SHOWN", "the duel on the relay does not show this victory");
        break;
    case OnlineStore::Outcome::Refuted:
        Fail(response, 409, "REFUTED", "the duel on the relay ended otherwise");
        break;
    case OnlineStore::Outcome::Void:
        Fail(response, 403, "VOID_MATCH", "a party of the match breaks the rules");
        break;
    case OnlineStore::Outcome::OverCap:
        Fail(response, 403, "OVER_CAP", "a party of the match is above its level cap");
        break;
    case OnlineStore::Outcome::Done:
        break;
    }
}

void OnlineRoutes::Post(const httplib::Request& request, const Fields& fields, httplib::Response& response) {
    std::int64_t match = 0;
    // A match id may be negative, since matchmaking forms it as the sum of two signed seeds: -500
    // and 200 give -300.
    if (!ReadLong(fields[0], INT32_MIN, INT32_MAX, match)) {
        RefuseField(response, "the match id is not a number");
    } else if (fields[2].size() > limits_.maxRelayData || fields[2].find('\n') != std::string::npos) {
        // Fetch sends one message a line, so a line break inside the data would make one message
        // read as two.
        Fail(response, 413, "DATA_TOO_LARGE", "the message is too long or holds a line break");
    } else if (IsOwnId(request, fields[1], response)) {
        const OnlineStore::Outcome outcome = store_.Post(static_cast<std::int32_t>(match), fields[1], fields[2]);
        outcome == OnlineStore::Outcome::Done ? Reply(response, {}) : Refuse(response, outcome);
    }
}

void OnlineRoutes::Fetch(const httplib::Request& request, const Fields& fields, httplib::Response& response) {
    std::int64_t match = 0;
    std::int64_t after = 0;
    if (!ReadLong(fields[0], INT32_MIN, INT32_MAX, match) || !ReadLong(fields[1], 0, INT64_MAX, after)) {
        RefuseField(response, "the match id or the last message id is not a number of its range");
        return;
    }
    // The reader comes from the session and not from a field, so there is no claimed id to
    // compare, unlike in Post.
    const std::optional<std::string> player = Player(request, response);
    if (!player) {
        return;
    }
    std::vector<OnlineStore::Message> messages;
    const OnlineStore::Outcome outcome = store_.Fetch(static_cast<std::int32_t>(match), *player, after, messages);
    if (outcome != OnlineStore::Outcome::Done) {
        Refuse(response, outcome);
        return;
    }
    std::vector<std::string> lines;
    for (const OnlineStore::Message& message : messages) {
        // A line holds the id, the owner and the data in that order. The id is what a client can
        // send back as the last message id of its next fetch.
        lines.push_back(std::to_string(message.id) + std::string(kSeparator) + message.owner + std::string(kSeparator) +
                        message.data);
    }
    Reply(response, lines);
}

void OnlineRoutes::Leaderboards(const Fields& fields, httplib::Response& response) {
    std::int64_t start = 0;
    if (!ReadLong(fields[0], 0, INT32_MAX, start)) {
        RefuseField(response, "the start index is not a number of its range");
        return;
    }
    // The count is sent even when the page has no rows, so a successful reply has at least two
    // lines: the "0" and the count.
    std::vector<std::string> lines{std::to_string(store_.RankedCount())};
    for (const OnlineStore::Row& row : store_.Page(start)) {
        lines.push_back(row.alias + std::string(kSeparator) + std::to_string(row.score) + std::string(kSeparator) +
                        std::to_string(row.wins) + std::string(kSeparator) + std::to_string(row.defeats));
    }
    Reply(response, lines);
}

void OnlineRoutes::Prematch(const httplib::Request& request, const Fields& fields, httplib::Response& response) {
    if (!IsOwnId(request, fields[0], response)) {
        return;
    }
    // The bot question is passed as a callback, which leaves it to the store whether to ask it. An
    // unset botGranted_ counts as no bot.
    const std::optional<std::int32_t> token = store_.IssueToken(
        fields[0], [&] { return botGranted_ ? botGranted_(fields[0]) : OnlineStore::BotGrant::None; });
    if (!token) {
        Fail(response, 404, "NO_MATCH", "no match of the player is running and no bot was handed to it");
        return;
    }
    Reply(response, {std::to_string(*token)});
}

void OnlineRoutes::Score(const httplib::Request& request, const Fields& fields, httplib::Response& response) {
    const std::optional<std::size_t> characters = NameCharacters(fields[1]);
    if (!characters || *characters > limits_.maxNameCharacters) {
        RefuseField(response, "the nickname is too long or holds characters a name cannot");
        return;
    }
    // The nickname the player's own session sends is the one its leaderboard row shows.
    const std::optional<AccountStore::Account> account =
        sessions_.AccountOf(request.get_header_value(std::string(kSessionHeader)));
    // Without a session of this player the nickname has still been checked but is not stored, and
    // the score is answered all the same. The alias is set before the score is read.
    if (account && account->id == fields[0]) {
        store_.SetAlias(fields[0], fields[1]);
    }
    const OnlineStore::Score score = store_.ScoreOf(fields[0]);
    Reply(response, {std::to_string(score.score), std::to_string(score.rank)});
}

void OnlineRoutes::Result(const httplib::Request& request, const Fields& fields, httplib::Response& response) {
    std::int64_t token = 0;
    std::int64_t points = 0;
    // The form of the fields is checked before the session and the signature. A token may be
    // negative, points may not, and the last field must be exactly "1" or "0".
    if (!ReadLong(fields[1], INT32_MIN, INT32_MAX, token) || !ReadLong(fields[2], 0, INT32_MAX, points) ||
        !IsSignature(fields[3]) || (fields[4] != "1" && fields[4] != "0")) {
        RefuseField(response, "a field of the result is malformed");
        return;
    }
    if (!IsOwnId(request, fields[0], response)) {
        return;
    }
    // The signature covers the field texts as they were sent, not the parsed numbers, so points
    // written as "007" would have to be signed as "007".
    if (!SignatureHolds(fields[0], fields[1], fields[2], fields[3])) {
        engine::Log::Warning("[OnlineRoutes] refused a result of " + fields[0] + " whose signature does not hold");
        Fail(response, 403, "BAD_SIGNATURE", "the result's signature does not hold");
        return;
    }
    std::int64_t score = 0;
    // Submit fills `score`, which is sent back only when the outcome is Done.
    const OnlineStore::Outcome outcome =
        store_.Submit(fields[0], static_cast<std::int32_t>(token), static_cast<int>(points), fields[4] == "1", score);
    if (outcome != OnlineStore::Outcome::Done) {
        engine::Log::Warning("[OnlineRoutes] refused a ranked result of " + fields[0]);
    }
    outcome == OnlineStore::Outcome::Done ? Reply(response, {std::to_string(score)}) : Refuse(response, outcome);
}

// Derives a key for the token as the MD5 of prefix, token and suffix, then expects the MD5 of
// player, token, points and that key. The signature must have passed IsSignature first: the loop
// indexes it up to the digest's length before the lengths are compared.
bool OnlineRoutes::SignatureHolds(const std::string& player, const std::string& token, const std::string& points,
                                  const std::string& signature) const {
    const std::string key = engine::Digest::Md5Hex(limits_.resultKeyPrefix + token + limits_.resultKeySuffix);
    const std::string expected = engine::Digest::Md5Hex(player + token + points + key);
    // Compared in full whatever the first difference, so the time taken tells nothing.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // XOR leaves a bit set wherever two characters differ and OR keeps it, so a single
        // mismatch at any position makes the final test fail.
        difference |= static_cast<unsigned char>(expected[i] ^ signature[i]);
    }
    return signature.size() == expected.size() && difference == 0;
}

} // namespace server
