// The digests against the published test vectors (FIPS 180 examples), whichever library this
// build takes them from, and the fingerprint the analytics log shows of a key.
#include <gtest/gtest.h>

#include <string>

#include "engine/system/Analytics.h"
#include "engine/system/Digest.h"

using engine::DigestAlgorithm;

TEST(Digest, PublishedVectors) {
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::string million(1000000, 'a');
    const struct {
        DigestAlgorithm algorithm;
        const std::string& text;
        const char* hex;
    } cases[] = {
        {DigestAlgorithm::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {DigestAlgorithm::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestAlgorithm::Sha1, twoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {DigestAlgorithm::Sha1, million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {DigestAlgorithm::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {DigestAlgorithm::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestAlgorithm::Sha256, twoBlocks, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {DigestAlgorithm::Sha256, million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::digestHex(c.algorithm, c.text), c.hex) << engine::digestLibrary() << ": " << c.text.size() << " bytes";
    // Bytes past 0x7f and zeros inside the text count as they are.
    const std::string binary("\x00\xff\x80", 3);
    EXPECT_EQ(engine::digestHex(DigestAlgorithm::Sha256, binary).size(), 64u);
    EXPECT_NE(engine::digestHex(DigestAlgorithm::Sha256, binary), engine::digestHex(DigestAlgorithm::Sha256, "\xff\x80"));
    EXPECT_EQ(engine::Analytics::keyFingerprint("abc"), "sha256:ba7816bf8f01");
}
