#pragma once
// Ctrl+C (SIGINT) and SIGTERM while the window is open: the handler only
// notes the signal; the host's next poll or wait, never more than a short
// sleep away, ends the program with the signal's exit code.

namespace brax {

class InterruptSignals {
 public:
  /// The shell's convention for a program ended by signal N: 128 + N.
  static constexpr int kInterruptExitCode = 130;  // SIGINT
  static constexpr int kTerminateExitCode = 143;  // SIGTERM

  /// Installs the handlers; the old ones come back at destruction.
  InterruptSignals();
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  /// 0 while no signal came; else the exit code of the first one.
  int exitCode() const;
};

}  // namespace brax
