// A small blocking client for the game's backup server: stores a text under a key and fetches it back,
// over plain TCP with a framed, Base64-wrapped JSON request. No screen calls it; it serves developer and
// support tools. Each call blocks the calling thread until it has a reply or gives up; it keeps no state.
#pragma once

#include "engine/codec/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Nothing in the game uses this.
class VelkBackups {
public:
    // The built-in backup server: where downloads always go, and uploads unless "system-backup-ip"
    // names another address.
    static constexpr std::string_view kBuiltInAddress = "127.0.0.1";
    static constexpr int kDefaultPort = 18524;

    // How long a call waits in all (connecting included) and how many reply bytes it takes: a reply
    // still without its end marker at either limit gives none.
    struct Limits {
        float deadlineSeconds = 0.0f;
        std::size_t maxReplyBytes = 0;
    };
    static constexpr std::size_t kMaxReplyBytes = 1048576;
    static constexpr Limits kUploadLimits{10.1f, kMaxReplyBytes};
    static constexpr Limits kDownloadLimits{6.1f, kMaxReplyBytes};

    // The reply's JSON object, or none (no connection, no complete reply within the limits, or a reply
    // that is not Base64 of a JSON object; each logged).
    static std::optional<engine::Json> UploadBackup(std::string_view key, std::string_view data,
                                                    const Limits& limits = kUploadLimits);
    static std::optional<engine::Json> DownloadBackup(std::string_view key, const Limits& limits = kDownloadLimits);

    static std::string Base64Encode(std::string_view plainText);
    // The UTF-8 text of the decoded bytes (invalid sequences become U+FFFD); none when the text is not
    // well-formed Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);
    // The text between the first "<MESSAGE-START>" and the first "<MESSAGE-END>"; none when either is
    // missing or nothing lies between them.
    static std::optional<std::string> ExtractResponseContent(std::string_view responseBuilder);

private:
    // `data` is left out of a download request.
    static std::string RequestJson(std::string_view type, std::string_view key, const std::string_view* data);
    static std::optional<engine::Json> Exchange(const std::string& address, const std::string& requestJson,
                                                const Limits& limits);
    static std::optional<engine::Json> ParseReply(std::string_view content);
};
