/*
 * Hashes bytes with libcrypto and writes the digest as hexadecimal text. Both public functions
 * pass their algorithm to one helper, which logs a failure and returns an empty string.
 */
#include "engine/codec/Digest.h"

#include "engine/log/Log.h"

#include <openssl/evp.h>

namespace engine {
namespace {

std::string HexDigest(std::string_view bytes, const EVP_MD* kind, const char* name) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A null `kind` has to be caught before EVP_Digest is called with it.
    if (kind == nullptr || EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr) != 1) {
        Log::Error(std::string("[Digest] the ") + name + " digest is not available in this libcrypto");
        return "";
    }
    static constexpr char HexDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x4F becomes "4f".
        out += HexDigits[digest[i] >> 4];
        out += HexDigits[digest[i] & 15];
    }
    return out;
}

} // namespace

std::string Digest::Md5Hex(std::string_view bytes) {
    return HexDigest(bytes, EVP_md5(), "MD5");
}

std::string Digest::Sha256Hex(std::string_view bytes) {
    return HexDigest(bytes, EVP_sha256(), "SHA-256");
}

} // namespace engine
