#pragma once
// The two-player table as a compact file, for the page to fetch and for the
// cache: chances quantised to 16 or 32 bits, each coded as its difference
// from what its neighbours predict (left + above - above-left), zigzagged
// into variable-length bytes, and a CRC-32 over the whole. A file that fails
// any check is refused, never used.
//
//   "BRAXWIN1"            8 bytes
//   finishing score       2 bytes, little-endian
//   steps per side        2 bytes (finishing score / 50)
//   bits                  1 byte, 16 or 32
//   reserved              3 bytes, 0
//   residuals             steps * steps variable-length numbers, rows by the mover's score
//   CRC-32                4 bytes, little-endian, of every byte before it

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "strategy/two_player.h"

namespace brax::strategy {

std::vector<std::uint8_t> encodeTable(const TwoPlayerTable& table, int bits);

/// The table in `bytes`, or nothing with the reason in `error`.
std::optional<TwoPlayerTable> decodeTable(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

/// CRC-32 (IEEE 802.3, as zlib and gzip compute it).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

}  // namespace brax::strategy
