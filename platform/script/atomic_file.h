#pragma once
// Writing an output file so that a failure never leaves it half-written: the
// content goes to a temporary file beside it, which is renamed into place.

#include <cstdio>
#include <functional>
#include <string>

namespace brax {

/// Calls `write` with a temporary file in the target's folder and renames it
/// to `path` when `write` and the close succeed. On any failure the temporary
/// is removed, `path` is left as it was, and `error` names what went wrong.
bool writeFileAtomically(const std::string& path, std::string& error,
                         const std::function<bool(std::FILE*, std::string&)>& write);

}  // namespace brax
