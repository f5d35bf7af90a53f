// com.tandro.io.load: opens a file in one of the app's folders (the resources by default).
// A path ending in "json" is read and decoded; any other path yields the file's text.
// A file that cannot be opened raises the platform's message for the open.
#pragma once

#include <string>

#include "engine/app/Directories.h"
#include "engine/value/Value.h"

namespace orbo {
class Framework;
namespace tandro {

engine::Value load(Framework& fw, const std::string& path, engine::BaseDir base = engine::BaseDir::Resource);

}  // namespace tandro
}  // namespace orbo
