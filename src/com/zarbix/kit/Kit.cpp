/*
 * Helpers between the game's C++ code and the framework's globals, timers and display objects.
 * Things the game cannot go on without, such as a sound, the font or the Stage plugin, are looked
 * up at each call and throw orbo::Error when absent. Cancelling an empty timer handle or removing
 * an object that is no longer live does nothing, so clean-up code may call these without checking
 * first.
 */
#include "com/zarbix/kit/Kit.h"

#include "com/orbo/Access.h"
#include "com/orbo/AudioExtension.h"
#include "com/orbo/Error.h"
#include "com/orbo/TimerExtension.h"
#include "com/orbo/TransitionExtension.h"
#include "engine/app/Engine.h"
#include "engine/bindings/ObjectValue.h"
#include "engine/value/Table.h"

namespace zarbix::kit {

using engine::Table;

void playEffect(orbo::Framework& fw, catalog::Sfx effect) {
    const std::string_view key = catalog::sfxKey(effect);
    // The catalog supplies only the key; the sound itself comes from the SFX table, which must be
    // filled before the first effect plays.
    const Value sound = orbo::getField(fw.global("SFX"), key);
    if (sound.isNil()) throw orbo::Error("no sound effect " + std::string(key) + " in SFX");
    orbo::audioExtension(fw).sfx(sound);
}

engine::TimerHandle after(orbo::Framework& fw, double ms, std::function<void()> fn) {
    return orbo::after(fw, ms, std::move(fn));
}

void cancel(orbo::Framework& fw, const engine::TimerHandle& timer) {
    if (timer) fw.engine().timers().cancel(timer);
}

bool isLive(const ObjectRef& object) { return object && object->isLive(); }

bool isLive(const Value& object) { return isLive(engine::toObject(object)); }

void remove(orbo::Framework& fw, const Value& object) {
    // Asking again for an object already off the display stops here.
    if (isLive(object)) orbo::removeOnComplete(fw, object);
}

Value render(orbo::Framework& fw, const Value& description) {
    const Value made = orbo::callField(fw.global("Stage"), "render", {description});
    // The scene root is the first element of the returned table, counted from 1. A result that is
    // not a table is not indexed.
    const Value root = made.isTable() ? made.asTable()->at(1) : Value();
    if (!isLive(root)) throw orbo::Error("Stage.render made no scene root of " + description.toText());
    return root;
}

double number(const Value& v, double fallback) {
    // `n` starts unset and is read only when the conversion succeeds; otherwise the fallback is
    // returned.
    double n;
    return v.toNumber(n) ? n : fallback;
}

std::shared_ptr<orbo::BitmapText> pixelText(orbo::Framework& fw, const Value& text, double fontSize,
                                            const engine::GroupRef& parent) {
    auto line = orbo::newBitmapText(fw, {.text = text, .font = pixelFont(fw), .fontSize = fontSize, .kerning = 0, .shadowColor = {}}, parent);
    // Anchors of 0.5 on both axes centre the text on its position, so a longer text grows equally
    // to both sides.
    line->row()->setAnchorX(0.5);
    line->row()->setAnchorY(0.5);
    return line;
}

orbo::AtlasHandle& sprites(orbo::Framework& fw) {
    const std::shared_ptr<orbo::AtlasHandle> handle = orbo::atlasHandle(fw.global("SPRITES"));
    if (!handle) throw orbo::Error("the sprite atlas SPRITES is not loaded");
    return *handle;
}

TableRef pixelFont(orbo::Framework& fw) {
    const Value font = fw.global("pixel");
    if (!font.isTable()) throw orbo::Error("the bitmap font `pixel` is not loaded");
    return font.asTable();
}

ObjectRef objectArgument(engine::Args args) {
    // Takes the first argument that converts to a display object, wherever it stands: for (5,
    // object) the number is passed over. With none, the result is null and the caller must check
    // it.
    for (const Value& a : args)
        if (auto o = engine::toObject(a)) return o;
    return nullptr;
}

orbo::stage::Stage& stage(orbo::Framework& fw) {
    orbo::stage::Stage* s = fw.find<orbo::stage::Stage>();
    if (!s) throw orbo::Error("the Stage plugin has not started");
    return *s;
}

}  // namespace zarbix::kit
