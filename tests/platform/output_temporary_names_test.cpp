// Guarded temporary names: removed when a signal ends the process, and the
// signal handed on to the handler that was there before.

#include "platform/output/temporary_names.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "support/temp_folder.h"

namespace brax {
namespace {

/// Runs `body` in a child process and returns its wait status.
template <typename Body>
int inChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return status;
}

TEST(TemporaryNamesTest, AHandlerThereBeforeRunsAfterTheNamesAreRemoved) {
  testing::TempFolder folder;
  const int status = inChild([&] {
    static volatile sig_atomic_t handled = 0;
    std::signal(SIGTERM, [](int) { handled = 1; });
    std::ofstream(folder / ".brax-a") << "x";
    guardTemporaryName(folder / ".brax-a");
    ::raise(SIGTERM);
    return handled == 1 && folder.entryCount() == 0 ? 0 : 4;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TemporaryNamesTest, AForgottenNameIsKeptAndAnIgnoredSignalStaysIgnored) {
  testing::TempFolder folder;
  const int status = inChild([&] {
    std::signal(SIGHUP, SIG_IGN);
    std::ofstream(folder / "kept") << "x";
    std::ofstream(folder / ".brax-b") << "x";
    forgetTemporaryName(guardTemporaryName(folder / "kept"));
    guardTemporaryName(folder / ".brax-b");
    ::raise(SIGHUP);  // ignored: nothing happens
    if (folder.entryCount() != 2) return 4;
    ::raise(SIGINT);  // the default action, after the guarded name is removed
    return 5;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
  EXPECT_EQ(folder.entryCount(), 1u) << "only the forgotten name is left";
}

}  // namespace
}  // namespace brax
