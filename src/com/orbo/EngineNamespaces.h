// The engine's global namespaces as the framework's global table holds them: the operation
// `print` and the tables `math`, `string`, `table`, `network`, `timer`, `audio`, `transition`
// and `display` that the nine extensions add to, plus the curves of `easing` and `Runtime`.
// Installed when a framework is made, so the names are defined globals and never reach the lazy
// resolution. `timer`, `audio`, `transition`, `easing`, `display` and `Runtime` start with the
// engine's own operations (engine/bindings); the audio service opens on the first audio call.
#pragma once

namespace orbo {

class Framework;

void installEngineNamespaces(Framework& fw);
// Lets go of what the namespaces hold on the engine's side (the Runtime's listeners); called when
// the framework ends.
void uninstallEngineNamespaces(Framework& fw);

}  // namespace orbo
