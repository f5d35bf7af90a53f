#include "engine/system/BrowserHandOver.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, zarbix_in_page, (), {
  return (typeof document !== 'undefined' && typeof window !== 'undefined') ? 1 : 0;
});

// Reads the file into a Blob at once (the program may remove it next) and clicks a download link.
EM_JS(int, zarbix_offer_download, (const char* path, const char* name, const char* mime), {
  if (typeof document === 'undefined') return 0;
  var bytes;
  try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return 0; }
  var blob = new Blob([bytes], { type: UTF8ToString(mime) });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  return 1;
});

// The Web Share API with the picture where the browser can share files; otherwise the text and
// link alone through it, and the picture as a download.
EM_JS(int, zarbix_share, (const char* message, const char* link, const char* picture), {
  if (typeof document === 'undefined') return 0;
  var text = UTF8ToString(message), url = UTF8ToString(link), path = UTF8ToString(picture);
  var file = null;
  if (path) {
    try {
      var name = path.substring(path.lastIndexOf('/') + 1);
      file = new File([FS.readFile(path)], name, { type: 'image/png' });
    } catch (e) { file = null; }
  }
  var data = { text: text };
  if (url) data.url = url;
  var share = typeof navigator.share === 'function';
  if (share && file && navigator.canShare && navigator.canShare({ files: [file] })) {
    data.files = [file];
    navigator.share(data).catch(function() {});
    return 1;
  }
  if (share) navigator.share(data).catch(function() {});
  if (file) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 60000);
  }
  return (share || file) ? 1 : 0;
});
// clang-format on

namespace engine {

bool inBrowserPage() { return zarbix_in_page() != 0; }

bool offerDownload(const std::filesystem::path& file, const std::string& downloadName, const std::string& mimeType) {
    return zarbix_offer_download(file.c_str(), downloadName.c_str(), mimeType.c_str()) != 0;
}

bool shareInBrowser(const std::string& message, const std::string& link, const std::filesystem::path& picture) {
    return zarbix_share(message.c_str(), link.c_str(), picture.c_str()) != 0;
}

}  // namespace engine

#else

namespace engine {

bool inBrowserPage() { return false; }
bool offerDownload(const std::filesystem::path&, const std::string&, const std::string&) { return false; }
bool shareInBrowser(const std::string&, const std::string&, const std::filesystem::path&) { return false; }

}  // namespace engine

#endif
