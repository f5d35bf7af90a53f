// The digests through libcrypto's EVP interface (the desktop build).
#include <openssl/evp.h>

#include <stdexcept>

#include "engine/system/Digest.h"
#include "engine/system/DigestHex.h"

namespace engine {

std::string digestHex(DigestAlgorithm algorithm, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    // EVP_Digest sets this to the bytes it wrote, 20 for SHA-1 or 32 for SHA-256. Only that part
    // of the larger buffer is initialised, so hexBytes must be given this size.
    unsigned int size = 0;
    const EVP_MD* md = algorithm == DigestAlgorithm::Sha1 ? EVP_sha1() : EVP_sha256();
    if (EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr) != 1)
        throw std::runtime_error("libcrypto cannot compute the digest");
    return hexBytes(digest, size);
}

const char* digestLibrary() { return "libcrypto"; }

}  // namespace engine
