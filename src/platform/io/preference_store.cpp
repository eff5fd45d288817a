#include "platform/io/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/io/data_file.h"
#include "platform/io/store_files.h"

namespace gy {

namespace {

namespace fs = std::filesystem;

// type: 0 int, 1 float, 2 text
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// The files of a store, moved aside together so a copy stays whole.
constexpr std::initializer_list<const char*> kStoreSet = {"", "-wal", "-shm", "-journal"};

std::string ColumnText(sqlite3_stmt* st, int col) {
  const auto* t = static_cast<const char*>(sqlite3_column_blob(st, col));
  const int n = sqlite3_column_bytes(st, col);
  return t ? std::string(t, static_cast<std::size_t>(n)) : std::string();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// A URI that opens the file without locks or journals: the last way to read a store that
// cannot even be opened read-only (no room or no right to make its shared-memory file).
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

// One connection's way through opening: SQLite's code of the first failure tells damage
// (the file is not a sound store) from trouble (the file is fine, the machine is not).
struct PreferenceStore::Attempt {
  PreferenceStore& store;
  Outcome Fail(int code) {
    sqlite3* db = store.db_;
    store.last_error_ = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    switch (code & 0xff) {
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB: return Outcome::Damaged;
      case SQLITE_BUSY:
      case SQLITE_LOCKED: return Outcome::Busy;
      default: return Outcome::Trouble;
    }
  }
  Outcome Damaged(const char* why) {
    store.last_error_ = why;
    return Outcome::Damaged;
  }
};

PreferenceStore::~PreferenceStore() {
  Commit();
  if (log_ != nullptr && !dirty_.empty() && !lost_said_) {
    log_->Error(fmt::format("preference store {}: {} changes could not be saved", path_, dirty_.size()));
  }
  Close();
}

void PreferenceStore::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void PreferenceStore::Open(const std::string& path, Log& log, const std::string& vfs) {
  log_ = &log;
  path_ = path;
  vfs_ = vfs;
  Close();
  values_.clear();
  dirty_.clear();
  state_ = State::Memory;
  failing_ = false;
  since_retry_ = 0;
  if (!CheckFilesBeforeOpening()) return;

  switch (Attach(kStartBusyMilliseconds)) {
    case Outcome::Opened: return;
    case Outcome::Damaged: StartAfresh(); return;
    case Outcome::Busy:
      state_ = State::Waiting;
      log.Warning(fmt::format("preference store {} is locked by another program ({}); progress is read once it is free",
                              path_, last_error_));
      return;
    case Outcome::Trouble: break;
  }
  const std::string why = last_error_;
  if (!Exists(path_)) {
    log.Error(fmt::format("preference store {} cannot be created ({}); changes are kept in memory until it can be",
                          path_, why));
    return;
  }
  switch (AttachReadOnly()) {
    case Outcome::Opened:
      log.Error(fmt::format("preference store {} cannot be written ({}); progress is read from it and changes are kept "
                            "in memory until it can be",
                            path_, why));
      return;
    case Outcome::Damaged: StartAfresh(); return;
    default:
      state_ = State::Waiting;
      log.Error(fmt::format("preference store {} cannot be read ({}); progress is read once it can be", path_, why));
  }
}

bool PreferenceStore::CheckFilesBeforeOpening() {
  if (!SetAsideOddJournals()) {
    state_ = State::Waiting;
    return false;
  }
  switch (InspectStoreFile(path_)) {
    case StoreFile::Absent: return true;
    case StoreFile::NotADatabase:
      last_error_ = "not a database";
      StartAfresh();
      return false;
    case StoreFile::NotARegularFile:
      // Set aside as damage is: whatever it is stays as it was, under another name.
      last_error_ = DataFileProblem(path_).value_or("is not a regular file");
      if (last_error_.starts_with("is ")) last_error_.erase(0, 3);
      StartAfresh();
      return false;
    case StoreFile::Empty: {
      // SQLite would start a new store in it and delete a journal beside it unread.
      bool journal = false;
      for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        const auto size = fs::file_size(path_ + suffix, ec);
        journal = journal || (!ec && size > 0);
      }
      if (!journal) {
        log_->Error(fmt::format("preference store {} is empty (0 bytes); a fresh store starts in it", path_));
        return true;
      }
      std::error_code ec;
      const std::string aside = SetAside(path_, kStoreSet, "corrupt", ec);
      if (ec) break;
      log_->Error(fmt::format("preference store {} is empty (0 bytes) beside a journal; both kept as {} and a fresh "
                              "store started",
                              path_, aside));
      return true;
    }
    case StoreFile::Database: {
      if (CheckWal(path_) != WalVerdict::Foreign) return true;
      std::error_code ec;
      const std::string aside = SetAside(path_, {"-wal", "-shm"}, "foreign", ec);
      if (ec) break;
      log_->Error(fmt::format("preference store {}: its -wal was written for another database; kept as {}-wal, not "
                              "applied",
                              path_, aside));
      return true;
    }
  }
  // Opening now would apply or delete what could not be moved out of the way.
  state_ = State::Waiting;
  log_->Error(fmt::format("preference store {} has journal files that cannot be moved aside; progress is read once "
                          "they can be",
                          path_));
  return false;
}

bool PreferenceStore::SetAsideOddJournals() {
  // A FIFO where SQLite looks for a journal blocks it for ever, as one at the store would. The
  // -shm indexes the -wal, so it goes with it.
  struct Journal {
    const char* suffix;
    std::initializer_list<const char*> set;
  };
  static constexpr Journal kJournals[] = {{"-wal", {"-wal", "-shm"}}, {"-shm", {"-shm"}}, {"-journal", {"-journal"}}};
  for (const Journal& j : kJournals) {
    const std::string file = path_ + j.suffix;
    if (InspectStoreFile(file) != StoreFile::NotARegularFile) continue;
    const std::string why = DataFileProblem(file).value_or("is not a regular file");
    std::error_code ec;
    const std::string aside = SetAside(path_, j.set, "corrupt", ec);
    if (ec) {
      log_->Error(fmt::format("preference store {}: its {} {} and cannot be moved aside ({}); progress is read once it "
                              "can be",
                              path_, j.suffix, why, ec.message()));
      return false;
    }
    log_->Error(fmt::format("preference store {}: its {} {}; kept as {}{}", path_, j.suffix, why, aside, j.suffix));
  }
  return true;
}

void PreferenceStore::StartAfresh() {
  // Keep the damaged file under a new name, never delete it, and start afresh.
  Close();
  std::error_code ec;
  const std::string aside = SetAside(path_, kStoreSet, "corrupt", ec);
  state_ = State::Memory;
  if (ec) {
    log_->Error(fmt::format("preference store {} is unreadable and could not be moved aside ({}); progress is kept in "
                            "memory only",
                            path_, ec.message()));
    return;
  }
  log_->Error(fmt::format("preference store {} was unreadable ({}); kept as {} and a fresh store started", path_,
                          last_error_, aside));
  if (Attach(kFrameBusyMilliseconds) != Outcome::Opened) {
    log_->Error(fmt::format("preference store {} cannot be created ({}); changes are kept in memory until it can be",
                            path_, last_error_));
  }
}

PreferenceStore::Outcome PreferenceStore::Attach(int busyMilliseconds) {
  Close();
  Attempt a{*this};
  const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  // SQLite opens a file it may not write read-only without a word; that is trouble too.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMilliseconds);
    // WAL with synchronous=NORMAL: a commit survives a killed process (the OS has the pages).
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  }
  std::map<std::string, Value> stored;
  const Outcome outcome = rc == SQLITE_OK ? Load(stored, false) : a.Fail(rc);
  if (outcome != Outcome::Opened) {
    Close();
    return outcome;
  }
  Adopt(std::move(stored));
  Tag();
  sqlite3_busy_timeout(db_, kFrameBusyMilliseconds);
  state_ = State::Open;
  return outcome;
}

PreferenceStore::Outcome PreferenceStore::AttachReadOnly() {
  Attempt a{*this};
  const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
  Outcome outcome = Outcome::Trouble;
  for (const bool immutable : {false, true}) {
    Close();
    const std::string name = immutable ? ImmutableUri(path_) : path_;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
    std::map<std::string, Value> stored;
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, kFrameBusyMilliseconds);
    outcome = rc == SQLITE_OK ? Load(stored, true) : a.Fail(rc);
    if (outcome == Outcome::Opened) {
      Adopt(std::move(stored));
      state_ = State::ReadOnly;
      break;
    }
    // Reading without locks is safe only when no one holds one; what it finds then is not
    // a verdict on the file.
    if (immutable) outcome = Outcome::Trouble;
    if (outcome != Outcome::Trouble) break;
  }
  // The values are in memory; holding the file open would only hold its locks.
  Close();
  return outcome;
}

PreferenceStore::Outcome PreferenceStore::Load(std::map<std::string, Value>& into, bool readOnly) {
  Attempt a{*this};
  sqlite3_stmt* st = nullptr;
  // A database without our table is a new store, or another program's: not ours to write.
  int rc = sqlite3_prepare_v2(db_, "SELECT count(*), count(CASE WHEN name = 'prefs' THEN 1 END) FROM sqlite_master",
                              -1, &st, nullptr);
  if (rc != SQLITE_OK) return a.Fail(rc);
  rc = sqlite3_step(st);
  const int objects = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  const bool ours = rc == SQLITE_ROW && sqlite3_column_int(st, 1) > 0;
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return a.Fail(rc);
  if (!ours && objects > 0) return a.Damaged("another program's database");
  if (!ours) {
    if (readOnly) return Outcome::Opened;  // a new store that was never written holds nothing
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return a.Fail(rc);
  }

  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  if ((rc & 0xff) == SQLITE_ERROR) return a.Damaged("a table of prefs without the store's columns");
  if (rc != SQLITE_OK) return a.Fail(rc);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // Keys and texts are read by their length: they may hold any bytes, NUL included.
    const std::string k = ColumnText(st, 0);
    switch (sqlite3_column_int(st, 1)) {
      case 0: into[k] = static_cast<std::int32_t>(sqlite3_column_int(st, 2)); break;
      case 1: into[k] = static_cast<float>(sqlite3_column_double(st, 2)); break;
      default: into[k] = ColumnText(st, 2);
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return a.Fail(rc);
  // A quick structural check catches files that open but are damaged further in.
  std::string verdict;
  auto cb = [](void* out, int, char** vals, char**) {
    *static_cast<std::string*>(out) = vals[0] ? vals[0] : "";
    return 0;
  };
  rc = sqlite3_exec(db_, "PRAGMA quick_check", cb, &verdict, nullptr);
  if (rc != SQLITE_OK) return a.Fail(rc);
  if (verdict != "ok") return a.Damaged("it fails its structural check");
  return Outcome::Opened;
}

void PreferenceStore::Adopt(std::map<std::string, Value> stored) {
  // Writes made before a store's contents were known were made over defaults: where the file
  // holds the key, its value stands (a first run's 3000 coins never replace the player's).
  std::size_t dropped = 0;
  if (state_ == State::Waiting) {
    for (auto it = dirty_.begin(); it != dirty_.end();) {
      if (stored.count(*it) != 0) {
        it = dirty_.erase(it);
        ++dropped;
      } else {
        ++it;
      }
    }
  }
  for (const std::string& key : dirty_) stored[key] = values_.at(key);
  values_ = std::move(stored);
  if (dropped > 0) {
    log_->Warning(fmt::format("preference store {}: {} changes made before it could be read were dropped; the stored "
                              "values stand",
                              path_, dropped));
  }
}

void PreferenceStore::Tag() {
  // The tag goes into the file itself at once, so a later -wal can be checked against it.
  auto read = [this](const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::int64_t v = 0;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      v = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return v;
  };
  stamp_ = static_cast<std::uint32_t>(read("PRAGMA user_version")) & 0x7fffffffu;
  if (read("PRAGMA application_id") == 0) {
    const auto tag = static_cast<std::int32_t>(NewStoreTag(fs::absolute(path_).string()));
    sqlite3_exec(db_, fmt::format("PRAGMA application_id={}", tag).c_str(), nullptr, nullptr, nullptr);
  }
  // Failures here (a full disk, a reader holding the log) only leave the check for later.
  sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
}

void PreferenceStore::Retry() {
  if (path_.empty() || ++since_retry_ < kRetryEveryCommits) return;
  since_retry_ = 0;
  if (state_ == State::Waiting && !CheckFilesBeforeOpening()) return;
  // One that could not be moved aside is still no file to open: SQLite would wait on it.
  if (InspectStoreFile(path_) == StoreFile::NotARegularFile) return;
  const State before = state_;  // a failed attempt leaves the state as it was
  const Outcome outcome = Attach(kFrameBusyMilliseconds);
  switch (outcome) {
    case Outcome::Opened:
      failing_ = false;
      log_->Info(fmt::format("preference store {} is open again; {} pending changes are written", path_,
                             dirty_.size()));
      return;
    case Outcome::Damaged: StartAfresh(); return;
    case Outcome::Busy:
    case Outcome::Trouble:
      // Show the player's progress as soon as it can be read, even if not yet written (a
      // lock that stops writing stops reading too: no second wait for it).
      if (before == State::Waiting && outcome == Outcome::Trouble && AttachReadOnly() == Outcome::Opened) {
        log_->Info(fmt::format("preference store {} can be read again; changes wait until it can be written", path_));
      }
      return;
  }
}

bool PreferenceStore::Commit() {
  if (closed_at_quit_) return dirty_.empty();
  if (state_ != State::Open) Retry();
  if (dirty_.empty()) return true;
  if (state_ != State::Open) return false;
  return Write();
}

bool PreferenceStore::CommitAtQuit() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kQuitRetryMilliseconds);
  for (;;) {
    // The file is tried again now, not on the frames' every-30th turn: there are no more.
    if (state_ != State::Open) since_retry_ = kRetryEveryCommits;
    if (Commit()) return true;
    if (path_.empty() || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuitRetryPauseMilliseconds));
  }
  if (log_ != nullptr) {
    log_->Error(fmt::format("preference store {}: {} changes could not be saved at quit ({}); they are lost", path_,
                            dirty_.size(), last_error_.empty() ? "the file cannot be written" : last_error_));
  }
  lost_said_ = true;
  return false;
}

void PreferenceStore::CloseAtQuit() {
#if !defined(__EMSCRIPTEN__)
  if (db_ == nullptr) return;
  Close();
  closed_at_quit_ = true;
#endif
}

bool PreferenceStore::Write() {
  auto fail = [&](const char* what) {
    // One line when writing starts failing, not one per frame; the changes stay pending.
    if (log_ && !failing_) {
      log_->Error(fmt::format("preference store: {} failed: {}; {} changes kept in memory", what, sqlite3_errmsg(db_),
                              dirty_.size()));
    }
    failing_ = true;
    last_error_ = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", -1, &st, nullptr) != SQLITE_OK) {
    return fail("prepare");
  }
  for (const std::string& key : dirty_) {
    const Value& v = values_.at(key);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<std::int32_t>(&v)) {
      sqlite3_bind_int(st, 2, 0);
      sqlite3_bind_int(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(st, 2, 1);
      sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_int(st, 2, 2);
      sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      sqlite3_finalize(st);
      return fail("write");
    }
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  // Every transaction rewrites the first page (its stamp), so every -wal of this store holds
  // the store's tag (see store_files.h).
  const std::uint32_t stamp = stamp_ % 0x7fffffffu + 1;
  if (sqlite3_exec(db_, fmt::format("PRAGMA user_version={}", stamp).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("write");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  stamp_ = stamp;
  ++writes_;
  for (const std::string& key : dirty_) {
    if (urgent_keys_.count(key) != 0) {
      ++urgent_writes_;
      break;
    }
  }
  dirty_.clear();
  if (failing_ && log_) log_->Info("preference store: writing works again; every pending change is saved");
  failing_ = false;
  return true;
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

std::optional<PreferenceStore::Value> PreferenceStore::Raw(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void PreferenceStore::Set(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == v) return;
  values_[key] = std::move(v);
  dirty_.insert(key);
  lost_said_ = false;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

}  // namespace gy
