// The digests through nettle (the web build, where libcrypto has no build; also natively with
// ZARBIX_DIGEST=nettle), by its generic hash descriptors.
#include <nettle/nettle-meta.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>

#include <cstdint>

#include "engine/system/Digest.h"
#include "engine/system/DigestHex.h"

namespace engine {

std::string digestHex(DigestAlgorithm algorithm, std::string_view data) {
    const nettle_hash& hash = algorithm == DigestAlgorithm::Sha1 ? nettle_sha1 : nettle_sha256;
    // Big enough and aligned for either context.
    union {
        sha1_ctx sha1;
        sha256_ctx sha256;
    } ctx;
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    hash.init(&ctx);
    hash.update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
    hash.digest(&ctx, hash.digest_size, digest);
    return hexBytes(digest, hash.digest_size);
}

const char* digestLibrary() { return "nettle"; }

}  // namespace engine
