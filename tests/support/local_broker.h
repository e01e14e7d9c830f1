#pragma once
// A real MQTT broker for a test: Debian's mosquitto on a free port of
// 127.0.0.1, with a configuration of the test's own in a folder of its own.
// Stopped (and its folder removed) when the test ends.

#include <arpa/inet.h>
#include <fcntl.h>
#include <pwd.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

extern char** environ;

namespace brax::testing {

/// A port of 127.0.0.1 that nothing listens on now (the system's choice).
inline int freeLocalPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

/// Whether something accepts connections on the port of 127.0.0.1.
inline bool localPortAnswers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

class LocalBroker {
 public:
  /// `listenerLines`: the listener's settings after "listener PORT 127.0.0.1"
  /// (each listener has its own, per_listener_settings).
  explicit LocalBroker(std::string listenerLines = "allow_anonymous true\n")
      : port_(freeLocalPort()), listenerLines_(std::move(listenerLines)) {
    start();
  }
  ~LocalBroker() { stop(); }
  LocalBroker(const LocalBroker&) = delete;
  LocalBroker& operator=(const LocalBroker&) = delete;

  int port() const { return port_; }
  /// The test's folder, for the files its settings name (passwords, certificates).
  const TempFolder& folder() const { return folder_; }

  /// Starts it (again, on the same port) and waits until it takes connections.
  void start() {
    std::ofstream(folder_ / "mosquitto.conf", std::ios::trunc)
        // As root, mosquitto would give up its rights for its own user's, which
        // cannot read the test's folder: it keeps the test's user.
        << "user " << userName() << "\nper_listener_settings true\npersistence false\nlog_dest file " << folder_ / "broker.log" << "\n"
        << "listener " << port_ << " 127.0.0.1\n" << listenerLines_;
    const std::string config = folder_ / "mosquitto.conf";
    const char* argv[] = {"mosquitto", "-c", config.c_str(), nullptr};
    // What it says before its log file is open goes beside the log, not into the test's output.
    const std::string said = folder_ / "broker.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, said.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = ::posix_spawnp(&pid_, "mosquitto", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start mosquitto (Debian's mosquitto package)";
      pid_ = 0;
      return;
    }
    for (int tries = 0; tries < 500 && !localPortAnswers(port_); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!localPortAnswers(port_)) ADD_FAILURE() << "mosquitto did not listen on " << port_ << ": " << log();
  }
  void stop() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  std::string log() const {
    std::ifstream in(folder_ / "broker.log");
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  static std::string userName() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? entry->pw_name : "root";
  }

  TempFolder folder_;
  int port_ = 0;
  std::string listenerLines_;
  pid_t pid_ = 0;
};

}  // namespace brax::testing
