/*
 * Runs PBKDF2 in a single libcrypto call that writes straight into the returned string, and throws
 * when the call does not report success.
 */
#include "server/PasswordHash.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace server {

std::string PasswordHash::Derive(std::string_view password, std::string_view salt, int iterations) {
    // Sized before the call, which fills exactly digest.size() bytes.
    std::string digest(kDigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(digest.size()),
                          reinterpret_cast<unsigned char*>(digest.data())) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return digest;
}

} // namespace server
