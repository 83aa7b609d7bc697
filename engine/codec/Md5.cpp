/*
 * Hashes a byte string in one libcrypto call and spells the digest as hexadecimal text, high
 * nibble first, so byte 0x0A becomes 0a; a failed call is logged and gives an empty string.
 */
#include "engine/codec/Md5.h"

#include "engine/log/Log.h"

#include <openssl/evp.h>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        Log::Error("[Md5] the MD5 digest is not available in this libcrypto");
        return "";
    }
    static constexpr char HexDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += HexDigits[digest[i] >> 4];
        out += HexDigits[digest[i] & 15];
    }
    return out;
}

} // namespace engine
