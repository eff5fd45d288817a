// The browser's transport for web requests: its fetch, through Emscripten's fetch API. The
// browser calls back between frames; an ended transfer waits for the next Poll, so a request
// is done at the earliest in the services phase after it started, as on the desktop. file://
// URLs read the page's own files (the preloaded assets), as curl reads local files.
#include "platform/io/web_request.h"

#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/log.h"

namespace gy {

namespace {

struct Transfer {
  std::shared_ptr<WebRequest> request;
  emscripten_fetch_t* fetch = nullptr;  // until it ended
  std::size_t limit = 0;
  bool quiet = false;
  bool ended = false;
  unsigned short status = 0;
  bool tooLarge = false;
  std::string failure;
  std::string reason;        // the answer's statusText: empty over HTTP/2
  std::string body;
  std::string sent;          // a POST's body: the browser reads it while the fetch runs
  std::string contentType;
  const char* headers[3] = {nullptr, nullptr, nullptr};
};

// Emscripten's fetch_close frees a fetch without stopping its request, whose handlers would
// then write into freed memory: a fetch in flight is stopped first. Stopping it runs its last
// state change at once, and nothing of it after.
EM_JS(void, gy_fetch_stop, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

// Ends a fetch still in flight, with no callback of ours after.
void Stop(emscripten_fetch_t* fetch) {
  fetch->userData = nullptr;
  gy_fetch_stop(fetch->id);
  emscripten_fetch_close(fetch);
}

// The bytes of a fetch that ended, kept until Poll; the fetch itself is closed at once.
void Ended(emscripten_fetch_t* fetch, bool succeeded) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (t == nullptr) return;  // closed by Abort: its request has already ended
  t->ended = true;
  t->status = fetch->status;
  if (fetch->numBytes > t->limit) {
    t->tooLarge = true;
  } else if (fetch->data != nullptr) {
    t->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  // The browser reports a refused connection, a CORS refusal and a timeout all as status 0.
  if (!succeeded && fetch->status == 0 && !t->tooLarge) {
    t->failure = fetch->statusText[0] != '\0' ? fetch->statusText : "the browser could not reach the server";
  } else {
    t->reason.assign(fetch->statusText, strnlen(fetch->statusText, sizeof fetch->statusText));
  }
  fetch->userData = nullptr;
  t->fetch = nullptr;
  emscripten_fetch_close(fetch);
}

void Succeeded(emscripten_fetch_t* fetch) { Ended(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Ended(fetch, false); }

// A download that grows past the limit is ended as it comes in, not after.
void Progressed(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (t == nullptr) return;
  if (fetch->totalBytes > t->limit || fetch->dataOffset + fetch->numBytes > t->limit) {
    t->ended = true;
    t->tooLarge = true;
    t->fetch = nullptr;
    Stop(fetch);
  }
}

// "file:///assets/promo/a%20b.json" -> "/assets/promo/a b.json"; empty when not a file URL
// of a path (a host part, "file:relative").
std::string FilePath(const std::string& url) {
  constexpr std::string_view prefix = "file://";
  if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0 || url[prefix.size()] != '/') return {};
  std::string path;
  for (std::size_t i = prefix.size(); i < url.size(); ++i) {
    const char c = url[i];
    if (c == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (c == '?' || c == '#') {
      break;
    } else {
      path += c;
    }
  }
  return path;
}

}  // namespace

struct WebRequests::Impl {
  std::vector<std::unique_ptr<Transfer>> transfers;
};

WebRequests::WebRequests(Log& log) : log_(log), impl_(std::make_unique<Impl>()) {}

WebRequests::~WebRequests() {
  for (auto& t : impl_->transfers) {
    if (t->fetch != nullptr) Stop(t->fetch);
    EndAborted(*t->request);
  }
}

std::size_t WebRequests::inFlight() const { return impl_->transfers.size(); }

std::shared_ptr<WebRequest> WebRequests::Start(const std::string& url, std::string* postBody,
                                              const std::string& contentType, bool quiet) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = url;
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->limit = maxResponseBytes;
  t->quiet = quiet;
  const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!http) {
    const std::string path = postBody == nullptr ? FilePath(url) : std::string();
    t->ended = true;
    if (path.empty()) {
      t->failure = postBody == nullptr ? "Unsupported protocol" : "a POST goes to http or https only";
    } else if (std::ifstream in(path, std::ios::binary); !in) {
      t->failure = "Couldn't open file " + path;
    } else {
      t->body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      t->tooLarge = t->body.size() > t->limit;
    }
    request->owner_ = this;
    impl_->transfers.push_back(std::move(t));
    return request;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Bounded on purpose, as on the desktop: a server that never answers would otherwise hold
  // the request for the rest of the run. Fetch knows no separate limit for connecting.
  attr.timeoutMSecs = static_cast<unsigned long>(std::clamp(timeoutSeconds, 0.001, 86400.0) * 1000);
  attr.onsuccess = &Succeeded;
  attr.onerror = &Failed;
  attr.onprogress = &Progressed;
  attr.userData = t.get();
  if (postBody != nullptr) {
    std::strcpy(attr.requestMethod, "POST");
    t->sent = std::move(*postBody);
    t->contentType = contentType;
    t->headers[0] = "Content-Type";
    t->headers[1] = t->contentType.c_str();
    attr.requestHeaders = t->headers;
    attr.requestData = t->sent.data();
    attr.requestDataSize = t->sent.size();
  } else {
    std::strcpy(attr.requestMethod, "GET");
  }
  Transfer* slot = t.get();
  request->owner_ = this;
  impl_->transfers.push_back(std::move(t));
  // The fetch may end before this returns (a refused URL): Ended leaves the pointer unset then.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!slot->ended) slot->fetch = fetch;
  return request;
}

void WebRequests::Poll() {
  auto& v = impl_->transfers;
  for (std::size_t i = 0; i < v.size();) {
    Transfer& t = *v[i];
    if (!t.ended) {
      ++i;
      continue;
    }
    WebRequest& r = *t.request;
    r.response_code_ = t.status;
    r.body_ = std::move(t.body);
    Ending end;
    end.tooLarge = t.tooLarge;
    end.failure = t.failure;
    end.reason = std::move(t.reason);
    Finish(r, t.limit, end, t.quiet);
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void WebRequests::Abort(WebRequest& request) {
  auto& v = impl_->transfers;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& t) { return t->request.get() == &request; });
  if (it == v.end()) return;
  if ((*it)->fetch != nullptr) Stop((*it)->fetch);
  EndAborted(request);
  v.erase(it);
}

}  // namespace gy
