// AnalyticsService: the simulated phone's analytics — the standard game-start event and
// custom events named by a text, kept in a durable queue and sent in batches when an
// address to send them to is configured.
//
// One per engine, made on first use: `AnalyticsService::Of(engine).LogEvent("GamePaused...")`.
// Every event is written at once, with the wall-clock time, to "analytics.sqlite" in the data
// directory (its own file beside the preferences), so an event logged in a frame is still
// queued after a kill -9 that follows the frame. The queue keeps at most "analytics.queueCap"
// events: past that the oldest are dropped, with one warning line per run.
//
// With "analytics.endpoint" holding an http or https address, the oldest events are POSTed
// as JSON, at most "analytics.batchSize" at a time, one request in flight, on the engine's
// web requests (libcurl's multi interface, polled in the services phase: no frame waits).
// A batch leaves the queue only once the server answers 2xx; any other answer, or none,
// keeps it and waits before trying again, twice as long after each failure in a row (from
// "analytics.retrySeconds" up to 5 minutes), with one warning line per failed try. Events
// are sent at least once: a kill between the server's answer and the removal sends the
// batch again in the next run.
//
//   POST endpoint   {"events":[{"id":1,"kind":"standard","name":"game_start",
//                               "time":"2026-06-01 09:00:00 +0000"}, ...]}
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace gy {

class Engine;
class WebRequest;

struct AnalyticsEvent {
  std::int64_t id = 0;       // order in the queue
  std::string kind;          // "standard" (the game-start event) or "custom"
  std::string name;
  std::string time;          // local date and time (WallClock::FormatLocal)
};

class AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";
  // The name of the standard game-start event.
  static constexpr const char* kGameStart = "game_start";
  static constexpr double kMaxRetrySeconds = 300;

  static AnalyticsService& Of(Engine& engine);
  explicit AnalyticsService(Engine& engine);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  void LogGameStart();
  void LogEvent(const std::string& name);

  // The events logged in this run since the last call, oldest first.
  std::vector<AnalyticsEvent> TakeRecent();
  // The queue, oldest first (at most `limit`).
  std::vector<AnalyticsEvent> Queued(std::size_t limit = 1000) const;
  std::size_t QueuedCount() const;
  // Events the server has taken in this run.
  std::size_t sent() const { return sent_; }
  // Failed tries in a row, and the real time of the next one.
  int failures() const { return failures_; }

  // The services phase: finishes and starts uploads.
  void Tick();
  // At the end of the engine's quit, on the desktop (Engine::AtQuit): stops the upload and
  // closes the queue's file, so its log is synced into it while the window is still up.
  void CloseAtQuit();

 private:
  void Open();
  void Append(const std::string& kind, const std::string& name);
  void Cap();
  void StartUpload();
  void FinishUpload();
  bool Exec(const char* sql);

  Engine& engine_;
  sqlite3* db_ = nullptr;
  std::vector<AnalyticsEvent> recent_;
  std::string endpoint_;
  bool endpoint_checked_ = false;
  std::size_t cap_ = 10000;
  std::size_t batch_size_ = 50;
  double retry_seconds_ = 5;
  bool dropped_said_ = false;
  std::shared_ptr<WebRequest> upload_;
  std::int64_t upload_first_ = 0;
  std::int64_t upload_last_ = 0;
  std::size_t upload_count_ = 0;
  double next_try_ = 0;
  int failures_ = 0;
  std::size_t sent_ = 0;
};

}  // namespace gy
