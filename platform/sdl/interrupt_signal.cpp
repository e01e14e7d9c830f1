#include "platform/sdl/interrupt_signal.h"

#include <csignal>

namespace brax {

namespace {
volatile std::sig_atomic_t caught = 0;
struct sigaction oldInterrupt {};
struct sigaction oldTerminate {};

extern "C" void noteSignal(int signal) {
  if (caught == 0) caught = signal;
}
}  // namespace

InterruptSignals::InterruptSignals() {
  caught = 0;
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &oldInterrupt);
  sigaction(SIGTERM, &action, &oldTerminate);
}

InterruptSignals::~InterruptSignals() {
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGTERM, &oldTerminate, nullptr);
}

int InterruptSignals::exitCode() const {
  switch (caught) {
    case 0: return 0;
    case SIGINT: return kInterruptExitCode;
    default: return kTerminateExitCode;
  }
}

}  // namespace brax
