/*
 * Exchanges Base64 lines of JSON with a server over one TCP connection. Send numbers each message
 * and files its listener under that number. Update, called every frame, polls the client, collects
 * bytes in a fixed buffer, cuts them at line feeds and passes each line to Deliver, which finds
 * the listener by ID. All state is static, so there is one connection at a time, and connecting
 * again replaces it.
 */
#include "legacy/net/Network.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "legacy/state/Core.h"

#include <algorithm>
#include <limits>

std::string Network::masterServerAddress = "127.0.0.1";
int Network::masterServerPort = 7815;
std::string Network::gameServerAddress;
int Network::gameServerPort = 0;
std::unique_ptr<engine::TcpClient> Network::client;
int Network::lastMessageID = 0;
// Plain pointers that are not owned: a listener has to stay alive until its reply has come, as an
// entry leaves the map only then.
std::map<int, NetworkListener*> Network::listeners;
std::vector<char> Network::readBuffer;
// Counts the received bytes at the front of readBuffer that still wait for a line feed; the vector
// itself keeps its full length.
std::size_t Network::readBufferSize = 0;

void Network::Connect(const std::string& address, int port) {
    client = std::make_unique<engine::TcpClient>();
    // The read buffer bounds what is held; a long session may receive any amount in all.
    client->SetReceiveLimit(std::numeric_limits<std::size_t>::max());
    readBuffer.assign(kReadBufferBytes, '\0');
    readBufferSize = 0;
    client->Connect(address, port, kConnectTimeoutSeconds);
}

void Network::ConnectToMasterServer() {
    Connect(masterServerAddress, masterServerPort);
}

void Network::ConnectToGameServer() {
    Connect(gameServerAddress, gameServerPort);
}

bool Network::IsConnected() {
    return client && client->State() == engine::TcpState::Connected;
}

std::string Network::Send(const std::string& type, engine::Json message, NetworkListener* listener, bool withKey) {
    if (!IsConnected()) {
        return {};
    }
    ++lastMessageID;
    if (!message.IsObject()) {
        message = engine::Json::MakeObject();
    }
    message.Set("TYPE", engine::Utf8::ToUpper(type));
    message.Set("ID", std::to_string(lastMessageID));
    // Taken before the key is added, so the returned text can be logged without it.
    const std::string shown = message.ToText();
    if (withKey) {
        message.Set("KEY", Core::key);
    }
    // The Base64 alphabet has no line feed, so the one added here can only mean the end of the
    // message.
    client->Send(engine::Base64::Encode(message.ToText()) + "\n");
    // Registering after sending is early enough, since replies are handed out only from Update.
    if (listener != nullptr) {
        listeners[lastMessageID] = listener;
    }
    return shown;
}

void Network::SendMessage(const std::string& type, const engine::Json* message, NetworkListener* listener) {
    Send(type, message ? *message : engine::Json(), listener, false);
}

void Network::SendGameMessage(const std::string& type, const engine::Json* message, NetworkListener* listener) {
    const std::string shown = Send(type, message ? *message : engine::Json(), listener, true);
    // Empty means not connected, so only messages that were passed to the client are logged.
    if (!shown.empty()) {
        engine::Log::Info("SENDING " + shown);
    }
}

void Network::Update() {
    if (!client) {
        return;
    }
    client->Poll();
    if (!IsConnected()) {
        return;
    }
    if (client->Available() > 0) {
        // There is room for at least one byte here, because a buffer still full at the end of an
        // Update is emptied and the connection closed.
        readBufferSize +=
            client->Read(std::span<char>(readBuffer.data() + readBufferSize, kReadBufferBytes - readBufferSize));
    }
    // `start` is the first byte not yet delivered. With "AB\nCD\nE" in the buffer, "AB" and "CD"
    // are delivered, `start` ends at 6, and "E" moves to the front with a size of 1.
    std::size_t start = 0;
    for (auto end =
             std::find(readBuffer.begin(), readBuffer.begin() + static_cast<std::ptrdiff_t>(readBufferSize), '\n');
         end != readBuffer.begin() + static_cast<std::ptrdiff_t>(readBufferSize);
         end = std::find(end + 1, readBuffer.begin() + static_cast<std::ptrdiff_t>(readBufferSize), '\n')) {
        const auto from = readBuffer.begin() + static_cast<std::ptrdiff_t>(start);
        Deliver(std::string(from, end));
        start = static_cast<std::size_t>(end - readBuffer.begin()) + 1;
    }
    std::copy(readBuffer.begin() + static_cast<std::ptrdiff_t>(start),
              readBuffer.begin() + static_cast<std::ptrdiff_t>(readBufferSize), readBuffer.begin());
    readBufferSize -= start;
    // Still full after all complete lines were removed means one unfinished line fills the buffer,
    // and it could never be completed.
    if (readBufferSize == kReadBufferBytes) {
        engine::Log::Warning("[Network] a line longer than the read buffer; closing the connection");
        client->Close();
        readBufferSize = 0;
    }
}

void Network::Deliver(const std::string& frame) {
    std::string text;
    const engine::Json::ParseResult parsed =
        engine::Base64::Decode(frame, text) ? engine::Json::Parse(text) : engine::Json::ParseResult{};
    if (!parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Warning("[Network] dropped a line that is not a Base64 JSON object");
        return;
    }
    const auto found = listeners.find(parsed.value["ID"].AsInt());
    // A message sent without a listener gets its reply dropped here, as does a second reply to the
    // same ID.
    if (found == listeners.end()) {
        return;
    }
    NetworkListener* listener = found->second;
    // Removed before the call, so the listener may send again and change the map from inside
    // receivedMessage.
    listeners.erase(found);
    listener->receivedMessage(parsed.value);
}

void Network::Disconnect() {
    if (!IsConnected()) {
        return;
    }
    SendMessage("EXIT", nullptr, nullptr);
    // Gives the client one more turn between the EXIT line and the close, as no later Update would
    // do it for this connection.
    client->Poll();
    client->Close();
}
