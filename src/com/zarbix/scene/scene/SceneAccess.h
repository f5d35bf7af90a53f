// Small by-name helpers the scene's modules share: calling an operation of a namespace or a method
// of an object (object first), reading a screen metric, and a delayed call on the engine's timers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/orbo/Access.h"
#include "com/orbo/Framework.h"

namespace zarbix::scene {

using engine::Args;
using engine::Table;
using engine::TableRef;
using engine::Value;

// ns.name(args...), for a global namespace such as "display", "transition" or "timer".
inline Value callGlobal(orbo::Framework& fw, const char* ns, const char* name, std::initializer_list<Value> args) {
    return orbo::callField(fw.global(ns), name, args);
}

// obj:name(args...). Throws orbo::Error naming the operation when the object has none.
inline Value method(const Value& obj, const char* name, std::initializer_list<Value> args = {}) {
    const Value f = orbo::getField(obj, name);
    if (!f.isFunction()) throw orbo::Error(std::string("no operation '") + name + "' on " + obj.toText());
    std::vector<Value> all{obj};
    all.insert(all.end(), args.begin(), args.end());
    return (*f.asFunction())(Args(all));
}

// A number the framework publishes as a global (centerX, screenBottom, ...).
inline double metric(orbo::Framework& fw, const char* name) { return fw.global(name).asNumber(0); }

// A bitmap text in the font `pixel`, coloured, anchored at its centre.
inline Value pixelText(orbo::Framework& fw, const char* text, double size, const char* colour) {
    const Value line = callGlobal(fw, "display", "newBitmapText",
                                  {Value(Table::make({{"text", text}, {"font", fw.global("pixel")}, {"fontSize", size}}))});
    method(line, "setFillColor", {colour});
    orbo::setField(line, "anchorX", 0.5);
    orbo::setField(line, "anchorY", 0.5);
    return line;
}

// Calls fn once after ms milliseconds (timer.performWithDelay); returns the timer handle.
inline Value after(orbo::Framework& fw, double ms, std::function<void()> fn) {
    return callGlobal(fw, "timer", "performWithDelay", {ms, orbo::op([fn](Args) {
                                                           fn();
                                                           return Value();
                                                       })});
}

}  // namespace zarbix::scene
