/*
 * Opens an MP3 through mpg123, allocates a zeroed buffer for the whole track and fills it from the
 * front on demand. The decoded count is published after each piece, so a reader on another thread
 * can tell which frames are ready.
 */
#include "engine/audio/Mp3Stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioError.h"

namespace engine {

namespace {

constexpr std::int64_t kPieceFrames = 4096;  // asked of the decoder at a time

mpg123_handle* decoder(void* h) { return static_cast<mpg123_handle*>(h); }

}  // namespace

Mp3Stream::Mp3Stream(const std::filesystem::path& file) {
    static const bool initialised = mpg123_init() == MPG123_OK;  // needed by older library versions
    (void)initialised;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) throw AudioError("audio: cannot start the MP3 decoder for " + file.string() + ": " + mpg123_plain_strerror(err));
    handle_ = mh;
    // The destructor does not run when a constructor throws, so the decoder is deleted here. Its
    // error text is fetched first because it needs the live handle.
    auto fail = [&](const std::string& what) {
        const std::string reason = mpg123_strerror(mh);
        mpg123_delete(mh);
        handle_ = nullptr;
        throw AudioError("audio: cannot decode " + file.string() + ": " + what + " (" + reason + ")");
    };
    // Only the mixer's format: mpg123 converts channels and rate itself.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);  // keep the exact length
    mpg123_format_none(mh);
    if (mpg123_format(mh, AudioDevice::kRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) fail("no output format");
    if (mpg123_open(mh, file.c_str()) != MPG123_OK) fail("cannot open it");
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) fail("not an MP3 stream");
    const off_t length = mpg123_length(mh);
    // The length sizes the buffer and bounds every read, so a track without a positive one cannot
    // be used.
    if (length <= 0) fail("its length is unknown");
    frames_ = static_cast<std::int64_t>(length);
    // calloc: the pages of a long track are only touched as it decodes.
    buffer_ = static_cast<std::int16_t*>(std::calloc(static_cast<size_t>(frames_), AudioDevice::kFrameBytes));
    if (!buffer_) fail("no memory for " + std::to_string(frames_) + " sample frames");
}

Mp3Stream::~Mp3Stream() {
    if (handle_) {
        mpg123_close(decoder(handle_));
        mpg123_delete(decoder(handle_));
    }
    std::free(buffer_);
}

void Mp3Stream::decodeTo(std::int64_t frames, std::int64_t maxFrames) {
    frames = std::min(frames, frames_);
    std::int64_t at = decodedFrames();
    // The limit is only checked between pieces: with maxFrames 5000, two full reads bring 8192
    // frames.
    const std::int64_t stop = maxFrames < 0 ? frames : std::min(frames, at + maxFrames);
    mpg123_handle* mh = decoder(handle_);
    auto* bytes = reinterpret_cast<unsigned char*>(buffer_);
    while (at < stop && !finished_) {
        // Capping the request at what is left of the track keeps the decoder from writing past the
        // buffer.
        const std::int64_t want = std::min(kPieceFrames, frames_ - at);
        size_t got = 0;
        const int r = mpg123_read(mh, bytes + at * AudioDevice::kFrameBytes, static_cast<size_t>(want * AudioDevice::kFrameBytes), &got);
        at += static_cast<std::int64_t>(got) / AudioDevice::kFrameBytes;
        // Stored only after the samples are in place; the release pairs with the acquire in
        // decodedFrames(), so whoever sees the new count also sees the samples.
        decoded_.store(at, std::memory_order_release);
        // A format notice is not an end, but a successful read of no bytes is, or the loop could
        // spin without advancing.
        if ((r != MPG123_OK && r != MPG123_NEW_FORMAT) || (r == MPG123_OK && got == 0) || at >= frames_) finished_ = true;
    }
}

}  // namespace engine
