/*
 * Checks a web address, records it, then logs it or passes it to SDL. Recording comes after the
 * checks but before the attempt, so an address the system failed to open is still listed.
 */
#include "engine/system/Urls.h"

#include <SDL.h>

#include <cctype>
#include <stdexcept>

namespace engine {

// The scheme is the text before the first colon, and something must follow it: "mailto:a" passes,
// "https:" alone does not.
static bool hasScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool Urls::open(const std::string& url) {
    // Read as unsigned so that UTF-8 bytes above 0x7f do not turn negative and count as blanks.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) throw std::invalid_argument("web address \"" + url + "\" holds blanks or control characters");
    if (!hasScheme(url)) throw std::invalid_argument("web address \"" + url + "\" has no scheme (such as https:)");
    opened_.push_back(url);
    if (headless_) {
        log_.info("open web address (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.info("cannot open web address " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
