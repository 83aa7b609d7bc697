/*
 * Trades one request for one reply with a backup server over TCP, blocking the calling thread. The
 * request is JSON, encoded as Base64 and wrapped in text markers; the reply is gathered until its
 * own markers enclose some content, then decoded and parsed. Upload and download share Exchange
 * and differ in the request and in where the address comes from. A failed exchange gives an empty
 * optional and a log line.
 */
#include "core/backup/VelkBackups.h"

#include "core/config/Update2023.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/net/TcpClient.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace {
// Base64 text contains no '<', so a marker can't turn up inside the encoded content.
constexpr std::string_view kRequestStart = "<REQUEST-START>";
constexpr std::string_view kRequestEnd = "<REQUEST-END>";
constexpr std::string_view kMessageStart = "<MESSAGE-START>";
constexpr std::string_view kMessageEnd = "<MESSAGE-END>";
// Pause between looks at the socket while nothing arrives.
constexpr std::chrono::milliseconds kPollInterval{100};

// A JSON string: backslash, quote, backspace, form feed, newline, carriage return and tab escaped, every
// other character unchanged.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '\\':
            quoted += "\\\\";
            break;
        case '"':
            quoted += "\\\"";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + "\"";
}
} // namespace

std::optional<engine::Json> VelkBackups::UploadBackup(std::string_view key, std::string_view data,
                                                      const Limits& limits) {
    // The configured address applies to uploads; downloads use the built-in one. The port setting
    // in Exchange covers both.
    const std::string address = Update2023::GetString("system-backup-ip", kBuiltInAddress);
    // The pointer is set even for empty data, so an upload always carries a "data" field; a
    // download passes null and leaves it out.
    return Exchange(address, RequestJson("upload", key, &data), limits);
}

std::optional<engine::Json> VelkBackups::DownloadBackup(std::string_view key, const Limits& limits) {
    return Exchange(std::string(kBuiltInAddress), RequestJson("download", key, nullptr), limits);
}

std::string VelkBackups::Base64Encode(std::string_view plainText) {
    return engine::Base64::Encode(plainText);
}

std::optional<std::string> VelkBackups::Base64Decode(std::string_view base64EncodedData) {
    std::string bytes;
    if (!engine::Base64::Decode(base64EncodedData, bytes)) {
        return std::nullopt;
    }
    return engine::Utf8::Sanitize(bytes);
}

std::optional<std::string> VelkBackups::ExtractResponseContent(std::string_view responseBuilder) {
    const std::size_t start = responseBuilder.find(kMessageStart);
    // Searched from the beginning, not after the start marker, as the server expects.
    const std::size_t end = responseBuilder.find(kMessageEnd);
    // Both markers are tested for npos first, because adding to npos would wrap round. With the
    // 15-character start marker at 0 and the end marker at 35, the content is 20 characters. Empty
    // content, or an end marker ahead of the start, counts as no message.
    if (start != std::string_view::npos && end != std::string_view::npos && end > start + kMessageStart.size()) {
        const std::string_view content =
            responseBuilder.substr(start + kMessageStart.size(), end - start - kMessageStart.size());
        engine::Log::Info("content size: " + std::to_string(content.size()));
        return std::string(content);
    }
    engine::Log::Info("nosize: " + std::to_string(responseBuilder.size()));
    return std::nullopt;
}

std::string VelkBackups::RequestJson(std::string_view type, std::string_view key, const std::string_view* data) {
    std::string json = "{ \n  \"type\": " + Quoted(type) + ", \n  \"key\": " + Quoted(key);
    if (data) {
        json += ", \n  \"data\": " + Quoted(*data);
    }
    return json + "\n  }";
}

std::optional<engine::Json> VelkBackups::Exchange(const std::string& address, const std::string& requestJson,
                                                  const Limits& limits) {
    using Clock = std::chrono::steady_clock;
    const int port = Update2023::GetIntInRange("system-backup-port", kDefaultPort, 1, 65535);
    // One deadline spans connecting, sending and reading. The steady clock keeps it unaffected by
    // changes to the system time.
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<float>(limits.deadlineSeconds));
    engine::TcpClient client;
    client.SetReceiveLimit(limits.maxReplyBytes);
    if (!client.Connect(address, port, limits.deadlineSeconds)) {
        engine::Log::Warning("[VelkBackups] Cannot connect to the backup server: " + client.Error());
        return std::nullopt;
    }
    const std::string request = std::string(kRequestStart) + Base64Encode(requestJson) + std::string(kRequestEnd);
    bool sent = false;
    std::string received;
    std::array<char, 65536> buffer;
    // A reply may come in several pieces: read until the end marker, the deadline or the cap.
    for (;;) {
        // The request waits for the connection to be up. A Send that returns false is tried again
        // on the next round, and the flag prevents a second copy after a success.
        if (client.Poll() == engine::TcpState::Connected && !sent) {
            sent = client.Send(request);
        }
        bool arrived = false;
        // Reads until nothing is waiting. The pieces are joined before the search, since a marker
        // may be split between two of them.
        while (const std::size_t count = client.Read(buffer)) {
            received.append(buffer.data(), count);
            engine::Log::Info("Got " + std::to_string(count));
            arrived = true;
        }
        // Checked before the Failed and Closed states, so a server that replies and hangs up at
        // once still counts as a success.
        if (arrived) {
            if (const std::optional<std::string> content = ExtractResponseContent(received)) {
                return ParseReply(*content);
            }
        }
        if (client.State() == engine::TcpState::Failed) {
            engine::Log::Warning("[VelkBackups] The exchange failed: " + client.Error());
            return std::nullopt;
        }
        if (client.State() == engine::TcpState::Closed) {
            engine::Log::Warning("[VelkBackups] The server closed the connection before the end of its reply");
            return std::nullopt;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            engine::Log::Warning("[VelkBackups] No complete reply in time");
            return std::nullopt;
        }
        if (!arrived) {
            // The deadline is still ahead here, so the wait is positive, and it is cut to the time
            // left: with 30 ms to go it sleeps 30, not 100. The loop then looks at the socket once
            // more before giving up.
            std::this_thread::sleep_for(std::min<Clock::duration>(kPollInterval, deadline - now));
        }
    }
}

std::optional<engine::Json> VelkBackups::ParseReply(std::string_view content) {
    const std::optional<std::string> text = Base64Decode(content);
    if (!text) {
        engine::Log::Warning("[VelkBackups] The reply is not Base64");
        return std::nullopt;
    }
    engine::Json::ParseResult parsed = engine::Json::Parse(*text);
    // Valid JSON of another kind, such as an array, is refused too, so callers can rely on getting
    // an object.
    if (!parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Warning("[VelkBackups] The reply is not a JSON object: " + parsed.error);
        return std::nullopt;
    }
    // A member of a local isn't moved implicitly on return; without std::move the whole document
    // would be copied.
    return std::move(parsed.value);
}
