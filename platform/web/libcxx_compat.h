#pragma once
// Included before every source of the browser edition. Emscripten 3.1.6's
// C++ library predates a few C++20 library functions that its compiler can
// already provide; this supplies them only where the library lacks them.

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
/// The bits of `from` read as a `To` of the same size (C++20 <bit>).
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
