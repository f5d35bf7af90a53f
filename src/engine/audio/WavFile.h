// WAV files of 16-bit PCM: what the audio capture writes. Plain RIFF, no extra chunks.
//
// WavWriter streams the samples to the file as they come, so a long capture costs no memory; the
// header's sizes are brought up to date about once a second of sound (after what they count has
// been flushed) and at the end, so a run that dies midway leaves a file that says what it holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
public:
    // Creates (or truncates) the file and writes the header of an empty sound; ok() says whether
    // it could, error() why (naming the file).
    WavWriter(std::filesystem::path file, int rate, int channels);
    ~WavWriter();  // finishes the file if finish() was not called
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::uint64_t samplesWritten() const { return samples_; }

    void write(const std::int16_t* samples, std::size_t count);  // interleaved; nothing after a failure
    // Writes the final header and closes the file; false (error() says why) when any write failed.
    bool finish();

private:
    void fail(const char* what);
    void patchHeader();

    std::filesystem::path file_;
    std::FILE* f_ = nullptr;
    int rate_, channels_;
    std::uint64_t samples_ = 0, samplesAtPatch_ = 0;
    std::string error_;
    std::vector<unsigned char> bytes_;
};

// Writes interleaved samples; returns false and fills `error` (naming the file) on failure.
bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate, int channels,
              std::string* error = nullptr);

}  // namespace engine
