#include "platform/core/sha256.h"

#ifdef __EMSCRIPTEN__
#include <mbedtls/sha256.h>
#else
#include <openssl/evp.h>
#endif

#include "platform/core/log.h"

namespace engine {

std::string Sha256Hex(std::string_view text) {
  // OpenSSL on the desktop; in a browser mbed TLS's SHA-256 alone, which gives the same digests
  // for a fraction of the size.
#ifdef __EMSCRIPTEN__
  unsigned char digest[32];
  const unsigned int length = 32;
  if (mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, 0) != 0) {
    Log::Error("SHA-256 digest could not be computed");
    return std::string();
  }
#else
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    Log::Error("SHA-256 digest could not be computed");
    return std::string();
  }
#endif
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

}  // namespace engine
