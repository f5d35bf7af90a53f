// CoreCalls: how the platform, content, data and loop modules reach the framework's core modules
// (`_C`, `console`, `events`, `dispatcher`, the text splitter). Each call names the module the way
// game code does, so it is loaded lazily through the loader exactly once. Not a cache: records
// are looked up at every call, since a later declaration may replace them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/value/Table.h"

namespace orbo {
class Framework;
}

namespace orbo::core {

// The constants table `_C`.
engine::TableRef constants(Framework& fw);

// `console.log` and the one-argument `console.banner` (default header).
void log(Framework& fw, const engine::Value& message);
void banner(Framework& fw, const engine::Value& message);

// Declares events with the registry: a table of namespace names to lists of phase names.
void declareEvents(Framework& fw, const engine::TableRef& declaration);
// The registry's record of a namespace (upper-case name) and phase; null when not declared.
engine::TableRef eventRecord(Framework& fw, std::string_view ns, std::string_view phase);
// Sends a record through the dispatcher.
void send(Framework& fw, const engine::TableRef& record);

// The text splitter at the dot (the separator "[.]").
std::vector<std::string> splitDots(std::string_view text);

}  // namespace orbo::core
