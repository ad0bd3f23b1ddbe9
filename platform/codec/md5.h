// MD5 digests as 32 lower-case hexadecimal digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::codec {

// The digest of the bytes (for a text: its UTF-8 bytes). An empty string only when
// the crypto library fails, which it does not for MD5 on a working system.
std::string md5Hex(std::string_view bytes);
std::string md5Hex(const uint8_t* data, size_t size);

}  // namespace plat::codec
