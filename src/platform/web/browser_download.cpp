#include "platform/web/browser_download.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <cstdio>

namespace gy::web {

namespace {

// 1 when the download was started; 0 when the file could not be read or the page refused.
EM_JS(int, gy_offer_download, (const char* path, const char* name, const char* mime), {
  try {
    var data = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([data], { type: UTF8ToString(mime) }));
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken its own copy once the click is handled.
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

bool OfferDownload(const std::string& path, const std::string& name, const std::string& mimeType,
                   std::string* error) {
  const bool ok = gy_offer_download(path.c_str(), name.c_str(), mimeType.c_str()) == 1;
  std::remove(path.c_str());
  if (!ok && error != nullptr) *error = "the page could not offer '" + name + "' as a download";
  return ok;
}

}  // namespace gy::web
