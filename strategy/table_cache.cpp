/*
 * Supplies the two-player table from a file in the user's cache folder, or solves it and tries to
 * store it there. A file is used only if it decodes and matches the finishing score asked for.
 * Failing to read or write costs time but not the result, since the solved table is returned
 * either way.
 */
#include "strategy/table_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "strategy/table_file.h"

namespace brax::strategy {

namespace {

constexpr int kCacheBits = 32;  // a cached table keeps the chances to 2e-10

bool makeFolders(const std::string& path) {
  // The search starts past the leading slash and stops at the last one, so /a/b/c makes /a and
  // /a/b but not c. A folder that already exists counts as made.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

const TwoPlayerTable& gameTwoPlayerTable() {
  static const TwoPlayerTable table =
      cachedTwoPlayerTable(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  return table;
}

std::string tableCachePath(int finishingScore) {
  std::string base;
  // Relative paths are passed over, so the cache does not move with the working directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return {};
  }
  return base + "/brax/two-player-" + std::to_string(finishingScore) + ".brxw";
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (!makeFolders(path)) return false;
  // Kept in the same folder so that the rename stays within one file system and replaces the old
  // file in a single step.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Tested after the flush because buffered write errors may surface only then; a failed open is
    // caught here too.
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

TwoPlayerTable cachedTwoPlayerTable(int threads, std::string* note, int finishingScore) {
  const std::string path = tableCachePath(finishingScore);
  std::string why = "no cache folder";
  if (!path.empty()) {
    if (const auto bytes = readBytes(path)) {
      std::string error;
      if (auto table = decodeTable(*bytes, &error); table && table->finishingScore() == finishingScore) {
        if (note) *note = "read from " + path;
        return std::move(*table);
      }
      // An empty error means the file decoded well but was made for another finishing score.
      why = path + " refused (" + (error.empty() ? "another finishing score" : error) + ")";
    } else {
      why = path + " not there yet";
    }
  }
  TwoPlayerTable table = solveTwoPlayer(finishingScore, threads);
  const bool written = !path.empty() && writeBytes(path, encodeTable(table, kCacheBits));
  if (note) *note = "solved: " + why + (written ? ", now written" : ", and it could not be written");
  return table;
}

}  // namespace brax::strategy
