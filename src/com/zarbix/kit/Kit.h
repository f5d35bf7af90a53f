// The game's small kit: the steps every screen, controller and view of the game takes, each with
// one failure rule, over the framework's typed calls.
//   playEffect  SFX[key] through the audio extension (silent while the player's sound effects are
//               off); a key SFX does not hold throws orbo::Error naming it.
//   after       one call ms milliseconds from now on the engine's timers; cancel takes the handle
//               (a null or finished handle is left alone).
//   isLive      whether a value stands for a display object still on the display (anything else:
//               false); remove takes a live object off with the framework's removal (Stage's
//               wrapped display.remove) and leaves anything else alone.
//   render      Stage.render of a scene description; a description that makes no root throws.
//   number      a number read from an event record or an object's field, with a fallback.
//   pixelText   a bitmap text in the game's font `pixel`, anchored at its centre.
//   sprites     the game's sprite atlas (the constant SPRITES); pixelFont the bitmap font `pixel`.
//               Either throws orbo::Error when it is not loaded.
//   objectArgument  the first argument of an operation that stands for a display object, so it
//               may be called either way (`manager:removeAd(ad)` or `manager.removeAd(ad)`); null
//               when there is none.
//   keepParts   a view's typed parts (a struct of its pieces) kept on the view object, for its
//               controller or the screen that rendered it; partsOf takes them back (throws
//               orbo::Error naming the reader when the object carries no parts of that type).
//   stage       the scene renderer behind the global Stage (its render gives root and collection);
//               throws orbo::Error before the Stage plugin started.
// Engine thread only; everything here may be called from listeners, timers, transitions and frame
// loops. Times are milliseconds of the engine clock, positions content points.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "com/orbo/Atlas.h"
#include "com/orbo/BitmapText.h"
#include "com/orbo/Error.h"
#include "com/orbo/Framework.h"
#include "com/plugins/Stage/Stage.h"
#include "com/zarbix/kit/Catalog.h"
#include "engine/app/Timers.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/display/DisplayObject.h"

namespace zarbix::kit {

using engine::ObjectRef;
using engine::TableRef;
using engine::Value;

void playEffect(orbo::Framework& fw, catalog::Sfx effect);

engine::TimerHandle after(orbo::Framework& fw, double ms, std::function<void()> fn);
void cancel(orbo::Framework& fw, const engine::TimerHandle& timer);

bool isLive(const Value& object);
bool isLive(const ObjectRef& object);
void remove(orbo::Framework& fw, const Value& object);
Value render(orbo::Framework& fw, const Value& description);

double number(const Value& v, double fallback = 0);

std::shared_ptr<orbo::BitmapText> pixelText(orbo::Framework& fw, const Value& text, double fontSize,
                                            const engine::GroupRef& parent = nullptr);

orbo::AtlasHandle& sprites(orbo::Framework& fw);
TableRef pixelFont(orbo::Framework& fw);

ObjectRef objectArgument(engine::Args args);

// The parts live as long as the view object; they are held by its field table's native slot, so
// they are no field that scene descriptions or by-name readers could see. Parts must not hold the
// view itself strongly (that would keep it for ever).
template <class Parts>
void keepParts(const ObjectRef& view, std::shared_ptr<Parts> parts) {
    view->fieldsRef()->setNative(std::move(parts));
}

template <class Parts>
std::shared_ptr<Parts> partsOf(const Value& view, std::string_view reader) {
    const ObjectRef object = engine::toObject(view);
    const std::shared_ptr<Parts> parts = object ? object->fieldsRef()->native<Parts>() : nullptr;
    if (!parts) throw orbo::Error(std::string(reader) + ": " + view.toText() + " carries no parts of its view");
    return parts;
}

orbo::stage::Stage& stage(orbo::Framework& fw);

}  // namespace zarbix::kit
