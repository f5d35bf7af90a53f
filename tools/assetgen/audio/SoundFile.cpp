/*
 * Turns rendered float sound into 16-bit samples, stores them as WAV or MP3, and walks the
 * statement lines of text sources. The samples from toPcm16 feed both writers: the MP3 one needs
 * the interleaved stereo form, the WAV one a channel count that matches the mono choice. Both
 * build the whole file in memory and return the result of writeBytes. forEachStatement stands
 * apart and reports an unreadable file by exception.
 */
#include "audio/SoundFile.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace assetgen::audio {

std::vector<std::int16_t> toPcm16(const Stereo& s, bool mono) {
    // Clamping comes before the cast because a louder sample would not fit 16 bits. The scale is
    // 32767 on both sides, so -1 gives -32767 and -32768 never occurs.
    auto q = [](double v) { return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0, 1.0) * 32767.0)); };
    std::vector<std::int16_t> out;
    out.reserve(s.frames() * (mono ? 1 : 2));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        if (mono) {
            out.push_back(q((double(s.left[i]) + s.right[i]) / 2));
        } else {
            out.push_back(q(s.left[i]));
            out.push_back(q(s.right[i]));
        }
    }
    return out;
}

namespace {

bool writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // A failure here is left to the stream check below; a bare file name, which has no parent to
    // create, can still be written.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches a write that fails late, as
    // on a full disk.
    f.close();
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// Appends the low bytes of v, least significant first, as WAV wants: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void le(std::vector<unsigned char>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

bool writeWavFile(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    le(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    le(b, 16, 4);
    le(b, 1, 2);  // integer PCM
    le(b, static_cast<std::uint32_t>(channels), 2);
    le(b, kRate, 4);
    le(b, static_cast<std::uint32_t>(kRate * channels * 2), 4);
    le(b, static_cast<std::uint32_t>(channels * 2), 2);
    le(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    le(b, data, 4);
    for (auto v : samples) le(b, static_cast<std::uint16_t>(v), 2);
    return writeBytes(file, b);
}

bool writeMp3File(const std::filesystem::path& file, const std::vector<std::int16_t>& stereo) {
    lame_global_flags* gf = lame_init();
    if (!gf) {
        std::fprintf(stderr, "assetgen: cannot start the MP3 encoder for %s\n", file.c_str());
        return false;
    }
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);  // the gapless tag, so that a looping track joins without a gap
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        std::fprintf(stderr, "assetgen: the MP3 encoder refused its settings for %s\n", file.c_str());
        return false;
    }
    const int frames = static_cast<int>(stereo.size() / 2);
    // LAME's worst case for one call; a second of sound, 44100 frames, gets 62325 bytes.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(1.25 * frames + 7200));
    std::vector<short> pcm(stereo.begin(), stereo.end());
    int n = lame_encode_buffer_interleaved(gf, pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    // The encoder still holds back samples; flushing appends them behind the first n bytes, and is
    // skipped when encoding failed.
    int flushed = n >= 0 ? lame_encode_flush(gf, mp3.data() + n, static_cast<int>(mp3.size()) - n) : -1;
    if (n < 0 || flushed < 0) {
        lame_close(gf);
        std::fprintf(stderr, "assetgen: MP3 encoding failed for %s\n", file.c_str());
        return false;
    }
    mp3.resize(static_cast<std::size_t>(n + flushed));
    // The encoder kept the first frame free for its tag; it can be written now that it is known.
    unsigned char tag[2880];
    // Must follow the flush, when the totals are known, and precede lame_close, which frees the
    // encoder.
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= mp3.size()) std::copy(tag, tag + tagSize, mp3.begin());
    lame_close(gf);
    return writeBytes(file, mp3);
}

void forEachStatement(const std::filesystem::path& file,
                      const std::function<void(const std::string&, const std::string&, std::vector<std::string>&)>& statement) {
    std::ifstream f(file);
    if (!f) throw SourceError(file.string() + ": cannot be read");
    int n = 0;
    for (std::string line; std::getline(f, line);) {
        // Blank and comment lines count too, so the place matches the line in the file.
        ++n;
        auto words = splitWords(line);
        if (words.empty()) continue;
        const std::string head = words[0];
        words.erase(words.begin());
        statement(file.string() + ":" + std::to_string(n) + ": ", head, words);
    }
}

}  // namespace assetgen::audio
