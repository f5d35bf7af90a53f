// The engine's global namespaces as the framework's global table holds them: the operation
// `print` and the tables `math`, `string`, `table`, `network`, `timer`, `audio`, `transition`
// and `display` that the nine extensions add to, plus the curves of `easing`. Installed when a
// framework is made, so the names are defined globals and never reach the lazy resolution.
// `timer`, `audio`, `transition` and `easing` start with the engine's own operations
// (engine/bindings); the audio service opens on the first audio call, not here.
#pragma once

namespace orbo {

class Framework;

void installEngineNamespaces(Framework& fw);

}  // namespace orbo
