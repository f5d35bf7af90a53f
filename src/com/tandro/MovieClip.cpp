/*
 * Plays a list of images as an animation by keeping them as children of one group and making a
 * single child visible at a time. The child order is the frame order, so the child count is the
 * frame count. play hooks advance into the engine's frame events, and advance moves on through
 * show or ends in stop. listener_ carries the playing state: nonzero while hooked, 0 otherwise.
 */
#include "com/tandro/MovieClip.h"

#include "com/orbo/Error.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"
#include "engine/app/Engine.h"
#include "engine/display/Display.h"

namespace orbo::tandro {

using engine::Value;

std::shared_ptr<MovieClip> MovieClip::make(engine::Engine& engine, const std::vector<std::string>& files) {
    if (files.empty()) throw Error("newAnim: a frame animation needs at least one image file");
    auto clip = std::make_shared<MovieClip>(engine);
    for (const auto& file : files) {
        auto image = engine.display().newImage(file, engine::BaseDir::Resource, clip);
        image->setPosition(0, 0);
    }
    clip->show(0);
    clip->fields().set("play", op(
                             [](engine::Args a) {
                                 if (auto clip = std::dynamic_pointer_cast<MovieClip>(engine::arg(a, 0).asObject())) clip->play();
                                 return Value();
                             },
                             "MovieClip.play"));
    clip->fields().set("stop", op(
                             [](engine::Args a) {
                                 if (auto clip = std::dynamic_pointer_cast<MovieClip>(engine::arg(a, 0).asObject())) clip->stop();
                                 return Value();
                             },
                             "MovieClip.stop"));
    // Inserted last, so a file that fails to load throws before the clip reaches the stage.
    engine.display().stage()->insert(clip);
    return clip;
}

void MovieClip::show(size_t index) {
    frame_ = index;
    for (size_t i = 0; i < numChildren(); ++i) child(i)->setVisible(i == index);
}

void MovieClip::play() {
    if (!isLive()) return;
    passes_ = 0;
    show(0);
    // A clip already playing is only rewound. A second listener would advance it twice a frame.
    if (listener_) return;
    // The listener holds the clip weakly, and leaves by itself once the clip is gone.
    std::weak_ptr<MovieClip> self = std::static_pointer_cast<MovieClip>(shared_from_this());
    // The listener needs its own id to remove itself, but add returns that id only afterwards. The
    // shared cell is filled once it is known.
    auto id = std::make_shared<engine::ListenerId>(0);
    auto& frames = engine_.frames();
    *id = frames.add([self, id, &frames](const engine::FrameEvent&) {
        if (auto clip = self.lock()) return clip->advance();
        frames.remove(*id);
    });
    listener_ = *id;
}

void MovieClip::stop() {
    if (listener_) engine_.frames().remove(listener_);
    listener_ = 0;
}

void MovieClip::advance() {
    // With three pictures and loop 2 the clip shows 0, 1, 2, 0, 1, 2. The second time past the
    // last picture brings passes_ to 2, and stop leaves picture 2 visible.
    if (frame_ + 1 < numChildren()) return show(frame_ + 1);
    ++passes_;
    if (loop_ != 0 && passes_ >= loop_) return stop();
    show(0);
}

void MovieClip::markRemoved() {
    // Unhooked before the group is marked removed, so no later frame advances a removed clip.
    stop();
    Group::markRemoved();
}

Value MovieClip::get(std::string_view name) const {
    if (name == "loop") return loop_;
    if (name == "currentFrame") return currentFrame();
    if (name == "numFrames") return numFrames();
    if (name == "isPlaying") return isPlaying();
    return Group::get(name);
}

void MovieClip::set(std::string_view name, const Value& v) {
    // A fraction is cut, so 2.7 gives 2 passes, and setLoop turns a negative count into 0, which
    // plays without end.
    if (name == "loop") return setLoop(static_cast<int>(v.asNumber(0)));
    // Writes to these names are dropped without an error and do not reach the group.
    if (name == "currentFrame" || name == "numFrames" || name == "isPlaying") return;
    Group::set(name, v);
}

}  // namespace orbo::tandro

namespace orbo::modules {

engine::Value tandro_MovieClip(Framework& fw) {
    auto module = Table::make();
    Framework* fwp = &fw;
    module->set("newAnim", op(
                               [fwp](engine::Args a) {
                                   std::vector<std::string> files;
                                   const Value list = engine::arg(a, 0);
                                   if (!list.isTable()) throw Error("newAnim: expected a list of image files, got " + list.toText());
                                   for (const auto& f : list.asTable()->items()) files.push_back(f.toText());
                                   return Value(engine::ObjectRef(tandro::MovieClip::make(fwp->engine(), files)));
                               },
                               "newAnim"));
    return Value(module);
}

}  // namespace orbo::modules
