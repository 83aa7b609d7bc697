// The earlier online design's line protocol over TCP: every message is a JSON object with "TYPE" and a
// numbered "ID", sent as one line of Base64; a reply goes to the listener registered under its ID.
// Nothing in the game uses it yet.
#pragma once

#include "engine/codec/Json.h"
#include "engine/net/TcpClient.h"
#include "legacy/net/NetworkListener.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Nothing in the game uses this.
class Network {
public:
    Network() = delete;

    static constexpr std::size_t kReadBufferBytes = 1048576;
    static constexpr float kConnectTimeoutSeconds = 10.0f;

    // Settings: the master server's numeric address and port.
    static std::string masterServerAddress;
    static int masterServerPort;
    // Set before ConnectToGameServer.
    static std::string gameServerAddress;
    static int gameServerPort;

    static std::unique_ptr<engine::TcpClient> client;
    static int lastMessageID;
    static std::map<int, NetworkListener*> listeners;
    static std::vector<char> readBuffer;
    static std::size_t readBufferSize;

    static void ConnectToMasterServer();
    static void ConnectToGameServer();
    static bool IsConnected();
    // Nothing, and no number used, unless connected. `message` none sends an empty object.
    static void SendMessage(const std::string& type, const engine::Json* message, NetworkListener* listener);
    // The same with the legacy player key; the logged text leaves the key out.
    static void SendGameMessage(const std::string& type, const engine::Json* message, NetworkListener* listener);
    // Once per frame: advances the connection and delivers every complete line that has arrived.
    // Bytes after a line feed stay for the next line; a line longer than the buffer closes the connection.
    static void Update();
    // Sends "EXIT" and closes, when connected.
    static void Disconnect();

private:
    static void Connect(const std::string& address, int port);
    // Numbers, fills and sends one message; the JSON text sent, or empty when not connected.
    static std::string Send(const std::string& type, engine::Json message, NetworkListener* listener, bool withKey);
    static void Deliver(const std::string& frame);
};
