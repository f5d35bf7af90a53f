/*
 * Ties a block of mixer samples to a shared Sound and, for a stream, to the decoder still filling
 * it.
 */
#include "engine/audio/Sound.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mp3Stream.h"

namespace engine {

namespace {
}

Sound::Sound(Mix_Chunk* chunk, std::string path, bool stream)
    : chunk_(chunk), path_(std::move(path)), stream_(stream), frames_(chunk ? chunk->alen / AudioDevice::kFrameBytes : 0) {}

// Chunk and length are read before the pointer is moved, because decoding_ is declared last and so
// initialised last.
Sound::Sound(std::unique_ptr<Mp3Stream> decoding, std::string path)
    : chunk_(decoding->chunk()), path_(std::move(path)), stream_(true), frames_(decoding->frames()),
      decoding_(std::move(decoding)) {}

Sound::~Sound() { release(); }

void Sound::waitDecoded(std::int64_t frames) const {
    if (decoding_) decoding_->waitFor(frames);
}

void Sound::release() {
    // The worker writes into the chunk, so it must stop first; a later call finds null and frees
    // nothing.
    decoding_.reset();
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    frames_ = 0;
}

double Sound::durationMs() const { return static_cast<double>(frames_) * 1000.0 / AudioDevice::kRate; }

}  // namespace engine
