/*
 * Builds requests to the online API and turns the replies into values a test can compare. Send
 * joins an action with its fields and passes the text to RawQuery, which adds the session header
 * and splits the reply into lines. The static helpers need no connection: they make the relay's
 * commands and the signed results that are then given to Send.
 */
#include "tests/server/OnlineRequests.h"

#include "content/skilltrees/SkillTreeDatabase.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/SplitText.h"
#include "server/ServerOptions.h"

OnlineRequests::Player OnlineRequests::Register(const std::string& email) const {
    httplib::Client client("127.0.0.1", port_);
    const auto result =
        client.Post("/account/register", "email=" + engine::HttpRequest::Escape(email) + "&password=secret-1",
                    "application/x-www-form-urlencoded");
    // No reply at all gives an empty id and session, which callers can check for.
    if (!result) {
        return {};
    }
    const engine::Json reply = engine::Json::Parse(result->body).value;
    return {reply["accountId"].Value(), reply["sessionToken"].Value()};
}

OnlineRequests::Reply OnlineRequests::RawQuery(const std::string& query, const std::string& session) const {
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers;
    if (!session.empty()) {
        headers.emplace("X-Velk-Session", session);
    }
    const auto result = client.Get(("/game/zarnling/api.php?" + query).c_str(), headers);
    // Without a reply the status stays 0 and there are no lines, so Ok() is false.
    if (!result) {
        return {};
    }
    return {result->status, engine::SplitText(result->body, "\n")};
}

OnlineRequests::Reply OnlineRequests::Send(const std::vector<std::string>& actionAndFields,
                                           const std::string& session) const {
    std::string text;
    for (const std::string& part : actionAndFields) {
        // The separator goes before each part but the first: "leaderboards" and "0" become
        // "leaderboards<{|}>0", which is then escaped as one value.
        text += (text.empty() ? "" : "<{|}>") + part;
    }
    return RawQuery("data=" + engine::HttpRequest::Escape(text), session);
}

std::vector<int> OnlineRequests::Skills(int level) {
    std::vector<int> skills;
    // The search goes by rising id, not by the level a skill is learned at, and stops at four. A
    // result below 1 is not taken as learned.
    for (int id = 1; id <= 139 && skills.size() < 4; ++id) {
        const int learnedAt = SkillTreeDatabase::getLevelForMonsterToLearnSkill(kSpecies, id);
        if (learnedAt >= 1 && learnedAt <= level) {
            skills.push_back(id);
        }
    }
    return skills;
}

std::string OnlineRequests::Startup(const std::vector<int>& levels) {
    engine::Json party = engine::Json::MakeArray();
    for (const int level : levels) {
        engine::Json unit = engine::Json::MakeObject();
        unit.Set("NAME", kSpecies);
        unit.Set("LEVEL", engine::Json::FromInt(level));
        unit.Set("REBIRTHS", "0");
        engine::Json skills = engine::Json::MakeArray();
        for (const int id : Skills(level)) {
            skills.Add(engine::Json::FromInt(id));
        }
        unit.Set("SKILLS", std::move(skills));
        party.Add(std::move(unit));
    }
    engine::Json command = engine::Json::MakeObject();
    command.Set("TYPE", "STARTUP");
    command.Set("PARTY", std::move(party));
    return engine::Base64::Encode(command.ToText());
}

std::string OnlineRequests::Command(const std::string& json) {
    return engine::Base64::Encode(json);
}

std::string OnlineRequests::Move(int skill, int nonce) {
    return Command(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(skill) + R"(", "NONCE": ")" +
                   std::to_string(nonce) + R"("})");
}

std::string OnlineRequests::Signature(const std::string& player, const std::string& token, int points) {
    const server::OnlineLimits limits;
    // The token goes into the key as well as into the signed text, so a signature fits only one
    // token. The default limits are used, so a server set up with another prefix or suffix would
    // compute a different one.
    const std::string key = engine::Digest::Md5Hex(limits.resultKeyPrefix + token + limits.resultKeySuffix);
    return engine::Digest::Md5Hex(player + token + std::to_string(points) + key);
}

std::vector<std::string> OnlineRequests::SignedResult(const std::string& player, const std::string& token, int points,
                                                      bool victory) {
    // The order is the one the server reads. Points stand at index 3, which a test overwrites to
    // claim points other than the signed ones.
    return {"ranked_result",    player, token, std::to_string(points), Signature(player, token, points),
            victory ? "1" : "0"};
}
