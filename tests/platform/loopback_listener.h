// A listening TCP socket on 127.0.0.1 at a port the system picks: the start of every small
// HTTP server the tests run in a thread of their own (web requests, the analytics collector,
// the cross-promotion's descriptor server).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace gy::test {

// Listens with `backlog` and returns the socket; `port` gets the port. Raises naming `who`.
inline int ListenOnLoopback(int backlog, int& port, const std::string& who) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, backlog) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error(who + " cannot listen");
  }
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

}  // namespace gy::test
