#pragma once
// Ctrl+C (SIGINT) and SIGTERM while the window is open: the handler notes
// the signal and wakes a small thread, which puts an event into SDL's queue,
// so that the host's sleep in SDL's event wait ends at once however long it
// was meant to be; the host then ends the program with the signal's exit code.

#include <thread>

#include "platform/exit_codes.h"

namespace brax {

class InterruptSignals {
 public:
  static constexpr int kInterruptExitCode = kExitSigint;
  static constexpr int kTerminateExitCode = kExitSigterm;

  /// Installs the handlers; the old ones come back at destruction.
  InterruptSignals();
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  /// 0 while no signal came; else the exit code of the first one.
  int exitCode() const;

 private:
  std::thread waker_;  // waits for the handler, then wakes SDL's event wait
};

}  // namespace brax
