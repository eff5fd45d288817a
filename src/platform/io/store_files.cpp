#include "platform/io/store_files.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace gy {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderBytes = 100;  // the database header on the first page
constexpr std::size_t kTagOffset = 68;     // "application id" in the database header
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::optional<std::array<unsigned char, kHeaderBytes>> ReadHeader(const std::string& path) {
  std::array<unsigned char, kHeaderBytes> header{};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() != static_cast<std::streamsize>(header.size())) return std::nullopt;
  return header;
}

// The page size of a database header (1 stands for 65536).
std::uint32_t PageSize(const unsigned char* header) {
  const std::uint32_t size = (std::uint32_t{header[16]} << 8) | header[17];
  return size == 1 ? 65536u : size;
}

// The WAL's running checksum: pairs of 32-bit words in the byte order its magic names.
struct WalChecksum {
  bool bigEndian = false;
  std::uint32_t s0 = 0, s1 = 0;
  void Add(const unsigned char* data, std::size_t bytes) {
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
      s0 += Word(data + i) + s1;
      s1 += Word(data + i + 4) + s0;
    }
  }
  std::uint32_t Word(const unsigned char* p) const {
    if (bigEndian) return BigEndian(p);
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  }
  bool Matches(const unsigned char* p) const { return BigEndian(p) == s0 && BigEndian(p + 4) == s1; }
};

}  // namespace

StoreFile InspectStoreFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return StoreFile::Absent;
  // Opening a FIFO waits for a writer, and SQLite would then wait on it for ever.
  if (!fs::is_regular_file(status)) return StoreFile::NotARegularFile;
  const auto size = fs::file_size(path, ec);
  if (!ec && size == 0) return StoreFile::Empty;
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be read at all is trouble for SQLite to report, not damage.
  if (!in.is_open()) return StoreFile::Database;
  char magic[16] = {};
  in.read(magic, sizeof magic);
  if (in.gcount() != sizeof magic || std::memcmp(magic, "SQLite format 3", 16) != 0) return StoreFile::NotADatabase;
  return StoreFile::Database;
}

std::uint32_t StoreFileTag(const std::string& path) {
  const auto header = ReadHeader(path);
  return header ? BigEndian(header->data() + kTagOffset) : 0;
}

std::uint32_t NewStoreTag(const std::string& path) {
  // FNV-1a of the path: the same data directory gives the same file bytes run after run.
  std::uint32_t h = 2166136261u;
  for (const char c : path) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h == 0 ? 1 : h;
}

WalVerdict CheckWal(const std::string& path) {
  std::ifstream in(path + "-wal", std::ios::binary);
  if (!in) return WalVerdict::None;
  unsigned char wh[kWalHeaderBytes];
  in.read(reinterpret_cast<char*>(wh), sizeof wh);
  if (in.gcount() != sizeof wh) return WalVerdict::None;  // SQLite ignores a torn header too
  const std::uint32_t magic = BigEndian(wh);
  if (magic != 0x377f0682u && magic != 0x377f0683u) return WalVerdict::None;
  WalChecksum sum;
  sum.bigEndian = (magic & 1u) != 0;
  sum.Add(wh, 24);
  if (!sum.Matches(wh + 24)) return WalVerdict::None;
  const std::uint32_t pageSize = BigEndian(wh + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return WalVerdict::None;

  // The frames SQLite would apply: the valid ones (salts of this header, checksums running
  // on) up to the last commit. Of those, the last image of the first page counts.
  std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
  std::vector<unsigned char> firstPage, pending;
  bool committed = false;
  while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
    const unsigned char* fh = frame.data();
    if (std::memcmp(fh + 8, wh + 16, 8) != 0) break;
    WalChecksum next = sum;
    next.Add(fh, 8);
    next.Add(fh + kFrameHeaderBytes, pageSize);
    if (!next.Matches(fh + 16)) break;
    sum = next;
    if (BigEndian(fh) == 1) pending.assign(fh + kFrameHeaderBytes, fh + kFrameHeaderBytes + pageSize);
    if (BigEndian(fh + 4) != 0) {  // a commit frame
      committed = true;
      if (!pending.empty()) firstPage = pending;
    }
  }
  if (!committed) return WalVerdict::None;

  const auto header = ReadHeader(path);
  if (!header) return WalVerdict::Unknown;
  const std::uint32_t tag = BigEndian(header->data() + kTagOffset);
  if (tag == 0) return WalVerdict::Unknown;
  if (pageSize != PageSize(header->data())) return WalVerdict::Foreign;
  if (firstPage.size() < kHeaderBytes) return WalVerdict::Foreign;
  return BigEndian(firstPage.data() + kTagOffset) == tag ? WalVerdict::Ours : WalVerdict::Foreign;
}

std::string SetAside(const std::string& path, std::initializer_list<const char*> suffixes, const std::string& label,
                     std::error_code& ec) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = fmt::format("{}.{}-{}", path, label, n);
    bool taken = false;
    for (const char* suffix : suffixes) taken = taken || fs::exists(aside + suffix);
    if (!taken) break;
  }
  const char* first = *suffixes.begin();
  fs::rename(path + first, aside + first, ec);
  if (ec) return aside;
  for (const char* suffix : suffixes) {
    std::error_code ignored;
    if (suffix != first && fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  return aside;
}

}  // namespace gy
