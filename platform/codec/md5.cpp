/*
 * Hashes the bytes in one OpenSSL call and spells the digest out from a hex digit table; the
 * string_view overload forwards to the pointer one.
 */
#include "platform/codec/md5.h"

#include <openssl/evp.h>

namespace plat::codec {

std::string md5Hex(const uint8_t* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!EVP_Digest(data, size, digest, &len, EVP_md5(), nullptr) || len != 16) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (unsigned int i = 0; i < len; ++i) {
    // High nibble first, zeros kept: the byte 0x0a becomes "0a".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  return out;
}

std::string md5Hex(std::string_view bytes) {
  return md5Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace plat::codec
