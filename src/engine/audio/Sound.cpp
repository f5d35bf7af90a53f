/*
 * Gives sounds decoded whole and streams still decoding one interface: samples_ points into
 * whichever member owns the data, and decoding requests do nothing for a whole sound.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mp3Stream.h"

namespace engine {

Sound::Sound(std::vector<std::int16_t> samples, std::string path, bool stream)
    : whole_(std::move(samples)), samples_(whole_.data()), path_(std::move(path)), stream_(stream),
      frames_(static_cast<std::int64_t>(whole_.size()) / AudioDevice::kOutputChannels) {}

Sound::Sound(std::unique_ptr<Mp3Stream> decoding, std::string path)
    : decoding_(std::move(decoding)), samples_(decoding_->samples()), path_(std::move(path)), stream_(true),
      frames_(decoding_->frames()) {}

// Defined here because destroying the unique_ptr needs the complete Mp3Stream type.
Sound::~Sound() = default;

void Sound::decodeTo(std::int64_t frames, std::int64_t maxFrames) const {
    if (decoding_) decoding_->decodeTo(frames, maxFrames);
}

std::int64_t Sound::decodedFrames() const { return decoding_ ? decoding_->decodedFrames() : frames_; }

// A stream's buffer goes with its decoder, so no channel may still be mixing it. The null pointer
// makes loaded() false.
void Sound::release() {
    decoding_.reset();
    whole_ = {};
    samples_ = nullptr;
    frames_ = 0;
}

double Sound::durationMs() const { return static_cast<double>(frames_) * 1000.0 / AudioDevice::kRate; }

}  // namespace engine
