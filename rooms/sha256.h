#pragma once
// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104), for the room's dice:
// commitments to secrets, the secrets made from a machine's dice key, and
// the numbers made from every machine's revealed secret. Written here so
// that the window and the page compute them alike without a crypto library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brax {

using Digest = std::array<std::uint8_t, 32>;

/// Hashes bytes given in pieces; digest() ends it (the object is then spent).
class Sha256 {
 public:
  Sha256();
  void add(const void* data, std::size_t size);
  void add(std::string_view text) { add(text.data(), text.size()); }
  Digest digest();

 private:
  void block(const std::uint8_t* data);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t totalBytes_ = 0;
};

Digest sha256(std::string_view bytes);
/// HMAC-SHA256 of `message` under `key` (any length; a key over 64 bytes is hashed first).
Digest hmacSha256(std::string_view key, std::string_view message);

/// Lower-case hex, two digits a byte.
std::string hexOf(const std::uint8_t* bytes, std::size_t size);
inline std::string hexOf(const Digest& digest) { return hexOf(digest.data(), digest.size()); }
/// The 32 bytes of exactly 64 hex digits (either case), or nothing.
std::optional<Digest> digestOfHex(std::string_view hex);

}  // namespace brax
