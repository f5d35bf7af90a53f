// A fresh headless engine and framework whose `print` output goes nowhere, so that what a
// benchmark measures is not the terminal.
#pragma once

#include <string>

#include "com/orbo/Framework.h"
#include "engine/app/Engine.h"

namespace benchsupport {

struct QuietFramework {
    engine::Engine engine;
    orbo::Framework fw{engine};
    QuietFramework() { fw.output = [](const std::string&) {}; }
};

}  // namespace benchsupport
