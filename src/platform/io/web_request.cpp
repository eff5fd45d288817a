#include "platform/io/web_request.h"

#include <fmt/format.h>

#include "platform/core/engine_error.h"
#include "platform/core/log.h"

namespace gy {

const char* ResultName(WebRequest::Result r) {
  switch (r) {
    case WebRequest::Result::InProgress: return "InProgress";
    case WebRequest::Result::Success: return "Success";
    case WebRequest::Result::ConnectionError: return "ConnectionError";
    case WebRequest::Result::ProtocolError: return "ProtocolError";
    case WebRequest::Result::DataProcessingError: return "DataProcessingError";
  }
  return "InProgress";
}

void WebRequest::Abort() {
  if (owner_ != nullptr) owner_->Abort(*this);
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url) { return Start(url, nullptr, {}, false); }

std::shared_ptr<WebRequest> WebRequests::Post(const std::string& url, std::string body, const std::string& contentType,
                                             bool quiet) {
  return Start(url, &body, contentType, quiet);
}

void WebRequests::Finish(WebRequest& r, std::size_t limit, const Ending& end, bool quiet) {
  if (end.tooLarge) {
    r.result_ = WebRequest::Result::DataProcessingError;
    r.error_ = fmt::format("response larger than {} bytes", limit);
    r.body_.clear();
    r.body_.shrink_to_fit();
  } else if (!end.failure.empty()) {
    r.result_ = WebRequest::Result::ConnectionError;
    r.error_ = end.failure;
    r.body_.clear();
  } else if (r.response_code_ >= 400) {
    r.result_ = WebRequest::Result::ProtocolError;
    r.error_ = fmt::format("HTTP {}", r.response_code_);
  } else {
    r.result_ = WebRequest::Result::Success;
  }
  r.owner_ = nullptr;
  if (r.result_ != WebRequest::Result::Success && !quiet) log_.Warning(fmt::format("web request {}: {}", r.url_, r.error_));
}

void WebRequests::EndAborted(WebRequest& r) {
  r.owner_ = nullptr;
  r.result_ = WebRequest::Result::ConnectionError;
  r.error_ = "Request aborted";
  r.body_.clear();
}

WaitUntil WaitFor(std::shared_ptr<WebRequest> request) {
  if (!request) throw MissingReferenceError("WaitFor: the web request is not set");
  return WaitUntil([request = std::move(request)] { return request->isDone(); });
}

}  // namespace gy
