#include "platform/sdl/interrupt_signal.h"

#include <SDL.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace brax {

namespace {
volatile std::sig_atomic_t caught = 0;
struct sigaction oldInterrupt {};
struct sigaction oldTerminate {};
// Posted by the handler (sem_post may be called in a signal handler; SDL's
// queue may not be touched there) and at destruction, to end the waker.
sem_t wake;
std::atomic<bool> stopping{false};

extern "C" void noteSignal(int signal) {
  if (caught == 0) caught = signal;
  sem_post(&wake);
}

void wakeEventWait() {
  for (;;) {
    while (sem_wait(&wake) != 0 && errno == EINTR) {
    }
    if (stopping) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }
}
}  // namespace

InterruptSignals::InterruptSignals() {
  caught = 0;
  stopping = false;
  sem_init(&wake, 0, 0);
  waker_ = std::thread(wakeEventWait);
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &oldInterrupt);
  sigaction(SIGTERM, &action, &oldTerminate);
}

InterruptSignals::~InterruptSignals() {
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGTERM, &oldTerminate, nullptr);
  stopping = true;
  sem_post(&wake);
  waker_.join();
  sem_destroy(&wake);
}

int InterruptSignals::exitCode() const {
  switch (caught) {
    case 0: return 0;
    case SIGINT: return kInterruptExitCode;
    default: return kTerminateExitCode;
  }
}

}  // namespace brax
