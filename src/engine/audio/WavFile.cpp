/*
 * Builds a whole WAV image in memory, a 44-byte header and then the samples, and writes it with
 * one call, so a failure at any stage comes back as a single result.
 */
#include "engine/audio/WavFile.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Low byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void putTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate, int channels,
              std::string* error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // Counts what follows this field, so 8 bytes less than the file: 200 samples give 400 data
    // bytes, 436 here and 444 in all.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<std::uint16_t>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    put16(b, static_cast<std::uint16_t>(channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));

    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closing flushes buffered bytes and can itself fail, so it counts; it stands before ok so
    // that it also runs after a short write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok && error) *error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return ok;
}

}  // namespace engine
