// The framework's modules: one entry function per module path, each in the file named after its
// last path segment (com.orbo.data -> data.cpp). registerFrameworkModules puts them all into a
// loader under their dotted paths; nothing runs until a module is first required.
#pragma once

#include "engine/value/Value.h"

namespace orbo {

class Framework;
class ModuleLoader;

void registerFrameworkModules(ModuleLoader& loader);

namespace modules {
engine::Value init(Framework&);            // com.orbo.init
engine::Value constants(Framework&);       // com.orbo._C
engine::Value console(Framework&);         // com.orbo.console
engine::Value print(Framework&);           // com.orbo.print
engine::Value events(Framework&);          // com.orbo.events
engine::Value dispatcher(Framework&);      // com.orbo.dispatcher
engine::Value platform(Framework&);        // com.orbo.platform
engine::Value content(Framework&);         // com.orbo.content
engine::Value data(Framework&);            // com.orbo.data
engine::Value loop(Framework&);            // com.orbo.loop
engine::Value inventory(Framework&);       // com.orbo.inventory
engine::Value filename(Framework&);        // com.orbo.filename
engine::Value string(Framework&);          // com.orbo.string
engine::Value table(Framework&);           // com.orbo.table
engine::Value math(Framework&);            // com.orbo.math
engine::Value network(Framework&);         // com.orbo.network
engine::Value timer(Framework&);           // com.orbo.timer
engine::Value audio(Framework&);           // com.orbo.audio
engine::Value transition(Framework&);      // com.orbo.transition
engine::Value display(Framework&);         // com.orbo.display
engine::Value displayMethods(Framework&);  // com.orbo.displayMethods
engine::Value atlas(Framework&);           // com.orbo.atlas
engine::Value fonts(Framework&);           // com.orbo.fonts
}  // namespace modules

}  // namespace orbo
