#pragma once
// The two-player table kept between runs: solved at first use and written
// under the cache folder ($XDG_CACHE_HOME/brax, else ~/.cache/brax) in the
// compact format at 32 bits; a cached file that fails its checks is solved
// anew and replaced.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "strategy/two_player.h"

namespace brax::strategy {

/// Where the table for `finishingScore` is cached; empty when neither
/// XDG_CACHE_HOME nor HOME is set.
std::string tableCachePath(int finishingScore = rules::kFinishingScore);

/// The cached table, or one solved with `threads` threads and cached.
/// `note` (when given) says which, and why a cached file was not used.
TwoPlayerTable cachedTwoPlayerTable(int threads, std::string* note = nullptr,
                                    int finishingScore = rules::kFinishingScore);

/// The game's table, made once per process with every core (read from the
/// cache, or solved and cached): the computer's seats and the coach share it,
/// and a second caller while it is being made waits for the first.
const TwoPlayerTable& gameTwoPlayerTable();

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
/// Writes through a temporary file renamed over `path`, making missing folders.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace brax::strategy
