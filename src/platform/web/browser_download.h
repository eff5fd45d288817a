// OfferDownload: hands a file of the page's memory file system to the player as a download
// (the browser's own "save as" or downloads bar), then removes it. A picture the player asked
// for belongs in their downloads: in the save folder it would only grow the browser's storage
// for this address, where nobody can reach it.
#pragma once

#include <string>

namespace gy::web {

// `path`: the file in the page's file system; `name`: what the download is called. False,
// with `error` set, when the file cannot be read or the page cannot start a download.
bool OfferDownload(const std::string& path, const std::string& name, const std::string& mimeType,
                   std::string* error);

}  // namespace gy::web
