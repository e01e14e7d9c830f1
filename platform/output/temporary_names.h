#pragma once
// Names of temporary files that must not outlive the process: removed when
// SIGINT, SIGTERM, SIGHUP or SIGPIPE ends it. The handler only unlinks names
// kept in fixed buffers, so it is async-signal-safe; it then hands the signal
// on to whatever handled it before (the default action ends the process as
// the signal would have).

#include <string>

namespace brax {

/// Notes `path` for removal on those signals (the handler is put in place,
/// again if another replaced it since). Returns a slot for forgetTemporaryName, or -1 when every
/// slot is taken or the path is too long (the name is then not guarded).
int guardTemporaryName(const std::string& path);

/// Stops guarding the name of `slot` (from guardTemporaryName; -1 is ignored).
void forgetTemporaryName(int slot);

}  // namespace brax
