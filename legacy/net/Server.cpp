/*
 * Posts the older game's forms to its server and hands the answer to a handler as lines of text.
 * The public calls build their fields and go through Send, which keeps one request and one handler
 * at a time. Update must be called regularly, as it is what notices a finished request and calls
 * the handler. Consuming and buying also send a fresh security value, and the token expected for
 * it is kept until AnalyzeSecurityPassword finds it.
 */
#include "legacy/net/Server.h"

#include "engine/codec/Digest.h"
#include "engine/codec/Utf8.h"
#include "engine/input/DeviceInfo.h"
#include "engine/net/SplitText.h"
#include "legacy/state/Core.h"

#include <random>

std::string Server::gameServerIP = "127.0.0.1:18530";
std::string Server::replyTokenSecret = "velk-egg-reply";
std::shared_ptr<engine::HttpRequest> Server::request;
ServerHandler* Server::serverHandler = nullptr;
std::vector<std::string> Server::securityPasswords;

namespace {
// The system's entropy: a security value must not be guessable from the clock or a game seed.
std::random_device& Entropy() {
    static std::random_device device;
    return device;
}
} // namespace

void Server::Send(ServerHandler* handler, const std::string& path, const engine::HttpFields& fields) {
    // A new request replaces the one under way, and the earlier handler then gets no answer.
    if (request) {
        request->Abort();
    }
    serverHandler = handler;
    request = engine::HttpRequest::PostForm("http://" + gameServerIP + path, fields);
}

// Asks by device alone, so it does not depend on a player key.
void Server::CheckIfPlayerExists(ServerHandler* handler) {
    Send(handler, "/game/VELKLING/checkplayer.php", {{"DEVICEKEY", engine::DeviceInfo::deviceUniqueIdentifier()}});
}

void Server::CreatePlayer(ServerHandler* handler, const std::string& name) {
    Send(handler, "/game/VELKLING/createplayer.php",
         {{"PLAYERNAME", engine::Utf8::ToUpper(name)},
          {"DEVICEKEY", engine::DeviceInfo::deviceUniqueIdentifier()},
          {"PLAYERKEY", Core::key}});
}

// The server binds a player key to the device that first presents it, with the player's name.
void Server::CheckPlayerProfile(ServerHandler* handler) {
    Send(handler, "/game/VELKLING/getprofile.php",
         {{"PLAYERKEY", Core::key},
          {"DEVICEKEY", engine::DeviceInfo::deviceUniqueIdentifier()},
          {"PLAYERNAME", Core::playerName}});
}

void Server::TryToConsume(ServerHandler* handler, const std::string& type) {
    Send(handler, "/game/VELKLING/wheelconsume.php?",
         {{"PLAYERKEY", Core::key},
          {"TYPE", type},
          {"SECURITYKEY", GenerateSecurityKey()},
          {"DEVICEKEY", engine::DeviceInfo::deviceUniqueIdentifier()}});
}

void Server::TryToConsumeGoldenEgg(ServerHandler* handler) {
    TryToConsume(handler, "GOLDEN");
}

void Server::TryToConsumeSilverEgg(ServerHandler* handler) {
    TryToConsume(handler, "SILVER");
}

void Server::TryToBuy(ServerHandler* handler, const std::string& type, int amount) {
    Send(handler, "/game/VELKLING/eggbuy.php?",
         {{"PLAYERKEY", Core::key},
          {"SECURITYKEY", GenerateSecurityKey()},
          {"TYPE", type},
          {"AMOUNT", std::to_string(amount)},
          {"DEVICEKEY", engine::DeviceInfo::deviceUniqueIdentifier()}});
}

void Server::TryToBuyGoldenEggs(ServerHandler* handler, int amount) {
    TryToBuy(handler, "GOLDEN", amount);
}

void Server::TryToBuySilverEggs(ServerHandler* handler, int amount) {
    TryToBuy(handler, "SILVER", amount);
}

void Server::Update() {
    // A request that has finished is kept until a handler takes it, or until Send or ClearRequests
    // replaces or drops it.
    if (!request || !request->IsDone() || serverHandler == nullptr) {
        return;
    }
    // The text is read out before the request is released below.
    const std::vector<std::string> lines = engine::SplitText(request->Text(), "\n");
    ServerHandler* handler = serverHandler;
    request = nullptr;
    serverHandler = nullptr;
    // Cleared first: the handler may start its next request.
    handler->ResponseReceived(lines);
}

// The handler is a plain pointer, so one that goes away while waiting has to call this first.
// Expected tokens are left in the list.
void Server::ClearRequests() {
    serverHandler = nullptr;
    if (request) {
        request->Abort();
    }
    request = nullptr;
}

// Makes eight letters and two digits, such as "QKZMBTRA07". What is stored is the token derived
// from the value, not the value itself, so a reply is compared with the token directly.
std::string Server::GenerateSecurityKey() {
    const std::string value = RandomString(8) + std::to_string(RandomInteger(10)) + std::to_string(RandomInteger(10));
    securityPasswords.push_back(ReplyTokenFor(value));
    return value;
}

// A token is good for one use: the match is erased, and the same text fails the next time unless
// it was stored twice. The comparison is exact, so case matters.
bool Server::AnalyzeSecurityPassword(const std::string& token) {
    for (auto it = securityPasswords.begin(); it != securityPasswords.end(); ++it) {
        if (*it == token) {
            // erase invalidates the iterator, so the loop has to be left at once.
            securityPasswords.erase(it);
            return true;
        }
    }
    return false;
}

// Keeps the first 8 of the 32 hex digits of an MD5 digest, in upper case. The order, value first
// and then the suffix, is part of the result, so changing it changes every token.
std::string Server::ReplyTokenFor(const std::string& securityValue) {
    return engine::Utf8::ToUpper(engine::Digest::Md5Hex(securityValue + replyTokenSecret).substr(0, 8));
}

std::string Server::RandomString(int size) {
    std::string text;
    for (int i = 0; i < size; ++i) {
        // Adding 0 to 25 to 'A' gives the letters A to Z; a size of 0 or less gives an empty
        // string.
        text += static_cast<char>('A' + RandomInteger(26));
    }
    return text;
}

// Gives 0 up to max - 1, so 10 yields a single digit.
int Server::RandomInteger(int max) {
    // The distribution needs a lower bound no greater than the upper one, which a max of 0 would
    // break with the range 0 to -1.
    if (max <= 1) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, max - 1)(Entropy());
}
