#include "platform/output/temporary_names.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace brax {

namespace {

/// Outputs written at one time: a sound file, a narration and a shot or state
/// (a little room to spare).
constexpr int kSlots = 8;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX] = {};
};
std::array<Slot, kSlots> slots;
std::array<struct sigaction, sizeof kSignals / sizeof kSignals[0]> previous{};
std::mutex slotsMutex;  // taking and giving back slots and setting the handlers (never used in the handler)

extern "C" void removeTemporariesAndPassOn(int signal, siginfo_t* info, void* context) {
  for (Slot& slot : slots) {
    if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path);
  }
  for (std::size_t i = 0; i < previous.size(); ++i) {
    if (kSignals[i] != signal) continue;
    const struct sigaction& before = previous[i];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
      before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler == SIG_DFL) {
      // The default action, once this handler returns and the signal is unblocked.
      ::signal(signal, SIG_DFL);
      ::raise(signal);
    } else if (before.sa_handler != SIG_IGN) {
      before.sa_handler(signal);
    }
  }
}

/// Puts the handler in place of whatever handles the signals now (a handler
/// set after ours had replaced it), keeping that one to pass them on to.
void ensureHandlers() {
  for (std::size_t i = 0; i < previous.size(); ++i) {
    struct sigaction current {};
    if (::sigaction(kSignals[i], nullptr, &current) != 0) continue;
    const bool withInfo = (current.sa_flags & SA_SIGINFO) != 0;
    if (withInfo && current.sa_sigaction == removeTemporariesAndPassOn) continue;  // ours already
    if (!withInfo && current.sa_handler == SIG_IGN) continue;  // stays ignored
    struct sigaction ours {};
    ours.sa_sigaction = removeTemporariesAndPassOn;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    previous[i] = current;
    ::sigaction(kSignals[i], &ours, nullptr);
  }
}

}  // namespace

int guardTemporaryName(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  const std::lock_guard<std::mutex> lock(slotsMutex);
  ensureHandlers();
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots[static_cast<std::size_t>(i)];
    if (slot.used.load(std::memory_order_relaxed)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void forgetTemporaryName(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  const std::lock_guard<std::mutex> lock(slotsMutex);
  slots[static_cast<std::size_t>(slot)].used.store(false, std::memory_order_release);
}

}  // namespace brax
