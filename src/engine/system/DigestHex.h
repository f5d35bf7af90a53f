// DigestHex: bytes as the lowercase hexadecimal the digests are written in; shared by the
// digest implementations.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

inline std::string hexBytes(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace engine
