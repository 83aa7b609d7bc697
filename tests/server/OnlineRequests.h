// Requests to the online API of a server on 127.0.0.1 as plain HTTP, for tests and benchmarks: the
// request text of an action and its fields, sent with or without a session header.
#pragma once

#include <httplib.h>
#include <string>
#include <vector>

class OnlineRequests {
public:
    struct Reply {
        int status = 0;
        std::vector<std::string> lines;
        bool Ok() const { return status == 200 && !lines.empty() && lines.front() == "0"; }
    };
    struct Player {
        std::string id;
        std::string session;
    };

    explicit OnlineRequests(int port) : port_(port) {}

    // Registers an account and gives its id and session token.
    Player Register(const std::string& email) const;
    // GET of the API path with this raw (already escaped) query.
    Reply RawQuery(const std::string& query, const std::string& session = "") const;
    // The action and its fields joined and escaped as the game sends them.
    Reply Send(const std::vector<std::string>& actionAndFields, const std::string& session = "") const;
    // The species of the parties below; the server's content must be loaded to build them.
    static constexpr const char* kSpecies = "VELOKITTI";
    // The first (at most four) skills the species has learned by `level`, as its units carry them.
    static std::vector<int> Skills(int level);
    // Base64 of a STARTUP command whose party has units of these levels, each with its learned skills.
    static std::string Startup(const std::vector<int>& levels);
    // Base64 of a command's JSON text, and of a move with its skill and nonce.
    static std::string Command(const std::string& json);
    static std::string Move(int skill, int nonce);
    // The signature the game puts on a ranked result, with the server's default key.
    static std::string Signature(const std::string& player, const std::string& token, int points);
    // A ranked result's fields, signed as the game signs them.
    static std::vector<std::string> SignedResult(const std::string& player, const std::string& token, int points,
                                                 bool victory);

private:
    int port_;
};
