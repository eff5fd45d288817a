#include "platform/io/preference_store.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace gy {

namespace {
// type: 0 int, 1 float, 2 text
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// SQLite quietly starts afresh over a short file that is not a database; a store that is
// not empty must begin with the database header, or it is not ours to overwrite.
bool LooksLikeAStore(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return true;  // absent or empty: a new store
  char header[16] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
  const auto* t = static_cast<const char*>(sqlite3_column_blob(st, col));
  const int n = sqlite3_column_bytes(st, col);
  return t ? std::string(t, static_cast<std::size_t>(n)) : std::string();
}
}  // namespace

PreferenceStore::~PreferenceStore() {
  Commit();
  Close();
}

void PreferenceStore::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void PreferenceStore::Open(const std::string& path, Log& log) {
  log_ = &log;
  path_ = path;
  Close();
  values_.clear();
  dirty_.clear();
  if (LoadAll()) return;

  // Keep the unreadable file under a new name, never delete it, and start afresh. Its
  // journal files go with it, under the matching names, so the copy stays whole.
  Close();
  values_.clear();
  std::string aside;
  for (int n = 1;; ++n) {
    aside = fmt::format("{}.corrupt-{}", path, n);
    if (!std::filesystem::exists(aside)) break;
  }
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (!ec) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::error_code ignored;
      if (std::filesystem::exists(path + suffix, ignored)) std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
  }
  if (ec) {
    log.Error(fmt::format("preference store {} is unreadable and could not be moved aside ({}); progress is kept in memory only",
                          path, ec.message()));
    return;
  }
  log.Error(fmt::format("preference store {} was unreadable; kept as {} and a fresh store started", path, aside));
  if (!LoadAll()) {
    Close();
    log.Error(fmt::format("preference store {} cannot be created; progress is kept in memory only", path));
  }
}

bool PreferenceStore::LoadAll() {
  if (!LooksLikeAStore(path_)) return false;
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with synchronous=NORMAL: a commit survives a killed process (the OS has the pages).
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // Keys and texts are read by their length: they may hold any bytes, NUL included.
    const std::string k = ColumnText(st, 0);
    switch (sqlite3_column_int(st, 1)) {
      case 0: values_[k] = static_cast<std::int32_t>(sqlite3_column_int(st, 2)); break;
      case 1: values_[k] = static_cast<float>(sqlite3_column_double(st, 2)); break;
      default: values_[k] = ColumnText(st, 2);
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return false;
  // A quick structural check catches files that open but are damaged further in.
  char* err = nullptr;
  std::string verdict;
  auto cb = [](void* out, int, char** vals, char**) {
    *static_cast<std::string*>(out) = vals[0] ? vals[0] : "";
    return 0;
  };
  if (sqlite3_exec(db_, "PRAGMA quick_check", cb, &verdict, &err) != SQLITE_OK || verdict != "ok") {
    sqlite3_free(err);
    return false;
  }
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
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferenceStore::Commit() {
  if (dirty_.empty() || db_ == nullptr) return true;
  auto fail = [&](const char* what) {
    // One line when writing starts failing, not one per frame; the changes stay pending.
    if (log_ && !failing_) {
      log_->Error(fmt::format("preference store: {} failed: {}; {} changes kept in memory", what, sqlite3_errmsg(db_),
                              dirty_.size()));
    }
    failing_ = true;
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
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  dirty_.clear();
  if (failing_ && log_) log_->Info("preference store: writing works again; every pending change is saved");
  failing_ = false;
  return true;
}

}  // namespace gy
