// MovieClip (module com.tandro.MovieClip): a frame animation made of single image files, one
// picture per file, shown one at a time at the clip's position (each picture centred there).
// `newAnim` takes the list of files (resource paths) and returns the clip, showing its first
// picture and not playing. `play` starts from the first picture and shows the next one on every
// frame of the engine; `loop` is the number of passes (0: without end), after which the clip
// stays on its last picture; `stop` holds the picture shown. Read by name: `loop`,
// `currentFrame` (from 1), `numFrames`, `isPlaying`; `play` and `stop` are operations taking the
// clip. Engine thread only; a removed clip stops.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/display/Group.h"

namespace orbo::tandro {

class MovieClip : public engine::Group {
public:
    // The clip on the stage. Throws std::runtime_error naming a file that cannot be read, and
    // orbo::Error for an empty list.
    static std::shared_ptr<MovieClip> make(engine::Engine& engine, const std::vector<std::string>& files);
    explicit MovieClip(engine::Engine& engine) : engine_(engine) {}
    const char* typeName() const override { return "movieclip"; }

    void play();
    void stop();
    bool isPlaying() const { return listener_ != 0; }
    int loop() const { return loop_; }
    void setLoop(int passes) { loop_ = passes < 0 ? 0 : passes; }
    size_t currentFrame() const { return frame_ + 1; }
    size_t numFrames() const { return numChildren(); }

    void markRemoved() override;
    engine::Value get(std::string_view name) const override;
    void set(std::string_view name, const engine::Value& v) override;

private:
    void show(size_t index);
    void advance();

    engine::Engine& engine_;
    size_t frame_ = 0;
    int loop_ = 0;
    int passes_ = 0;
    engine::ListenerId listener_ = 0;
};

}  // namespace orbo::tandro
