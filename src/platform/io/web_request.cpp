/*
 * Starts web requests and turns the end of each transfer into the state its caller reads. Get and
 * Post both go through Start. When a transfer ends, Finish sets the result, error text and body
 * from what the transport saw, while EndAborted does so for a request stopped in flight. Both move
 * result_ off InProgress, which is what isDone and so WaitFor look at, and both clear owner_,
 * which turns a later Abort into a no-op.
 */
#include "platform/io/web_request.h"

#include <utility>

#include <fmt/format.h>

#include "platform/base/engine_error.h"
#include "platform/base/log.h"

namespace gy {

const char* ResultName(WebRequest::Result r) {
  switch (r) {
    case WebRequest::Result::InProgress: return "InProgress";
    case WebRequest::Result::Success: return "Success";
    case WebRequest::Result::ConnectionError: return "ConnectionError";
    case WebRequest::Result::ProtocolError: return "ProtocolError";
    case WebRequest::Result::DataProcessingError: return "DataProcessingError";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // Result has no name here.
  return "InProgress";
}

namespace {

// The reason phrases of RFC 9110 and the codes registered beside it.
constexpr std::pair<long, std::string_view> kReasonPhrases[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {102, "Processing"},
    {103, "Early Hints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {207, "Multi-Status"},
    {208, "Already Reported"},
    {226, "IM Used"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Content"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
};

}  // namespace

// A linear scan; the view returned points into string literals, so it stays valid for the whole
// run.
std::string_view ReasonPhrase(long code) {
  for (const auto& [c, phrase] : kReasonPhrases) {
    if (c == code) return phrase;
  }
  return {};
}

namespace {

// The server's phrase as one line of plain text: its printable ASCII, trimmed (a phrase
// may hold any byte but CR and LF, and it goes into the log).
std::string PrintablePhrase(std::string_view sent) {
  std::string out;
  for (const char c : sent) {
    // A tab becomes a space so the words around it stay apart. Other control bytes and bytes from
    // 0x7F up are dropped, whether char is signed (they are negative) or not.
    if (c == '\t') {
      out += ' ';
    } else if (c >= 0x20 && c < 0x7F) {
      out += c;
    }
  }
  const std::size_t first = out.find_first_not_of(' ');
  // Empty or all spaces: substr would throw if given npos as its start.
  if (first == std::string::npos) return {};
  // For "  Not Found " first is 2 and the last non-space is 10, so 10 - 2 + 1 = 9 characters are
  // kept.
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// The error text of a failed answer, "404 Not Found": the server's own phrase where it holds
// printable text, else the standard phrase of the code, else the code alone.
std::string StatusError(long code, std::string_view sent) {
  std::string phrase = PrintablePhrase(sent);
  if (phrase.empty()) phrase = ReasonPhrase(code);
  // With nothing printable sent, 404 gives "404 Not Found" and 599, which is not in the table,
  // gives "599".
  return phrase.empty() ? std::to_string(code) : fmt::format("{} {}", code, phrase);
}

}  // namespace

void WebRequest::Abort() {
  if (owner_ != nullptr) owner_->Abort(*this);
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url) { return Start(url, nullptr, {}, false); }

std::shared_ptr<WebRequest> WebRequests::Post(const std::string& url, std::string body, const std::string& contentType,
                                             bool quiet) {
  // The pointer is to this call's own parameter, so Start must take the contents before it
  // returns.
  return Start(url, &body, contentType, quiet);
}

void WebRequests::Finish(WebRequest& r, std::size_t limit, const Ending& end, bool quiet) {
  // The order decides: an ending with both tooLarge and a failure text counts as
  // DataProcessingError.
  if (end.tooLarge) {
    r.result_ = WebRequest::Result::DataProcessingError;
    r.error_ = fmt::format("response larger than {} bytes", limit);
    r.body_.clear();
    // clear() alone keeps the capacity, which may be near the limit in size.
    r.body_.shrink_to_fit();
  } else if (!end.failure.empty()) {
    r.result_ = WebRequest::Result::ConnectionError;
    r.error_ = end.failure;
    r.body_.clear();
  } else if (r.response_code_ >= 400) {
    // The body is kept here, so the caller can read the server's error page.
    r.result_ = WebRequest::Result::ProtocolError;
    r.error_ = StatusError(r.response_code_, end.reason);
  } else {
    // Any code below 400 lands here, including the 0 of a file URL.
    r.result_ = WebRequest::Result::Success;
  }
  r.owner_ = nullptr;
  // quiet silences only the log line; error_ is set either way.
  if (r.result_ != WebRequest::Result::Success && !quiet) log_.Warning(fmt::format("web request {}: {}", r.url_, r.error_));
}

void WebRequests::EndAborted(WebRequest& r) {
  r.owner_ = nullptr;
  r.result_ = WebRequest::Result::ConnectionError;
  r.error_ = "Request aborted";
  r.body_.clear();
}

WaitUntil WaitFor(std::shared_ptr<WebRequest> request) {
  // Checked before the predicate is made, so a null request throws at the call itself.
  if (!request) throw MissingReferenceError("WaitFor: the web request is not set");
  // The predicate shares ownership, so the request outlives a caller that drops its own pointer
  // while waiting.
  return WaitUntil([request = std::move(request)] { return request->isDone(); });
}

}  // namespace gy
