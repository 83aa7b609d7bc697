// Message digests as lower-case hexadecimal text (libcrypto EVP).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Digest {
public:
    // 32 hexadecimal digits of the MD5 digest of `bytes`; "" if the digest is unavailable.
    static std::string Md5Hex(std::string_view bytes);
    // 64 hexadecimal digits of the SHA-256 digest of `bytes`; "" if the digest is unavailable.
    static std::string Sha256Hex(std::string_view bytes);
};

} // namespace engine
