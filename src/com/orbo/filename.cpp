// com.orbo.filename: extension, stem, directory and withSuffix over resource paths.
#include "com/orbo/Filename.h"
#include "com/orbo/Framework.h"
#include "com/orbo/Modules.h"

namespace orbo::filename {

namespace {

// Splits resource paths by text alone, with '/' as the separator and without touching the file
// system. The position after the last slash bounds the search for the extension's dot, and the
// functions for extension, stem and suffix build on that dot. The module body wraps them for
// scripts and rejects arguments that are not text.
size_t nameStart(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot within the last segment, or npos. A leading dot
// (".hidden") starts a name, not an extension.
size_t extensionDot(std::string_view path) {
    const size_t start = nameStart(path);
    // The last dot of the whole path may lie in a folder name. In "a.b/c" it is at 1 and the name
    // starts at 4, so there is no extension; in "a/.hidden" dot and start are both 2, with the
    // same result.
    auto dot = path.rfind('.');
    return dot == std::string_view::npos || dot <= start ? std::string_view::npos : dot;
}

}  // namespace

// Returns the part after the dot without the dot itself: "img/a.tar.gz" gives "gz". A name ending
// in a dot gives an empty text, just like one without a dot.
std::string extension(std::string_view path) {
    auto dot = extensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string stem(std::string_view path) {
    const size_t start = nameStart(path);
    auto dot = extensionDot(path);
    // Only the last extension is cut off, so "img/a.tar.gz" gives "a.tar".
    return std::string(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

// The closing slash is left out: "img/ui/a.png" gives "img/ui". Both "a.png" and "/a.png" give an
// empty text.
std::string directory(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string withSuffix(std::string_view path, std::string_view suffix) {
    auto dot = extensionDot(path);
    if (dot == std::string_view::npos) return std::string(path) + std::string(suffix);
    return std::string(path.substr(0, dot)) + std::string(suffix) + std::string(path.substr(dot));
}

}  // namespace orbo::filename

namespace orbo::modules {

engine::Value orbo_filename(Framework&) {
    // Counts arguments from 0 but reports them from 1, as a script's author would.
    const auto text = [](Args a, size_t i, const char* opName) {
        const Value& v = engine::arg(a, i);
        if (!v.isString())
            throw Error(std::string("filename.") + opName + ": argument " + std::to_string(i + 1) +
                        " must be a text, got a " + v.typeName());
        return v.asString();
    };
    auto ops = Table::make();
    ops->set("extension", op([=](Args a) { return Value(filename::extension(text(a, 0, "extension"))); }, "filename.extension"));
    ops->set("stem", op([=](Args a) { return Value(filename::stem(text(a, 0, "stem"))); }, "filename.stem"));
    ops->set("directory", op([=](Args a) { return Value(filename::directory(text(a, 0, "directory"))); }, "filename.directory"));
    ops->set("withSuffix", op([=](Args a) { return Value(filename::withSuffix(text(a, 0, "withSuffix"), text(a, 1, "withSuffix"))); },
                              "filename.withSuffix"));
    return Value(ops);
}

}  // namespace orbo::modules
