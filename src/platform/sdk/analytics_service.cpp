/*
 * Keeps analytics events in an SQLite queue and posts them in batches to a configured address,
 * deleting rows only after a 2xx answer. Append inserts an event, keeps a copy for TakeRecent and
 * lets Cap drop the oldest rows. The engine's ticker drives the sending, one upload at a time:
 * StartUpload remembers the id range it sent, and FinishUpload deletes that range or sets a longer
 * wait. A batch whose answer is lost therefore stays queued and is sent again.
 */
#include "platform/sdk/analytics_service.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace gy {

namespace {

// Whether the address is one the uploader may post to: http or https, any case.
bool IsHttpAddress(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// A statement, finalised however the scope ends.
struct Statement {
  sqlite3_stmt* s = nullptr;
  // A null database or a failed prepare leaves s null, which the bool operator reports; finalising
  // null does nothing, so the destructor needs no test.
  Statement(sqlite3* db, const char* sql) {
    if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

}  // namespace

AnalyticsService& AnalyticsService::Of(Engine& engine) {
  return engine.Attachment<AnalyticsService>([&engine] {
    auto made = std::make_shared<AnalyticsService>(engine);
    // The callbacks hold the service weakly: a shared pointer in them would keep it alive for as
    // long as the engine keeps the callbacks.
    std::weak_ptr<AnalyticsService> weak = made;
    engine.AddTicker([weak](double) {
      if (auto s = weak.lock()) s->Tick();
    }, "AnalyticsService");
    engine.AtQuit([weak] {
      if (auto s = weak.lock()) s->CloseAtQuit();
    });
    return made;
  });
}

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine) {
  const Settings& s = engine.platform().settings;
  cap_ = static_cast<std::size_t>(s.GetNumber("analytics.queueCap", 10000));
  batch_size_ = static_cast<std::size_t>(s.GetNumber("analytics.batchSize", 50));
  retry_seconds_ = s.GetNumber("analytics.retrySeconds", 5);
  endpoint_ = s.GetString("analytics.endpoint", "");
  Open();
}

AnalyticsService::~AnalyticsService() {
  if (upload_) upload_->Abort();
  // SQLite refuses to close a connection with unfinalised statements. Each Statement here is local
  // to a method, so none is open by now; one kept as a member would break this.
  if (db_ != nullptr) sqlite3_close(db_);
}

void AnalyticsService::CloseAtQuit() {
#if !defined(__EMSCRIPTEN__)
  // As the preference store: the queue's file is closed while the window is up, which
  // checkpoints its log into it and syncs the disk. It is opened again at once, so the queue
  // can still be read; that connection has nothing to checkpoint when it closes at the end.
  if (upload_) upload_->Abort();
  // The aborted batch is still in the queue, since only FinishUpload deletes sent rows.
  upload_.reset();
  // A queue in memory has no file to sync, and closing it would lose it.
  const char* file = db_ != nullptr ? sqlite3_db_filename(db_, "main") : nullptr;
  if (file == nullptr || *file == '\0') return;
  sqlite3_close(db_);
  db_ = nullptr;
  Open();
#endif
}

bool AnalyticsService::Exec(const char* sql) {
  char* error = nullptr;
  if (db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  engine_.log().Error(fmt::format("AnalyticsService: {}", error ? error : "no queue"));
  sqlite3_free(error);
  return false;
}

// Tries up to three times. A damaged file is renamed and attempt 1 creates a new one at the same
// path; if that fails too, attempt 2 uses memory. After any other failure attempt is set to 1 and
// the loop's increment makes it 2, so the file is not tried again. If memory fails as well, db_
// stays null and Statement turns each query into a failed one.
void AnalyticsService::Open() {
  const std::string& dir = engine_.platform().dataDir;
  const std::string path = dir.empty() ? ":memory:" : (std::filesystem::path(dir) / kFileName).string();
  // AUTOINCREMENT never gives a deleted row's id to a new one, so id order is the order of
  // logging, which Cap and the upload's range delete rely on.
  const char* schema =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=3;"
      "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
      " name TEXT NOT NULL, time TEXT NOT NULL);";
  // The file, then (when it was damaged and has been set aside) a fresh one, then memory.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string p = attempt == 2 ? std::string(":memory:") : path;
    int rc = sqlite3_open(p.c_str(), &db_);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    // The low byte is the primary code, so extended codes are recognised too: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    engine_.log().Error(fmt::format("AnalyticsService: cannot use the queue {}: {}{}", p,
                                    db_ ? sqlite3_errmsg(db_) : "out of memory",
                                    damaged && attempt == 0 ? "; it is kept as " + std::string(kFileName) +
                                                                  ".corrupt and a new queue starts"
                                                            : "; events are kept in memory only"));
    // A failed open can still leave a handle that needs closing, and the message above reads from
    // it, so it is closed only now.
    sqlite3_close(db_);
    db_ = nullptr;
    if (attempt == 0 && damaged && p != ":memory:") {
      // Only damage moves the file aside; a locked or unwritable queue is left as it is.
      std::error_code ec;
      std::filesystem::rename(p, p + ".corrupt", ec);
      // These side files belong to the database just moved away; the new one must not start beside
      // another's log.
      for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(p + side, ec);
    } else if (attempt == 0) {
      attempt = 1;  // straight to memory
    }
  }
}

void AnalyticsService::LogGameStart() { Append("standard", kGameStart); }

void AnalyticsService::LogEvent(const std::string& name) { Append("custom", name); }

void AnalyticsService::Append(const std::string& kind, const std::string& name) {
  AnalyticsEvent e{0, kind, name, engine_.wallClock().NowLocal()};
  Statement insert(db_, "INSERT INTO events (kind, name, time) VALUES (?, ?, ?)");
  if (insert) {
    sqlite3_bind_text(insert.s, 1, e.kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.s, 2, e.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.s, 3, e.time.c_str(), -1, SQLITE_TRANSIENT);
  }
  if (!insert || sqlite3_step(insert.s) != SQLITE_DONE) {
    engine_.log().Error(fmt::format("AnalyticsService: event {} not queued: {}", name, db_ ? sqlite3_errmsg(db_) : "no queue"));
  } else {
    e.id = sqlite3_last_insert_rowid(db_);
  }
  // Kept even when the insert failed; such an event has id 0, while queued ones start at 1.
  recent_.push_back(e);
  Cap();
}

// Deletes the lowest ids beyond the cap: with a cap of 10000 and 10001 rows, one goes. The early
// return also keeps the unsigned subtraction from wrapping. Rows of a running upload may be among
// those dropped; the later range delete then just finds fewer.
void AnalyticsService::Cap() {
  const std::size_t count = QueuedCount();
  if (count <= cap_) return;
  Statement drop(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)");
  if (!drop) return;
  sqlite3_bind_int64(drop.s, 1, static_cast<sqlite3_int64>(count - cap_));
  sqlite3_step(drop.s);
  if (!dropped_said_) {
    dropped_said_ = true;
    engine_.log().Warning(fmt::format("AnalyticsService: the queue is full ({} events); the oldest are dropped", cap_));
  }
}

std::vector<AnalyticsEvent> AnalyticsService::TakeRecent() {
  std::vector<AnalyticsEvent> out = std::move(recent_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  recent_.clear();
  return out;
}

std::vector<AnalyticsEvent> AnalyticsService::Queued(std::size_t limit) const {
  std::vector<AnalyticsEvent> out;
  Statement select(db_, "SELECT id, kind, name, time FROM events ORDER BY id LIMIT ?");
  if (!select) return out;
  // LIMIT takes a signed 64-bit number; without the clamp a huge limit would turn negative.
  sqlite3_bind_int64(select.s, 1, static_cast<sqlite3_int64>(std::min<std::uint64_t>(limit, INT64_MAX)));
  while (sqlite3_step(select.s) == SQLITE_ROW) {
    auto text = [&](int i) {
      // The pointer is null for an SQL NULL and lasts only until the next step, hence the test and
      // the copy.
      const unsigned char* t = sqlite3_column_text(select.s, i);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    out.push_back({sqlite3_column_int64(select.s, 0), text(1), text(2), text(3)});
  }
  return out;
}

std::size_t AnalyticsService::QueuedCount() const {
  Statement count(db_, "SELECT COUNT(*) FROM events");
  if (!count || sqlite3_step(count.s) != SQLITE_ROW) return 0;
  return static_cast<std::size_t>(sqlite3_column_int64(count.s, 0));
}

void AnalyticsService::Tick() {
  if (upload_) {
    if (upload_->isDone()) FinishUpload();
    return;
  }
  if (endpoint_.empty()) return;
  if (!endpoint_checked_) {
    endpoint_checked_ = true;
    if (!IsHttpAddress(endpoint_)) {
      engine_.log().Warning("AnalyticsService: analytics.endpoint is not an http or https address; nothing is sent");
      // With the address emptied, later ticks stop at the check above, so the warning comes once;
      // events are still queued.
      endpoint_.clear();
      return;
    }
  }
  if (engine_.clock().realSeconds >= next_try_) StartUpload();
}

void AnalyticsService::StartUpload() {
  const std::vector<AnalyticsEvent> batch = Queued(batch_size_);
  if (batch.empty()) return;
  nlohmann::json body;
  body["events"] = nlohmann::json::array();
  for (const AnalyticsEvent& e : batch) {
    body["events"].push_back({{"id", e.id}, {"kind", e.kind}, {"name", e.name}, {"time", e.time}});
  }
  // The two ends describe the batch fully, because Queued returns the lowest ids in order and new
  // events get higher ones. If 41 to 90 are sent and 91 is logged meanwhile, 91 stays.
  upload_first_ = batch.front().id;
  upload_last_ = batch.back().id;
  upload_count_ = batch.size();
  // Texts that are not UTF-8 are replaced rather than refused: one bad name must not hold
  // the queue back.
  upload_ = engine_.web().Post(endpoint_, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                               "application/json", true);
}

void AnalyticsService::FinishUpload() {
  // Emptying upload_ lets a later Tick start the next batch, while this pointer keeps the request
  // readable until the method ends.
  const std::shared_ptr<WebRequest> done = std::move(upload_);
  upload_.reset();
  const long code = done->responseCode();
  // A completed request is not enough: an answer such as HTTP 500 also leaves the rows queued for
  // another try.
  if (done->result() == WebRequest::Result::Success && code >= 200 && code < 300) {
    Statement remove(db_, "DELETE FROM events WHERE id BETWEEN ? AND ?");
    if (remove) {
      sqlite3_bind_int64(remove.s, 1, upload_first_);
      sqlite3_bind_int64(remove.s, 2, upload_last_);
      sqlite3_step(remove.s);
    }
    sent_ += upload_count_;
    failures_ = 0;
    next_try_ = engine_.clock().realSeconds;  // more waiting: send on in the next frame
    return;
  }
  ++failures_;
  // The wait doubles with each failure in a row: from the default 5 seconds it goes 5, 10, 20 and
  // on up to kMaxRetrySeconds. Holding the exponent at 20 keeps the power bounded however long the
  // failures last; a success resets the count.
  const double wait = std::min(kMaxRetrySeconds, retry_seconds_ * std::pow(2.0, std::min(failures_ - 1, 20)));
  next_try_ = engine_.clock().realSeconds + wait;
  const std::string why = done->result() == WebRequest::Result::Success ? fmt::format("HTTP {}", code) : done->error();
  engine_.log().Warning(fmt::format("AnalyticsService: sending {} events failed ({}); next try in {:.0f} s", upload_count_,
                                    why, wait));
}

}  // namespace gy
