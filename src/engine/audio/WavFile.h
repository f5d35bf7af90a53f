// WAV files of 16-bit PCM: what the audio capture writes. Plain RIFF, no extra chunks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes interleaved samples; returns false and fills `error` (naming the file) on failure.
bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate, int channels,
              std::string* error = nullptr);

}  // namespace engine
