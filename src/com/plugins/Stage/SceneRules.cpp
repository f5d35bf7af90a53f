/*
 * Decides names, element types and positions for Stage in functions that keep no state and build
 * nothing. The three path functions share one package rule, and a leading slash bypasses it in
 * each.
 */
#include "com/plugins/Stage/SceneRules.h"

namespace orbo::stage {

// The package is joined as it stands, so it must bring its own dot: "app." and "vNav" give
// "app.vNav".
static std::string prefix(const std::string& package) { return package.empty() ? "com." : package; }

std::string classPath(const std::string& className, const std::string& currentScenePath, const std::string& package) {
    if (!className.empty() && className[0] == '/') return className.substr(1);
    if (!className.empty() && className[0] == '~') return currentScenePath + "." + className.substr(1);
    return prefix(package) + className;
}

std::string scenePath(const std::string& sceneName, const std::string& package) {
    if (!sceneName.empty() && sceneName[0] == '/') return sceneName.substr(1);
    return prefix(package) + "scene." + sceneName;
}

std::string descriptionPath(const std::string& name, const std::string& package) {
    if (!name.empty() && name[0] == '/') return name.substr(1);
    return prefix(package) + name;
}

std::optional<std::string> inferType(const engine::Table& entry) {
    // A `type` that is not a text is passed over and the other fields decide.
    if (auto t = entry.get("type"); t.isString()) return t.asString();
    auto has = [&](const char* k) { return !entry.get(k).isNil(); };
    if (has("path") || has("sheet")) return "image";
    if (has("radius")) return "circle";
    if (has("text")) {
        const engine::Value font = entry.get("font");
        return font.isTable() && !font.asTable()->index("sheet").isNil() ? "bitmapText" : "text";
    }
    if (has("cornerRadius") || has("width") || has("height")) {
        if (has("width") && has("height")) return "rect";
        return std::nullopt;
    }
    if (has("isGroup")) return "group";
    return "";
}

std::pair<double, double> orientedPosition(const LayoutFields& f, const ScreenEdges& s, bool defaultOrientation) {
    if (defaultOrientation) {
        const double x0 = f.fromRight ? s.right : s.left;
        const double y0 = f.fromBottom ? s.bottom : s.top;
        // With left 0, width 320, fx 0.5 and ox 10, x is 0 + 160 + 10 = 170. From the right edge
        // inward moves are negative: right 320 and fx -0.1 give 288.
        return {x0 + s.width * f.fx + f.ox, y0 + s.height * f.fy + f.oy};
    }
    // Swapped, x is measured along the height: top 0, height 480 and the same fx and ox give 240 +
    // 10 = 250.
    const double x0 = f.fromRight ? s.bottom : s.top;
    const double y0 = f.fromBottom ? s.right : s.left;
    return {x0 + s.height * f.fx + f.ox, y0 + s.width * f.fy + f.oy};
}

}  // namespace orbo::stage
