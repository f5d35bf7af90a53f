// File-name helpers (com.orbo.filename, lazy name `filename`): pieces of slash-separated
// resource paths such as "img/spritesGlobal@2x.png".
#pragma once

#include <string>
#include <string_view>

namespace orbo::filename {

// "img/a.png" -> "png"; "" when there is none.
std::string extension(std::string_view path);
// "img/a.png" -> "a".
std::string stem(std::string_view path);
// "img/a.png" -> "img"; "" for a bare name.
std::string directory(std::string_view path);
// ("img/a.png", "@2x") -> "img/a@2x.png"; a path without extension gets the suffix at the end.
std::string withSuffix(std::string_view path, std::string_view suffix);

}  // namespace orbo::filename
