#pragma once
// The game's two-player table for the tests that need the real one: solved
// once per build (a few seconds on many cores) into a cache folder beside
// the program that every test of the build shares, and read from there after.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "strategy/table_cache.h"

namespace brax::testing {

/// The cache folder the tests share: test-cache/ beside the built program.
inline std::string sharedCacheFolder() {
  return (std::filesystem::path(BRAX_BINARY).parent_path() / "test-cache").string();
}

inline const strategy::TwoPlayerTable& sharedTwoPlayerTable() {
  static const strategy::TwoPlayerTable table = [] {
    const std::string folder = sharedCacheFolder();
    std::filesystem::create_directories(folder);
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    // The tests run side by side: the first solves, the others wait for its file.
    const int lock = ::open((folder + "/solving.lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    strategy::TwoPlayerTable solved = strategy::cachedTwoPlayerTable(threads);
    if (lock >= 0) ::close(lock);
    return solved;
  }();
  return table;
}

}  // namespace brax::testing
