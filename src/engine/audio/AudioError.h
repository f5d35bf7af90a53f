// AudioError: what the audio service throws when the mixer cannot be opened or a sound file cannot
// be loaded; the message names the file or the device.
#pragma once

#include <stdexcept>

namespace engine {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
