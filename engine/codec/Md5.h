// MD5 digests (libcrypto EVP).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    // 32 lower-case hexadecimal digits of the digest of `bytes`; "" if the digest is unavailable.
    static std::string Hex(std::string_view bytes);
};

} // namespace engine
