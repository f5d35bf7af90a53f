// Writing rendered sound: 16-bit WAV and MP3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/Synth.h"

namespace assetgen::audio {

std::vector<std::int16_t> toPcm16(const Stereo& s, bool mono);

// Both return false after printing a message naming the file.
bool writeWavFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels);
// Constant 128 kbit/s joint stereo with the encoder's gapless tag (no ID3 tag): the same bytes on
// every run, and a decoder that reads the tag gives back exactly the frames given.
bool writeMp3File(const std::filesystem::path& file, const std::vector<std::int16_t>& stereo);

// Calls `statement` for every line of a source file that holds words: with the place ("FILE:LINE: ",
// for messages), the first word and the others. Throws SourceError when the file cannot be read.
void forEachStatement(const std::filesystem::path& file,
                      const std::function<void(const std::string& where, const std::string& head,
                                               std::vector<std::string>& words)>& statement);

}  // namespace assetgen::audio
