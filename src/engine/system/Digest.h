// Digest: the message digests the program needs (a player's identifier, an application key's
// fingerprint in the analytics log), as lowercase hexadecimal. One interface with one
// implementation per build, each over a well-kept library: libcrypto (DigestLibcrypto.cpp, the
// desktop's default) or nettle (DigestNettle.cpp, the web build's, built from Debian's source;
// ZARBIX_DIGEST=nettle natively). Any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class DigestAlgorithm { Sha1, Sha256 };

// The digest of `data`, two lowercase hex digits a byte (40 for SHA-1, 64 for SHA-256).
// Throws std::runtime_error if the library cannot compute it.
std::string digestHex(DigestAlgorithm algorithm, std::string_view data);

// The library the digests come from ("libcrypto", "nettle"), for logs and tests.
const char* digestLibrary();

}  // namespace engine
