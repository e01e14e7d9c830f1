#include "app/rooms/window_room.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/options.h"
#include "app/rooms/broker_password.h"
#include "platform/exit_codes.h"
#include "platform/host.h"
#include "platform/output/atomic_file.h"
#include "platform/pc.h"
#include "platform/printable.h"
#include "rooms/room_codes.h"

namespace brax {

namespace {

/// The seats this machine plays: its people's and, at the opener, the computer's.
std::vector<int> machineSeats(const Options& options) {
  std::vector<int> seats = options.room.seats;
  for (const ComputerSeat& seat : options.seatPlan.seats) seats.push_back(seat.seat);
  std::sort(seats.begin(), seats.end());
  return seats;
}

std::string seatList(const std::vector<int>& seats) {
  std::string text;
  for (const int seat : seats) text += (text.empty() ? "" : ",") + std::to_string(seat);
  return text;
}

}  // namespace

WindowRoom::WindowRoom(RoomRequest request, RoomIdentity identity, std::string stateFolder,
                       std::unique_ptr<MosquittoLink> link)
    : request_(std::move(request)),
      identity_(identity),
      stateFolder_(std::move(stateFolder)),
      link_(std::move(link)) {}

WindowRoom::~WindowRoom() {
  if (started_) removePollWatcher(*this);
  session_.reset();  // before the link it talks through
}

std::unique_ptr<WindowRoom> WindowRoom::connect(const Options& options, std::string& error, int& exitCode) {
  exitCode = kExitUsage;
  RoomRequest request = options.room;
  if (request.open) request.code = newRoomCode();
  if (const std::string why = settleRoomBroker(request, options.window.roomBroker); !why.empty()) {
    error = why;
    return nullptr;
  }
  request.seats = machineSeats(options);
  BrokerLogin login;
  login.user = request.user;
  login.caFile = request.caFile;
  if (!brokerPassword(request.passwordFile, login.password, error)) return nullptr;
  if (login.user.empty()) login.password.clear();  // a password goes with a user name, or not at all
  if (!request.caFile.empty() && !request.brokerAddress.tls) {
    error = "--room-ca goes with an mqtts:// broker (TLS)";
    return nullptr;
  }
  const std::string stateFolder = roomStateFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  std::string warning;
  const RoomIdentity identity = keptRoomIdentity(stateFolder, request.code, warning);
  if (!warning.empty()) std::fprintf(stderr, "brax: %s\n", warning.c_str());
  exitCode = kExitFailure;
  std::unique_ptr<MosquittoLink> link =
      MosquittoLink::connect(request.brokerAddress, login, request.code, identity.machineId, error);
  std::fill(login.password.begin(), login.password.end(), '\0');
  if (!link) return nullptr;
  if (request.open) {
    std::vector<int> free;
    for (int seat = 1; seat <= request.players; ++seat) {
      if (std::find(request.seats.begin(), request.seats.end(), seat) == request.seats.end()) free.push_back(seat);
    }
    // Standard output, for a person to pass on (and a test to read).
    std::printf("brax: room %s is open; the others join with: brax --room-join %s --room-broker %s --room-seats %s\n",
                groupedRoomCode(request.code).c_str(), groupedRoomCode(request.code).c_str(),
                request.brokerAddress.text().c_str(), free.empty() ? "N" : seatList(free).c_str());
    std::fflush(stdout);
  }
  return std::unique_ptr<WindowRoom>(new WindowRoom(std::move(request), identity, stateFolder, std::move(link)));
}

Host& WindowRoom::machineHost(Host& window) {
  pumping_ = std::make_unique<PumpingHost>(window, [this](double nowMs) {
    if (session_) session_->pump(nowMs);
  });
  return *pumping_;
}

void WindowRoom::start(Host& host, std::function<void()> titleChanged) {
  host_ = pumping_ ? static_cast<Host*>(pumping_.get()) : &host;
  titleChanged_ = std::move(titleChanged);
  RoomRole role;
  role.opener = request_.open;
  role.code = request_.code;
  role.machineId = identity_.machineId;
  role.diceKey = identity_.diceKey;
  role.seats = request_.seats;
  // What the others' title bars call this machine: its seats, which say who
  // plays there without sending anything personal.
  role.name = role.seats.empty() ? std::string("no seat")
                                 : std::string(role.seats.size() == 1 ? "seat " : "seats ") + seatList(role.seats);
  role.players = request_.players;
  RoomSession::Hooks hooks;
  hooks.status = [this](const std::string& status) {
    status_ = status;
    if (titleChanged_) titleChanged_();
  };
  // The session holds the game from here on; the window ends it, saying why at finish().
  hooks.stopped = [this](const std::string& line) {
    if (!stoppedLine_.empty() || !started_) return;  // one line; and none once the game is over
    stoppedLine_ = line;
    throw ProgramEnded{kExitFailure};
  };
  session_ = std::make_unique<RoomSession>(pc(), *link_, role, std::move(hooks));
  // After the session, whose afterPoll has then given this poll's edges.
  addPollWatcher(*this);
  started_ = true;
}

std::string WindowRoom::title(const std::string& narratorTitle) const {
  if (status_.empty()) return narratorTitle;
  return narratorTitle + " | " + status_;
}

void WindowRoom::afterPoll(const Pc&, double nowMs) {
  // A follower's pace is the opener's log: its polls never sleep (the session
  // holds it at a poll the log does not cover yet), or it would fall behind
  // an opener whose polls come faster and never catch up.
  if (!request_.open) host_->expectInputAt(nowMs);
  const bool catchingUp = session_->catchingUp();
  if (catchingUp != catchingUp_) {
    catchingUp_ = catchingUp;
    host_->catchUp(catchingUp);
  }
}

std::string WindowRoom::saveGame() {
  const std::string script = session_->gameScript();
  std::string first, error;
  if (!stateFolder_.empty()) {
    if (writePrivateFile(stateFolder_, request_.code + ".brax", script, error)) {
      first = stateFolder_ + "/" + request_.code + ".brax";
    } else {
      std::fprintf(stderr, "brax: the room's game cannot be kept: %s\n", error.c_str());
    }
  }
  if (!request_.savePath.empty()) {
    if (writeTextFileAtomically(request_.savePath, script, error)) {
      if (first.empty()) first = request_.savePath;
    } else {
      std::fprintf(stderr, "brax: --room-save: %s\n", error.c_str());
    }
  }
  return first;
}

int WindowRoom::finish(int exitCode) {
  if (!started_) return exitCode;
  removePollWatcher(*this);
  started_ = false;
  if (catchingUp_) host_->catchUp(false);
  const std::string saved = saveGame();
  if (!stoppedLine_.empty()) {
    std::fprintf(stderr, "%s%s\n", stoppedLine_.c_str(),
                 saved.empty() || stoppedLine_.find("saved in") != std::string::npos ? "" : ("; saved in " + saved).c_str());
    exitCode = kExitFailure;
  }
  session_->leave();
  std::fprintf(stderr, "brax: room: dropped %s\n", session_->dropped().text().c_str());
  return exitCode;
}

}  // namespace brax
