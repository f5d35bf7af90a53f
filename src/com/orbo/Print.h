// The framework's output operation. `print` is a global operation: the engine's own form writes
// its arguments as text, separated by tabs, in one output call (Framework::write); the `print`
// extension (com.orbo.print) replaces it with a per-platform form. Framework code prints through
// whatever the global currently holds, so the replacement applies everywhere.
#pragma once

#include <initializer_list>
#include <string>

#include "com/orbo/Framework.h"

namespace orbo {

// The engine's own print: every argument as text, tab-separated, one output call.
void basePrint(Framework& fw, Args args);
std::string joinForPrint(Args args);

// Calls the current global `print` (the engine's own when the global holds no operation).
void print(Framework& fw, Args args);
void print(Framework& fw, std::initializer_list<Value> args);

// The replacement print of the extension, for a platform: formatted on the simulator, the
// engine's print on Android and iOS devices, silent elsewhere.
void extendedPrint(Framework& fw, Args args);

}  // namespace orbo
