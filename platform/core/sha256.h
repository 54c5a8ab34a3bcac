#pragma once
// SHA-256 digests of text, for content that must notice when it was edited by hand.
#include <string>
#include <string_view>

namespace engine {

// The SHA-256 digest of the bytes of `text`, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);

}  // namespace engine
