// DescriptorServer: a loopback HTTP server for the cross-promotion tests, on 127.0.0.1 with a
// port of its own, answering from routes the test sets:
//
//   DescriptorServer server;
//   server.Serve("/promo.json", Answer::Ok(descriptorText));
//   server.Serve("/icon0.png", Answer::Ok(pngBytes));
//   server.Serve("/gone", Answer::Status(404, "Not Found"));
//   handler.configFileUrl = server.Url("/promo.json");
//
// Answers can be slow (`delayMs`), reset the connection before answering, redirect, or be
// sent chunked without a length. Unknown paths answer 404. Requests are counted per path, so
// a test can tell that a component fetched once. A test helper only: the game has no server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/loopback_listener.h"

namespace gy::test {

struct Answer {
  int status = 200;
  std::string reason = "OK";
  std::string body;
  std::string location;  // a redirect's target
  int delayMs = 0;       // before the answer is sent
  bool reset = false;    // close the connection without a word
  bool chunked = false;  // no length up front, the body in 64 KiB chunks

  static Answer Ok(std::string body) { Answer a; a.body = std::move(body); return a; }
  static Answer Status(int status, std::string reason) {
    Answer a;
    a.status = status;
    a.reason = std::move(reason);
    a.body = reason;
    return a;
  }
  static Answer Redirect(std::string to) {
    Answer a;
    a.status = 302;
    a.reason = "Found";
    a.location = std::move(to);
    return a;
  }
  static Answer Reset() { Answer a; a.reset = true; return a; }
  Answer Slow(int ms) && { delayMs = ms; return std::move(*this); }
  Answer Chunked() && { chunked = true; return std::move(*this); }
};

class DescriptorServer {
 public:
  DescriptorServer() {
    fd_ = ListenOnLoopback(16, port_, "descriptor server");
    thread_ = std::thread([this] { Loop(); });
  }
  ~DescriptorServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  DescriptorServer(const DescriptorServer&) = delete;
  DescriptorServer& operator=(const DescriptorServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Serve(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
  }
  int Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }
  int TotalRequests() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : counts_) n += count;
    return n;
  }

 private:
  void Loop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      Handle(c);
      close(c);
    }
  }

  void Handle(int c) {
    std::string head;
    char buf[2048];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd q{c, POLLIN, 0};
      if (poll(&q, 1, 1000) <= 0) return;
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      head.append(buf, static_cast<std::size_t>(n));
    }
    const std::size_t start = head.find(' ') + 1;
    const std::string path = head.substr(start, head.find(' ', start) - start);
    Answer answer = Answer::Status(404, "Not Found");
    {
      std::lock_guard lock(mutex_);
      ++counts_[path];
      if (const auto it = routes_.find(path); it != routes_.end()) answer = it->second;
    }
    for (int waited = 0; waited < answer.delayMs && !stop_; waited += 5) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (answer.reset) {
      linger l{1, 0};  // an RST instead of an orderly close
      setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
    if (!answer.location.empty()) out += "Location: " + answer.location + "\r\n";
    out += answer.chunked ? "Transfer-Encoding: chunked\r\n"
                          : "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!Send(c, out)) return;
    if (!answer.chunked) {
      Send(c, answer.body);
      return;
    }
    for (std::size_t at = 0; at < answer.body.size() && !stop_; at += 0x10000) {
      const std::string part = answer.body.substr(at, 0x10000);
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", part.size());
      if (!Send(c, size + part + "\r\n")) return;
    }
    Send(c, "0\r\n\r\n");
  }

  static bool Send(int c, const std::string& s) {
    return send(c, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> routes_;
  std::map<std::string, int> counts_;
};

}  // namespace gy::test
