/*
 * Converts the two-player table to and from a compact checked byte format. Encoding rounds the
 * chances to integers, predicts each from neighbours already coded and writes the difference in as
 * few bytes as it needs. Decoding repeats the same predictions in the same row order, so both
 * directions must change together. Checks on size, checksum, header and entries come before a
 * table is returned.
 */
#include "strategy/table_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace brax::strategy {

namespace {

constexpr char kMagic[8] = {'B', 'R', 'A', 'X', 'W', 'I', 'N', '1'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kCrcSize = 4;

// The integer that stands for a chance of 1, for example 65535 at 16 bits. The shift is done in 64
// bits because 32 would not fit a 32-bit type.
std::uint64_t quantumOf(int bits) { return (std::uint64_t{1} << bits) - 1; }

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t getLittle(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

/// The prediction of entry (a, b) from the entries left of it, above it and above-left.
std::int64_t predicted(const std::vector<std::int64_t>& q, int steps, int a, int b) {
  auto at = [&](int i, int j) -> std::int64_t {
    // Neighbours off the table count as 0, so the first entry is predicted as 0 and the rest of
    // the first row from the left alone. Inside, left 10, above 12 and above-left 9 predict 13.
    if (i < 0 || j < 0) return 0;
    return q[static_cast<std::size_t>(i) * static_cast<std::size_t>(steps) + static_cast<std::size_t>(j)];
  };
  return at(a, b - 1) + at(a - 1, b) - at(a - 1, b - 1);
}

bool fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  // Holds the result of eight bit steps for each byte value, so the data can be taken a whole byte
  // at a time.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encodeTable(const TwoPlayerTable& table, int bits) {
  const int steps = table.steps();
  const double quantum = static_cast<double>(quantumOf(bits));
  std::vector<std::int64_t> q;
  // Clamping keeps a chance just outside 0 to 1 from becoming an integer the decoder refuses.
  for (double p : table.values()) q.push_back(std::llround(std::clamp(p, 0.0, 1.0) * quantum));
  std::vector<std::uint8_t> out(kMagic, kMagic + 8);
  putLittle(out, static_cast<std::uint32_t>(table.finishingScore()), 2);
  putLittle(out, static_cast<std::uint32_t>(steps), 2);
  putLittle(out, static_cast<std::uint32_t>(bits), 1);
  putLittle(out, 0, 3);
  for (int a = 0; a < steps; ++a) {
    for (int b = 0; b < steps; ++b) {
      // The prediction uses the rounded integers, which the decoder recovers exactly, so rounding
      // errors do not build up along the table.
      const std::int64_t residual = q[static_cast<std::size_t>(a * steps + b)] - predicted(q, steps, a, b);
      // Zigzag folds the sign into the lowest bit to keep small differences small: 0, -1, 1, -2
      // become 0, 1, 2, 3.
      std::uint64_t zigzag = residual < 0 ? (static_cast<std::uint64_t>(-(residual + 1)) << 1) | 1 : static_cast<std::uint64_t>(residual) << 1;
      // Seven bits a byte, lowest first, with the high bit meaning more follow: 300 becomes 0xAC
      // 0x02. The loop runs at least once so that 0 still takes a byte.
      do {
        const auto low = static_cast<std::uint8_t>(zigzag & 0x7Fu);
        zigzag >>= 7;
        out.push_back(zigzag != 0 ? static_cast<std::uint8_t>(low | 0x80u) : low);
      } while (zigzag != 0);
    }
  }
  putLittle(out, crc32(out.data(), out.size()), 4);
  return out;
}

std::optional<TwoPlayerTable> decodeTable(const std::vector<std::uint8_t>& bytes, std::string* error) {
  // The size comes first because the comparison and the header reads below need those bytes to be
  // there.
  if (bytes.size() < kHeaderSize + kCrcSize || std::memcmp(bytes.data(), kMagic, 8) != 0) {
    fail(error, "not a BRAX two-player table");
    return std::nullopt;
  }
  const std::size_t body = bytes.size() - kCrcSize;
  if (crc32(bytes.data(), body) != getLittle(bytes.data() + body, 4)) {
    fail(error, "the table's checksum does not match: the file is damaged");
    return std::nullopt;
  }
  const int finishing = static_cast<int>(getLittle(bytes.data() + 8, 2));
  const int steps = static_cast<int>(getLittle(bytes.data() + 10, 2));
  const int bits = bytes[12];
  // A two-byte finishing score in steps of 50 gives at most 1310 steps, which bounds the memory
  // taken below.
  if ((bits != 16 && bits != 32) || finishing < rules::kEntryScore || finishing % kPointStep != 0 ||
      steps != finishing / kPointStep) {
    fail(error, "the table's header is not one this program writes");
    return std::nullopt;
  }
  TwoPlayerTable table(finishing);
  std::vector<std::int64_t> q(static_cast<std::size_t>(steps) * static_cast<std::size_t>(steps));
  const auto quantum = static_cast<std::int64_t>(quantumOf(bits));
  std::size_t at = kHeaderSize;
  for (int a = 0; a < steps; ++a) {
    for (int b = 0; b < steps; ++b) {
      std::uint64_t zigzag = 0;
      int shift = 0;
      while (true) {
        // Ten bytes, at shifts 0 to 63, are the longest number accepted. Stopping at body keeps
        // the checksum from being read as an entry.
        if (at >= body || shift > 63) {
          fail(error, "the table ends too early");
          return std::nullopt;
        }
        const std::uint8_t byte = bytes[at++];
        zigzag |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
        shift += 7;
        if ((byte & 0x80u) == 0) break;
      }
      // Undoes the zigzag: 5 is odd and gives -2 - 1 = -3.
      const std::int64_t residual = (zigzag & 1) ? -static_cast<std::int64_t>(zigzag >> 1) - 1 : static_cast<std::int64_t>(zigzag >> 1);
      const std::int64_t value = residual + predicted(q, steps, a, b);
      // Refused at once, before a bad entry can enter later predictions.
      if (value < 0 || value > quantum) {
        fail(error, "the table holds a chance outside 0 to 1");
        return std::nullopt;
      }
      q[static_cast<std::size_t>(a * steps + b)] = value;
    }
  }
  if (at != body) {
    fail(error, "the table has bytes past its chances");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < q.size(); ++i) table.values()[i] = static_cast<double>(q[i]) / static_cast<double>(quantum);
  return table;
}

}  // namespace brax::strategy
