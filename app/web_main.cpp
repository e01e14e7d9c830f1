// The browser edition's entry point: the page's host, the page's seed, the
// narrator whose lines the page announces, the recording the page keeps (and
// the saved game it brings back), and the whole program; its end is shown by
// the page.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if BRAX_WEB_COMPUTER
#include "app/computer/computer_seats.h"
#include "app/computer/seat_levels.h"
#include "app/coach/game_watch.h"
#include "app/web/page_coach.h"
#include "app/web/page_review.h"
#include "app/web/page_room.h"
#include "app/web/page_table.h"
#endif
#include "app/narrator/narrator.h"
#include "app/recording/recorder.h"
#include "app/recording/recording_format.h"
#include "app/recording/replay_feeder.h"
#include "platform/whole_number.h"
#include "game/main_flow.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "platform/web/page_bridge.h"
#include "platform/web/recording_bridge.h"
#include "platform/web/web_host.h"

namespace {

// The game the page hands over to resume, checked; false (the page told
// why) when there is none or it cannot be played.
bool gameToResume(brax::Script& saved) {
  std::string text, name, error;
  if (!brax::web::recordingToResume(text, name)) return false;
  if (!brax::parseScript(text, name, saved, error) || !brax::acceptRecording(saved, error) ||
      !brax::ReplayFeeder::playable(saved, error)) {
    brax::web::resumeFailed(error);
    return false;
  }
  if (!saved.seed) {
    brax::web::resumeFailed(name + ": no seed line: the dice of the game are not known");
    return false;
  }
  return true;
}

// The last input poll the recording's steps name: how far bringing it back goes.
std::uint64_t lastPoll(const brax::Script& script) {
  std::uint64_t last = 0;
  for (const brax::ScriptStep& step : script.steps) {
    if (step.atPoll && *step.atPoll > last) last = *step.atPoll;
  }
  return last;
}

#if BRAX_WEB_COMPUTER
// The computer seats the page chose ("2:perfect 2": --computer's words, then
// the players it types, 0 for none), or null for none or a choice it cannot
// take (the page is told why, and the people play every seat).
// The seats' plan, kept for the coach: the computer's turns get no hint.
brax::SeatPlan seatPlan;

std::unique_ptr<brax::ComputerSeats> pageSeats() {
  std::string text;
  if (!brax::web::computerSeatsText(text)) return nullptr;
  const std::size_t space = text.find(' ');
  const int players = space == std::string::npos ? 0 : std::atoi(text.c_str() + space + 1);
  brax::SeatPlan plan;
  std::string error;
  if (!brax::parseSeatPlan(text.substr(0, space), players, plan, error)) {
    brax::web::showNotice("The computer does not play: " + error + ".");
    return nullptr;
  }
  seatPlan = plan;
  // A perfect seat's table: fetched by the page, checked once (a damaged one is refused, never used).
  auto levels = std::make_shared<brax::SeatLevels>(plan, brax::web::pageTable);
  return std::make_unique<brax::ComputerSeats>(brax::pc(), brax::SeatPlayer(plan, std::move(levels)));
}
// The seats watch before the recorder, which then sees their input at the
// poll it is given, as a replay gives it; while a saved game is brought back
// they only look on (its input holds their moves).
std::unique_ptr<brax::ComputerSeats> seats;
std::optional<brax::ScopedPollWatch> seatsWatch;

void startPageSeats(brax::WebHost& host) {
  seats = pageSeats();
  if (seats) seatsWatch.emplace(*seats);
  host.onRequest([](brax::Host::Request request) {
    if (request == brax::Host::Request::hurry && seats) seats->hurry();
    if (request == brax::Host::Request::hint) {
      brax::web::answerHint([](const std::string& name) { return seatPlan.byName(name) != nullptr; });
    }
  });
}
void pageSeatsActive(bool active) {
  if (seats) seats->setActive(active);
}
// The coach follows the whole run, replays included, for the review at its end.
brax::coach::GameWatcher gameWatcher;
std::optional<brax::ScopedPollWatch> gameWatch;
void watchPageGames() { gameWatch.emplace(gameWatcher); }
void reviewPageGames() {
  gameWatch.reset();
  brax::web::handReviews(gameWatcher.watch());
}
// A room's game: the page's panel chooses the role first (a follower's page
// then has no computer seats: they sit in the opener's machine), and the
// room's session starts after the computer's seats, whose gate it wraps.
bool awaitPageRoom() { return brax::web::pageWantsRoom() && brax::web::awaitPageRoomRole(); }
void startPageRoom(brax::WebHost& host) { brax::web::startPageRoom(host); }
bool pageRoomCatchingUp() { return brax::web::pageRoomCatchingUp(); }
void announcePageSeats(brax::Narrator& narrator) {
  if (!seats) return;
  seats->addListener([&narrator](const std::string& line, double) {
    brax::web::announce(line.c_str(), narrator.recap().c_str(), narrator.windowTitle().c_str());
  });
}
#else
// This build has no computer, no coach and no rooms; brax-computer.js has
// them, and the page loads that one instead when its Computer control plays
// a seat, the coach has been asked for or a room is played.
bool awaitPageRoom() { return false; }
void startPageRoom(brax::WebHost&) {}
bool pageRoomCatchingUp() { return false; }
void startPageSeats(brax::WebHost&) {}
void pageSeatsActive(bool) {}
void announcePageSeats(brax::Narrator&) {}
void watchPageGames() {}
void reviewPageGames() {}
#endif

}  // namespace

int main() {
  static brax::WebHost host;  // lives as long as the page: the program sleeps inside it
  brax::attachHost(host);
  // ?seed=N fixes the dice as --seed N does, with the same numbers; one it
  // cannot take is named on the page, and the dice then differ on every load.
  std::uint64_t seed = brax::web::freshSeed();
  std::string seedQuery;
  bool seedTaken = false;  // a ?seed= that fixes the dice of a new game
  if (brax::web::seedText(seedQuery)) {
    std::string why;
    if (brax::wholeNumber(seedQuery, 0, UINT64_MAX, seed, why)) {
      seedTaken = true;
    } else {
      seed = brax::web::freshSeed();
      // The range is named once: the reason names it when the number is outside it.
      const std::string range = std::to_string(UINT64_MAX);
      if (why.find(range) == std::string::npos) why += " (a seed is from 0 to " + range + ")";
      brax::web::showNotice("?seed= not used: " + why + "; the dice are not fixed.");
    }
  }
  const bool inRoom = awaitPageRoom();
  startPageSeats(host);
  if (inRoom) startPageRoom(host);
  // The page keeps the game as it is played, so a reload brings it back:
  // the saved game is replayed at once, silently, and then played on. A
  // room's game is the room's: it brings it back itself, after a rejoin.
  static brax::Recorder recorder([](const std::string& lines) {
    brax::web::recordLines(lines);
    return true;  // the page says itself when its storage refuses them
  });
  const brax::ScopedPollWatch record(recorder);
  static brax::Script saved;
  static std::unique_ptr<brax::ReplayFeeder> feeder;
  static bool catchingUp = false;
  if (inRoom) {
    recorder.setActive(false);
  } else if (gameToResume(saved)) {
    if (seedTaken && *saved.seed != seed) {
      brax::web::showNotice("?seed=" + seedQuery + " not used: the game brought back has dice of its own; "
                            "Start afresh plays a new game with it.");
    }
    brax::pc().random.fixSeed(*saved.seed);
    brax::web::recordingStarted("", true);
    catchingUp = true;
    host.setCatchingUp(true, lastPoll(saved));
    recorder.setActive(false);
    pageSeatsActive(false);
    static bool diverged = false;
    brax::ReplayFeeder::Hooks hooks;
    hooks.diverged = [](const std::string& message) {
      diverged = true;
      brax::web::resumeFailed(message);
    };
    hooks.finished = [] {
      catchingUp = false;
      host.setCatchingUp(false);
      recorder.setActive(true);
      pageSeatsActive(true);
      if (!diverged) brax::web::resumeDone(feeder ? feeder->inputsGiven() : 0);  // none: an empty recording
    };
    feeder = std::make_unique<brax::ReplayFeeder>(saved, std::move(hooks));
    brax::addPollWatcher(*feeder);
  } else {
    brax::pc().random.fixSeed(seed);
    brax::web::recordingStarted(brax::recordingHeader(seed), false);
  }
  static brax::Narrator narrator;
  narrator.addListener([](const std::string& line, double) {
    if (catchingUp || pageRoomCatchingUp()) return;  // the game being brought back is not told again
    brax::web::announce(line.c_str(), narrator.recap().c_str(), narrator.windowTitle().c_str());
  });
  announcePageSeats(narrator);
  const brax::ScopedPollWatch watch(narrator);
  watchPageGames();
  int exitCode = 0;
  try {
    brax::runProgram();
  } catch (const brax::ProgramEnded& ended) {
    exitCode = ended.exitCode;
  }
  brax::web::recordingEnded();
  reviewPageGames();
  host.finish(exitCode);
  return exitCode;
}
