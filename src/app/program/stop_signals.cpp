#include "app/program/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace gy {

namespace {

std::atomic<bool> g_stop{false};
std::atomic<bool> g_listening{false};
std::atomic<int> g_signal{0};  // the stop that start-up was given its grace for
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handlers use them");

// Only async-signal-safe calls from here on: this runs inside a handler.
[[noreturn]] void EndNow(int sig) {
  static constexpr char kLine[] = "gearyard: stopped during start-up\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

extern "C" void OnStopSignal(int sig) {
  const bool again = g_stop.exchange(true, std::memory_order_relaxed);
  if (g_listening.load(std::memory_order_relaxed)) return;
  if (again) EndNow(sig);
  g_signal.store(sig, std::memory_order_relaxed);
  alarm(kStartUpGraceSeconds);
}

extern "C" void OnGraceOver(int) {
  // A loop that began to listen meanwhile reads the flag itself.
  if (g_listening.load(std::memory_order_relaxed)) return;
  EndNow(g_signal.load(std::memory_order_relaxed));
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for script input ends
  sigaction(sig, &action, nullptr);
}

}  // namespace

void CatchStopSignals() {
  Install(SIGTERM, OnStopSignal);
  Install(SIGINT, OnStopSignal);
  Install(SIGALRM, OnGraceOver);
  // A reader that closes the pipe of the replies must not kill the game before its commit:
  // the failed write is seen instead, and the script ends as a quit.
  signal(SIGPIPE, SIG_IGN);
}

void ListenForStopSignals() {
  g_listening.store(true, std::memory_order_relaxed);
  alarm(0);
}

bool StopRequested() { return g_stop.load(std::memory_order_relaxed); }

}  // namespace gy
