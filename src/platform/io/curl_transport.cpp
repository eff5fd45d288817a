// The desktop's transport for web requests: libcurl's multi interface, advanced in Poll.
#include "platform/io/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace gy {

namespace {

// One transfer in flight: the request it fills and the curl handle that does the work.
struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  // Copied at Start, so Receive and Poll judge a transfer by the limit it began with.
  std::size_t limit = 0;
  // Set by Receive, because curl itself reports a refused write only as a general write error.
  bool tooLarge = false;
  // Points into `request`, which the shared_ptr above keeps alive even if the caller drops its own
  // reference.
  std::string* body = nullptr;
  std::string sent;                 // a POST's body: curl reads it while the transfer runs
  curl_slist* headers = nullptr;
  bool quiet = false;
  std::string reason;               // of the latest status line (a redirect has its own)
  // Stays empty unless curl has details to give; Poll then uses curl's general text for the code.
  char errorText[CURL_ERROR_SIZE] = {};
  // Frees only the header list, which curl reads but does not copy. The easy handle must be
  // cleaned up before the Transfer is destroyed.
  ~Transfer() {
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

// Refuses a whole chunk rather than cutting it: with a limit of 100 and 90 bytes held, 10 more fit
// and 11 end the transfer.
std::size_t Receive(char* bytes, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body->size() + n > t->limit) {
    t->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body->append(bytes, n);
  return n;
}

// Keeps the reason phrase of each status line ("HTTP/1.1 404 Not Found"); HTTP/2 has none,
// and curl then writes "HTTP/2 404 ".
std::size_t Header(char* bytes, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::string_view line(bytes, n);
  if (line.starts_with("HTTP/")) {
    const std::size_t code = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the phrase starts at 13. A line
    // without a second space leaves the reason empty.
    const std::size_t phrase = code == std::string_view::npos ? code : line.find(' ', code + 1);
    t->reason.clear();
    if (phrase != std::string_view::npos) {
      const std::string_view rest = line.substr(phrase + 1);
      t->reason.assign(rest.substr(0, rest.find_first_of("\r\n")));
    }
  }
  return n;
}

}  // namespace

struct WebRequests::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
};

WebRequests::WebRequests(Log& log) : log_(log), impl_(std::make_unique<Impl>()) {
  // curl's global setup is per process, so several WebRequests objects share one call.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
}

// Callers may still hold these requests, so each is ended as aborted first. Easy handles must
// leave the multi handle before either is cleaned up.
WebRequests::~WebRequests() {
  for (auto& t : impl_->transfers) {
    EndAborted(*t->request);
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
  }
  impl_->transfers.clear();
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::size_t WebRequests::inFlight() const { return impl_->transfers.size(); }

// Always returns a request: a failure to start is already recorded in it, and `owner_` is set only
// once curl has accepted the transfer. A null `postBody` makes a GET; otherwise the body is moved
// out of the caller's string once the handles exist.
std::shared_ptr<WebRequest> WebRequests::Start(const std::string& url, std::string* postBody,
                                              const std::string& contentType, bool quiet) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = url;
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->limit = maxResponseBytes;
  t->body = &request->body_;
  t->quiet = quiet;
  t->easy = curl_easy_init();
  if (t->easy == nullptr || impl_->multi == nullptr) {
    request->result_ = WebRequest::Result::ConnectionError;
    request->error_ = "web requests are unavailable";
    if (t->easy) curl_easy_cleanup(t->easy);
    return request;
  }
  CURL* e = t->easy;
  // The lower bound yields 1 ms: curl takes a timeout of 0 as no timeout at all.
  const long timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.001, 86400.0) * 1000);
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  if (postBody != nullptr) {
    // A POST goes to http or https only and is not sent on along a redirect.
    t->sent = std::move(*postBody);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl keeps this pointer without copying, so `sent` must not change until the transfer ends.
    // The explicit size lets the body hold NUL bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->sent.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
    const std::string header = "Content-Type: " + contentType;
    t->headers = curl_slist_append(nullptr, header.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  } else {
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  }
  // A GET may name a local file itself, but a server's redirect may not lead to one.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Bounded on purpose: a server that takes the connection and never answers would otherwise
  // hold the request, and whatever waits on it, for the rest of the run.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  // A 60 s timeout leaves 15 s to connect; a 5 s timeout leaves all 5.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 15000L));
  // Stops early when the server announces too large a size; Receive catches a body whose size was
  // not known beforehand.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Gearyard/" GEARYARD_VERSION);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Poll finds its way back from handle to Transfer through this. The address holds because moving
  // the unique_ptr into the vector does not move the Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    request->result_ = WebRequest::Result::ConnectionError;
    request->error_ = "the request could not be started";
    curl_easy_cleanup(e);
    return request;
  }
  request->owner_ = this;
  impl_->transfers.push_back(std::move(t));
  return request;
}

// Does not wait for the network: transfers advance, and results are delivered, only when this is
// called.
void WebRequests::Poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* slot = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &slot);
    auto* t = reinterpret_cast<Transfer*>(slot);
    if (t == nullptr) continue;
    WebRequest& r = *t->request;
    // Copied now, since `msg` is no longer valid once the handle is removed below.
    const CURLcode code = msg->data.result;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.response_code_);
    Ending end;
    end.tooLarge = t->tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    if (code != CURLE_OK) end.failure = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
    end.reason = std::move(t->reason);
    Finish(r, t->limit, end, t->quiet);
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
    auto& v = impl_->transfers;
    // Destroys the Transfer, and the request too if nobody else holds it, so neither `t` nor `r`
    // may be used afterwards.
    v.erase(std::remove_if(v.begin(), v.end(), [t](auto& p) { return p.get() == t; }), v.end());
  }
}

// A request that is not in flight, such as one already finished, is left untouched.
void WebRequests::Abort(WebRequest& request) {
  auto& v = impl_->transfers;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& t) { return t->request.get() == &request; });
  if (it == v.end()) return;
  curl_multi_remove_handle(impl_->multi, (*it)->easy);
  curl_easy_cleanup((*it)->easy);
  EndAborted(request);
  v.erase(it);
}

}  // namespace gy
