#pragma once
// A live room in the window: everything runWindow adds for --room-open and
// --room-join. Before the window opens: the broker settled, the password
// read, this machine's identity in the room kept, and the first connection
// made (so that a broker that cannot be reached or refuses the login says
// so in one line, without a window). Once the window is there: the room's
// session watching the polls, its status on the title bar beside the
// narrator's, the host brought up to the room's present without its pace
// after a join, and at the end the room's game saved, the room left, and
// what was dropped of what the others sent said on stderr.

#include <memory>
#include <string>

#include "app/rooms/mosquitto_link.h"
#include "app/rooms/pumping_host.h"
#include "app/rooms/room_request.h"
#include "app/rooms/room_state_file.h"
#include "platform/poll_watch.h"
#include "rooms/room_session.h"

namespace brax {

class Host;
struct Options;

class WindowRoom : public PollWatcher {
 public:
  /// Connects to the room the options ask for. Null with `error` (one line)
  /// and `exitCode` (kExitUsage for what the command line or settings got
  /// wrong, kExitFailure for a broker that cannot be used).
  static std::unique_ptr<WindowRoom> connect(const Options& options, std::string& error, int& exitCode);
  ~WindowRoom() override;

  /// The host the machine is to be attached to: `window`, with the room
  /// pumped while the game waits (PumpingHost). Lives as long as this room.
  Host& machineHost(Host& window);
  /// Starts the room's game on the machine fed by `host`, after the
  /// computer's seats were made (the room wraps their gate). `showTitle` is
  /// called with the room's part of the title whenever it changes.
  void start(Host& host, std::function<void()> titleChanged);
  /// The title bar: the narrator's title and the room's status beside it.
  std::string title(const std::string& narratorTitle) const;
  /// After the program ended with `exitCode`: the room's game saved (the
  /// state folder, and --room-save), the room left, the drops said. Returns
  /// the run's exit code (kExitFailure when the room stopped the game).
  int finish(int exitCode);

  void afterPoll(const Pc& pc, double nowMs) override;

 private:
  WindowRoom(RoomRequest request, RoomIdentity identity, std::string stateFolder, std::unique_ptr<MosquittoLink> link);
  /// The room's game into the state folder and --room-save; the path of the
  /// first one written ("" when none could be).
  std::string saveGame();

  RoomRequest request_;
  RoomIdentity identity_;
  std::string stateFolder_;
  std::unique_ptr<MosquittoLink> link_;
  std::unique_ptr<RoomSession> session_;
  std::unique_ptr<PumpingHost> pumping_;
  Host* host_ = nullptr;
  std::function<void()> titleChanged_;
  std::string status_;
  std::string stoppedLine_;  // the room's one line when it stopped the game
  bool catchingUp_ = false;
  bool started_ = false;
};

}  // namespace brax
