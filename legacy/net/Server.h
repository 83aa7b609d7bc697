// The older screens' client of the game server: profile, egg consumption and egg purchases. One request
// and one handler at a time; a new request replaces the one in flight, whose reply is never delivered.
// Requests that change counters carry a fresh security value, and their reply is trusted only with the
// reply token derived from it. Keys travel in form bodies, never in an address; every call that names the
// player also names the device, to which the server binds the player key.
#pragma once

#include "engine/net/HttpRequest.h"
#include "legacy/net/ServerHandler.h"

#include <memory>
#include <string>
#include <vector>

class Server {
public:
    Server() = delete;

    // "host:port" of the game server (the same server as the online API); a setting.
    static std::string gameServerIP;
    // The text the reply token rule mixes in; shared with the server, a setting.
    static std::string replyTokenSecret;

    static std::shared_ptr<engine::HttpRequest> request;
    // Receives the next reply; the screen clears it (ClearRequests) before it goes away.
    static ServerHandler* serverHandler;
    // Reply tokens expected for this client's requests, oldest first.
    static std::vector<std::string> securityPasswords;

    // Nothing in the game calls this.
    static void CheckIfPlayerExists(ServerHandler* handler);
    static void CreatePlayer(ServerHandler* handler, const std::string& name);
    static void CheckPlayerProfile(ServerHandler* handler);
    static void TryToConsumeGoldenEgg(ServerHandler* handler);
    static void TryToConsumeSilverEgg(ServerHandler* handler);
    static void TryToBuyGoldenEggs(ServerHandler* handler, int amount);
    static void TryToBuySilverEggs(ServerHandler* handler, int amount);

    // Once per frame from the screen using the client: hands a completed reply to the handler.
    static void Update();
    // Forgets the handler and abandons the request in flight.
    static void ClearRequests();

    // 8 capital letters and 2 digits from the system's entropy; its reply token is remembered.
    static std::string GenerateSecurityKey();
    // True, once, for a remembered reply token.
    static bool AnalyzeSecurityPassword(const std::string& token);
    // The reply token the server answers a security value with: the first 8 digits, upper-cased, of the
    // MD5 digest of the value followed by the shared text.
    static std::string ReplyTokenFor(const std::string& securityValue);
    static std::string RandomString(int size);
    static int RandomInteger(int max);

private:
    static void Send(ServerHandler* handler, const std::string& path, const engine::HttpFields& fields);
    static void TryToConsume(ServerHandler* handler, const std::string& type);
    static void TryToBuy(ServerHandler* handler, const std::string& type, int amount);
};
