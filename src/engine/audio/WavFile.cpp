/*
 * Writes a header with zero sizes, appends samples behind it and rewrites the two size fields as
 * the sound grows. The first error is kept and stops further samples, while finish() still closes
 * the file, so callers can write freely and check the result once at the end.
 */
#include "engine/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr long kDataSizeAt = 40;  // where the data chunk's size sits in the 44-byte header
// The RIFF size is the data size plus 36 and must fit 32 bits too, hence the margin.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 36;

void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void putTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::vector<unsigned char> header(std::uint32_t dataBytes, int rate, int channels) {
    std::vector<unsigned char> b;
    b.reserve(44);
    putTag(b, "RIFF");
    // Counts everything after the first 8 bytes: the remaining 36 of the 44-byte header, then the
    // data.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<std::uint16_t>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    put16(b, static_cast<std::uint16_t>(channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    return b;
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path file, int rate, int channels)
    : file_(std::move(file)), rate_(rate), channels_(channels) {
    f_ = std::fopen(file_.c_str(), "wb");
    if (!f_) {
        fail("cannot write");
        return;
    }
    const auto h = header(0, rate_, channels_);
    if (std::fwrite(h.data(), 1, h.size(), f_) != h.size()) fail("cannot write");
}

WavWriter::~WavWriter() {
    if (f_) finish();
}

void WavWriter::fail(const char* what) {
    // Only the first failure is recorded, as later ones tend to follow from it. The reason comes
    // from errno, so call this right after the failing call.
    if (error_.empty()) error_ = std::string(what) + " " + file_.string() + ": " + std::strerror(errno);
}

void WavWriter::write(const std::int16_t* samples, std::size_t count) {
    if (!f_ || !ok()) return;
    // Checked before anything is written, so a block that would pass the limit is refused whole.
    // No library call fails here, so errno is set by hand for the message.
    if ((samples_ + count) * 2 > kMaxDataBytes) {
        errno = EFBIG;
        fail("cannot write more than 4 GB of sound to");
        return;
    }
    bytes_.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {  // little-endian whatever the host
        const auto v = static_cast<std::uint16_t>(samples[i]);
        bytes_[2 * i] = static_cast<unsigned char>(v);
        bytes_[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    if (std::fwrite(bytes_.data(), 1, bytes_.size(), f_) != bytes_.size()) return fail("cannot write");
    samples_ += count;
    // Counts single samples, not frames: at 44100 Hz stereo the sizes are patched once 88200 more
    // have come.
    if (samples_ - samplesAtPatch_ >= static_cast<std::uint64_t>(rate_ * channels_)) patchHeader();
}

// Flushes the samples, then writes the sizes that count them: the file on disk never says it holds
// more than it does.
void WavWriter::patchHeader() {
    samplesAtPatch_ = samples_;
    if (std::fflush(f_) != 0) return fail("cannot write");
    const auto h = header(static_cast<std::uint32_t>(samples_ * 2), rate_, channels_);
    // Only the sizes at offsets 4 and 40 change. The last seek returns to the end, or the next
    // samples would overwrite the start of the data.
    const bool ok = std::fseek(f_, 4, SEEK_SET) == 0 && std::fwrite(h.data() + 4, 1, 4, f_) == 4 &&
                    std::fseek(f_, kDataSizeAt, SEEK_SET) == 0 && std::fwrite(h.data() + kDataSizeAt, 1, 4, f_) == 4 &&
                    std::fseek(f_, 0, SEEK_END) == 0 && std::fflush(f_) == 0;
    if (!ok) fail("cannot write");
}

bool WavWriter::finish() {
    if (!f_) return ok();
    if (ok()) patchHeader();
    if (std::fclose(f_) != 0) fail("cannot write");
    // Cleared even when closing failed, since the stream is gone either way; a second finish() or
    // the destructor then does not close it again.
    f_ = nullptr;
    return ok();
}

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate, int channels,
              std::string* error) {
    WavWriter w(file, rate, channels);
    w.write(samples.data(), samples.size());
    const bool ok = w.finish();
    if (!ok && error) *error = w.error();
    return ok;
}

}  // namespace engine
