/*
 * Hashes a string through OpenSSL's one-call digest function and spells the result in hexadecimal;
 * a failure is logged and gives an empty string.
 */
#include "platform/core/sha256.h"

#include <openssl/evp.h>

#include "platform/core/log.h"

namespace engine {

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    Log::Error("SHA-256 digest could not be computed");
    return std::string();
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xaf becomes 'a', then 'f'.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

}  // namespace engine
