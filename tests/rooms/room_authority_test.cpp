// Who may press what in a room, screen by screen, as a table of cases.

#include "rooms/room_authority.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace brax {
namespace {

// The ids are what the authority is asked about, while the screens show only names. ANN and BOB in
// these notes are the link between the two that the tests expect it to work out.
const std::string kOpener = "aaaaaaaaaaaa";  // seat 1 (ANN)
const std::string kBob = "bbbbbbbbbbbb";     // seat 2 (BOB)
const std::string kWatcher = "cccccccccccc"; // no seat

// Every other field keeps its default, so a helper below sets only what its own screen shows.
ScreenView screenOf(Screen screen) {
  ScreenView view;
  view.screen = screen;
  return view;
}

// Prompt 0 asks for the number of players; prompts 1 and 2 ask for the name of that seat.
ScreenView setupAt(int prompt, std::string typed = "") {
  ScreenView view = screenOf(Screen::setup);
  view.namePrompt = prompt;
  view.nameTyped = std::move(typed);
  return view;
}

ScreenView boardWithTurn(int line) {
  ScreenView view = screenOf(Screen::board);
  view.scores = {{"BOB", 0}, {"ANN", 0}};  // the playing order put BOB first
  view.turnPlayer = line;
  return view;
}

// The last name listed is the one whose throw is awaited: {"ANN", "BOB"} waits for BOB. With
// continueShown the throws are over and the key to go on is the opener's.
ScreenView orderWaitingFor(std::vector<std::string> names, bool continueShown = false) {
  ScreenView view = screenOf(Screen::orderThrows);
  view.orderList = std::move(names);
  view.continueShown = continueShown;
  return view;
}

/// A room of two seats, the opener's and Bob's, before any name is known.
RoomAuthority seatsOfTwo() {
  RoomAuthority authority;
  authority.setOpener(kOpener);
  authority.setPlayers(2);
  authority.setOwner(1, kOpener);
  authority.setOwner(2, kBob);
  return authority;
}

// Observing the order ties ANN to seat 1 and BOB to seat 2. The throw and turn cases need this,
// since their screens give names and no seats.
RoomAuthority roomOfTwo() {
  RoomAuthority authority = seatsOfTwo();
  // The names as the first playing order writes them, in the order of setup.
  authority.observe(orderWaitingFor({"ANN", "BOB"}));
  return authority;
}

// The view is the screen the edge arrives at, and may is the expected answer for that machine.
struct ActCase {
  const char* what;
  ScreenView view;
  InputEdge edge;
  std::string machine;
  bool may;
};

TEST(RoomAuthorityTest, EachScreenIsItsSeatOwnersOrTheOpeners) {
  // On the board this key has no rule of its own, unlike Q and Esc, so it shows plainly whose turn
  // counts.
  const InputEdge key = InputEdge::keyPress("r");
  const ActCase cases[] = {
      {"title: the opener's", screenOf(Screen::title), InputEdge::keyPress("x"), kOpener, true},
      {"title: not another's", screenOf(Screen::title), InputEdge::keyPress("x"), kBob, false},
      {"count: the room's count", setupAt(0), InputEdge::keyPress("2"), kOpener, true},
      {"count: no other count", setupAt(0), InputEdge::keyPress("3"), kOpener, false},
      {"count: Esc leaves", setupAt(0), InputEdge::keyPress(kEscKey), kOpener, true},
      {"count: not another's", setupAt(0), InputEdge::keyPress("2"), kBob, false},
      {"name 1: its owner's", setupAt(1), InputEdge::keyPress("A"), kOpener, true},
      {"name 1: not another's", setupAt(1), InputEdge::keyPress("A"), kBob, false},
      {"name 2: its owner's", setupAt(2), InputEdge::keyPress("B"), kBob, true},
      {"throw of BOB", orderWaitingFor({"ANN", "BOB"}), InputEdge::keyPress(" "), kBob, true},
      {"throw of BOB: not ANN's", orderWaitingFor({"ANN", "BOB"}), InputEdge::keyPress(" "), kOpener, false},
      {"going on after the throws", orderWaitingFor({"ANN", "BOB"}, true), InputEdge::keyPress(" "), kOpener, true},
      {"going on: not another's", orderWaitingFor({"ANN", "BOB"}, true), InputEdge::keyPress(" "), kBob, false},
      {"BOB's turn", boardWithTurn(1), key, kBob, true},
      {"BOB's turn: not ANN's", boardWithTurn(1), key, kOpener, false},
      {"BOB's turn: not a click of ANN's", boardWithTurn(1), InputEdge::press(kLeftButton), kOpener, false},
      {"ANN's turn", boardWithTurn(2), key, kOpener, true},
      {"Q on the board: any seat's", boardWithTurn(2), InputEdge::keyPress("q"), kBob, true},
      {"Esc on the board: any seat's", boardWithTurn(2), InputEdge::keyPress(kEscKey), kBob, true},
      {"Q: not a machine without a seat", boardWithTurn(2), InputEdge::keyPress("Q"), kWatcher, false},
      {"a button let go: anyone's", boardWithTurn(1), InputEdge::release(kLeftButton), kWatcher, true},
      {"play again: the opener's", screenOf(Screen::playAgain), InputEdge::keyPress("y"), kOpener, true},
      {"play again: not another's", screenOf(Screen::playAgain), InputEdge::keyPress("y"), kBob, false},
      {"closing: the opener's", screenOf(Screen::closing), key, kOpener, true},
  };
  // Const, so asking about one case cannot change the answer to the next.
  const RoomAuthority authority = roomOfTwo();
  for (const ActCase& c : cases) EXPECT_EQ(authority.mayAct(c.machine, c.edge, c.view), c.may) << c.what;
}

TEST(RoomAuthorityTest, TheQuitDialogIsTheOneWhoOpenedIt) {
  RoomAuthority authority = roomOfTwo();
  const ScreenView dialog = screenOf(Screen::quitDialog);
  EXPECT_TRUE(authority.mayAct(kOpener, InputEdge::keyPress("n"), dialog)) << "nobody asked yet: the opener's";
  // The turn is ANN's here, so Bob can own the dialog only because his key opened it. From then on
  // the opener's fallback claim is gone.
  authority.given(kBob, InputEdge::keyPress("q"), boardWithTurn(2));
  EXPECT_TRUE(authority.mayAct(kBob, InputEdge::keyPress("n"), dialog));
  EXPECT_FALSE(authority.mayAct(kOpener, InputEdge::keyPress("n"), dialog));
}

TEST(RoomAuthorityTest, TheTitleWaitsForEverySeatToHaveAnOwner) {
  // Built by hand instead of with seatsOfTwo, because seat 2 must start without an owner.
  RoomAuthority authority;
  authority.setOpener(kOpener);
  authority.setPlayers(2);
  authority.setOwner(1, kOpener);
  EXPECT_FALSE(authority.everySeatOwned());
  EXPECT_FALSE(authority.mayAct(kOpener, InputEdge::keyPress("x"), screenOf(Screen::title)));
  EXPECT_TRUE(authority.mayAct(kOpener, InputEdge::moveTo(5, 5), screenOf(Screen::title))) << "the pointer moves";
  // awaited returns the owner's id and writes the seat through this variable, even when the seat
  // has no owner and the id is empty.
  int seat = 0;
  EXPECT_EQ(authority.awaited(setupAt(2), seat), "") << "seat 2 has nobody yet";
  EXPECT_EQ(seat, 2);
  authority.setOwner(2, kBob);
  EXPECT_TRUE(authority.mayAct(kOpener, InputEdge::keyPress("x"), screenOf(Screen::title)));
  EXPECT_EQ(authority.awaited(setupAt(2), seat), kBob);
  authority.releaseSeatsOf(kBob);
  EXPECT_FALSE(authority.ownsASeat(kBob));
}

TEST(RoomAuthorityTest, TwoPlayersOfOneNameAreEitherOwnersTurn) {
  // Not roomOfTwo: that would already have fixed the names as ANN and BOB, and a later order does
  // not replace them.
  RoomAuthority authority = seatsOfTwo();
  authority.observe(orderWaitingFor({"ANN", "ANN"}));
  ScreenView board = boardWithTurn(1);
  board.scores = {{"ANN", 0}, {"ANN", 0}};
  EXPECT_TRUE(authority.mayAct(kOpener, InputEdge::keyPress("r"), board));
  EXPECT_TRUE(authority.mayAct(kBob, InputEdge::keyPress("r"), board));
  // A shared name widens the turn to the seats that bear it, not to a machine without a seat.
  EXPECT_FALSE(authority.mayAct(kWatcher, InputEdge::keyPress("r"), board));
}

// The seats' names come from the first playing order, whose throws list
// them in the order of setup, never from a prompt (a name's last letter and
// Enter may come at one poll, so it never shows whole there), nor from a
// later game's playing order (the last game's ranking) or the order found.
TEST(RoomAuthorityTest, TheSeatsNamesAreTheFirstPlayingOrdersInTheOrderOfSetup) {
  RoomAuthority authority = seatsOfTwo();
  // Both names are cut short on purpose. Had they been kept, ANN and BOB would match no seat later
  // on.
  authority.observe(setupAt(1, "AN"));
  authority.observe(setupAt(2, "BO"));
  // As the session does: each screen observed before the edges at it are weighed.
  authority.observe(orderWaitingFor({"ANN"}));
  // Seat 1 is known from a list of one name, before BOB has appeared at all.
  EXPECT_TRUE(authority.mayAct(kOpener, InputEdge::keyPress(" "), orderWaitingFor({"ANN"})));
  authority.observe(orderWaitingFor({"ANN", "BOB"}));
  EXPECT_TRUE(authority.mayAct(kBob, InputEdge::keyPress(" "), orderWaitingFor({"ANN", "BOB"})));
  // Here the list is in playing order. Read as the order of setup, it would give seat 1 the name
  // BOB and hand his turns to the opener.
  ScreenView found = screenOf(Screen::orderFound);
  found.orderList = {"BOB", "ANN"};
  authority.observe(found);
  authority.observe(boardWithTurn(1));
  // The next game's playing order lists the names in the last game's ranking.
  authority.observe(orderWaitingFor({"BOB", "ANN"}));
  // The last two cases depend on the reversed list being ignored: BOB is still seat 2, so his
  // throw is kBob's although he is listed first.
  const ActCase cases[] = {
      {"BOB's turn", boardWithTurn(1), InputEdge::keyPress("r"), kBob, true},
      {"ANN's turn", boardWithTurn(2), InputEdge::keyPress("r"), kOpener, true},
      {"ANN's turn: not BOB's", boardWithTurn(2), InputEdge::keyPress("r"), kBob, false},
      {"next game: BOB's throw first", orderWaitingFor({"BOB"}), InputEdge::keyPress(" "), kBob, true},
      {"next game: not ANN's", orderWaitingFor({"BOB"}), InputEdge::keyPress(" "), kOpener, false},
  };
  for (const ActCase& c : cases) EXPECT_EQ(authority.mayAct(c.machine, c.edge, c.view), c.may) << c.what;
  int seat = 0;
  EXPECT_EQ(authority.awaited(boardWithTurn(1), seat), kBob);
  EXPECT_EQ(seat, 2);
}

}  // namespace
}  // namespace brax
