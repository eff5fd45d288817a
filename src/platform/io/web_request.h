// WebRequest: a GET (or a POST) of a URL, run by the engine's web service without blocking a frame.
//
//   auto request = engine().web().Get(url);        // starts at once
//   co_await WaitFor(request);                      // in a sequence: resumes once it is done
//   if (request->result() == WebRequest::Result::Success) Parse(request->text());
//
// Transfers run on libcurl's multi interface (in the browser, on its fetch), polled once per
// frame in the services phase (paused or not), so the game's thread never waits on the network. URLs may be http, https
// or file; a redirect may lead to http or https only, so a remote answer never makes the game
// read a local file. A response larger than `maxResponseBytes` fails instead of filling
// memory (compressed answers are counted as they unpack), and so does a request that takes
// longer than `timeoutSeconds`. A request still in flight when the engine ends is aborted.
// An answer of 400 or above fails with the status code and its reason phrase ("404 Not
// Found"), the server's phrase where it sent one, else the standard one of the code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/timing/sequence.h"

namespace gy {

class Log;
class WebRequests;

class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  const std::string& url() const { return url_; }
  Result result() const { return result_; }
  bool isDone() const { return result_ != Result::InProgress; }
  // HTTP status of the answer; 0 when there was none (file URLs, failures before a reply).
  long responseCode() const { return response_code_; }
  // What went wrong ("404 Not Found", "response larger than 1024 bytes"); empty on success.
  const std::string& error() const { return error_; }
  // The response body, as text and as bytes (an image). Empty unless the request succeeded
  // or the server answered with an error page.
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> data() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }
  // Ends a request in flight: it is done, with a connection error "Request aborted".
  void Abort();

 private:
  friend class WebRequests;
  std::string url_;
  Result result_ = Result::InProgress;
  long response_code_ = 0;
  std::string error_;
  std::string body_;
  WebRequests* owner_ = nullptr;  // while in flight
};

const char* ResultName(WebRequest::Result r);  // "Success", "ConnectionError", ...
// The standard reason phrase of an HTTP status code ("Not Found" for 404); empty for a code
// that has none.
std::string_view ReasonPhrase(long code);

class WebRequests {
 public:
  explicit WebRequests(Log& log);
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Settings, read when a request starts.
  std::size_t maxResponseBytes = 8u << 20;
  // A server that takes the connection and never answers would otherwise hold its request,
  // and the sequence waiting on it (a promotion's update check, the icons queued behind it),
  // for as long as the game runs. On the desktop connecting alone gets at most 15 s of it.
  double timeoutSeconds = 30;

  // Starts a GET; the request is done at the earliest in the next services phase.
  std::shared_ptr<WebRequest> Get(const std::string& url);
  // Starts a POST of `body` to an http or https URL (no redirects followed). A failure logs
  // the usual warning, naming the URL, unless `quiet`: the caller then says what failed
  // (an address that may carry a key is not written to the log).
  std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                   bool quiet = false);
  // Services phase: advances every transfer and finishes those that ended.
  void Poll();
  std::size_t inFlight() const;

 private:
  friend class WebRequest;
  struct Impl;
  // How a transfer ended, as its transport saw it; Finish makes the request's result of it.
  struct Ending {
    bool tooLarge = false;   // the answer passed the limit
    std::string failure;     // why no answer came (empty: one did)
    std::string reason;      // the answer's reason phrase as the server sent it (HTTP/2 sends none)
  };
  // The transport: libcurl's multi interface on the desktop (curl_transport.cpp), the
  // browser's fetch in the web build (platform/web/fetch_transport.cpp).
  std::shared_ptr<WebRequest> Start(const std::string& url, std::string* postBody, const std::string& contentType,
                                    bool quiet);
  void Abort(WebRequest& request);
  // Shared by both transports: the result, the error text and the warning of an ended transfer
  // (its response code and body already set), and a request ended in flight.
  void Finish(WebRequest& r, std::size_t limit, const Ending& end, bool quiet);
  static void EndAborted(WebRequest& r);
  Log& log_;
  std::unique_ptr<Impl> impl_;
};

// For sequences: resumes once the request is done. Raises when `request` is not set.
WaitUntil WaitFor(std::shared_ptr<WebRequest> request);

}  // namespace gy
