// BrowserHandOver: what a build running in a web page hands to the browser instead of the
// desktop's folders: a file offered as a download, and a share (message, link, picture) given to
// the Web Share API where the browser has one (a download of the picture otherwise). Outside a
// web page (the desktop, the web build's headless program under node) nothing is handed over and
// the calls return false. Game thread only; the file is read at once, so it may go right after.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// True when the program runs in a browser's page, where the calls below do something.
bool inBrowserPage();
// Offers `file` as a download named `downloadName`. Returns false when it could not be read or
// there is no page.
bool offerDownload(const std::filesystem::path& file, const std::string& downloadName, const std::string& mimeType);
// Shares through the browser's share sheet, else downloads the picture. `picture` may be empty.
bool shareInBrowser(const std::string& message, const std::string& link, const std::filesystem::path& picture);

}  // namespace engine
