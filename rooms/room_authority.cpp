#include "rooms/room_authority.h"

#include "app/screen_view/screen_turn.h"
#include "platform/keyboard.h"

namespace brax {

namespace {
std::string shownName(const std::string& name) {
  std::string shown;
  for (char c : name) shown += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

bool isQuitKey(const InputEdge& edge) {
  return edge.kind == InputEdge::Kind::key && (edge.key == "Q" || edge.key == "q" || edge.key == kEscKey);
}
}  // namespace

void RoomAuthority::releaseSeatsOf(const std::string& machine) {
  for (auto it = owners_.begin(); it != owners_.end();) {
    it = it->second == machine ? owners_.erase(it) : std::next(it);
  }
}

bool RoomAuthority::ownsASeat(const std::string& machine) const {
  for (const auto& [seat, owner] : owners_) {
    if (owner == machine) return true;
  }
  return false;
}

bool RoomAuthority::everySeatOwned() const {
  for (int seat = 1; seat <= players_; ++seat) {
    if (owners_.count(seat) == 0) return false;
  }
  return true;
}

void RoomAuthority::observe(const ScreenView& view) {
  // The throws of the first playing order write each name beside its die in
  // the order the names were entered at setup (later ones in the last game's
  // ranking, and the order found in the new order): there each seat's name
  // is certain, read whole. A name read at its prompt may never show whole:
  // its last letter and Enter can come at one poll.
  switch (view.screen) {
    case Screen::orderThrows:
      if (firstOrderPassed_) return;
      for (std::size_t i = 0; i < view.orderList.size(); ++i) names_[static_cast<int>(i) + 1] = view.orderList[i];
      return;
    case Screen::orderFound:
    case Screen::board:
    case Screen::quitDialog:
    case Screen::playAgain:
    case Screen::closing:
      firstOrderPassed_ = firstOrderPassed_ || !names_.empty();
      return;
    default:
      return;
  }
}

std::set<int> RoomAuthority::seatsNamed(const std::string& name) const {
  std::set<int> seats;
  const std::string wanted = shownName(name);
  for (const auto& [seat, typed] : names_) {
    if (!wanted.empty() && shownName(typed) == wanted) seats.insert(seat);
  }
  return seats;
}

bool RoomAuthority::ownsSeatNamed(const std::string& machine, const std::string& name) const {
  // Two players of one name: the owner of either may act in their turns.
  for (int seat : seatsNamed(name)) {
    const auto owner = owners_.find(seat);
    if (owner != owners_.end() && owner->second == machine) return true;
  }
  return false;
}

bool RoomAuthority::mayAct(const std::string& machine, const InputEdge& edge, const ScreenView& view) const {
  if (edge.kind == InputEdge::Kind::release) return true;
  const bool opener = machine == opener_;
  switch (view.screen) {
    case Screen::title:
      return opener && (edge.kind == InputEdge::Kind::move || everySeatOwned());
    case Screen::setup: {
      // The count of players is the room's: the opener types that count (or Esc), no other.
      if (view.namePrompt == 0) {
        return opener && (edge.kind != InputEdge::Kind::key || edge.key == kEscKey || players_ == 0 ||
                          edge.key == std::to_string(players_));
      }
      const auto owner = owners_.find(view.namePrompt);
      return owner != owners_.end() && owner->second == machine;
    }
    case Screen::orderThrows: {
      const std::string thrower = orderThrower(view);
      return thrower.empty() ? opener : ownsSeatNamed(machine, thrower);
    }
    case Screen::board:
      if (isQuitKey(edge)) return ownsASeat(machine);
      return ownsSeatNamed(machine, boardTurnName(view));
    case Screen::quitDialog:
      return quitAsker_.empty() ? opener : machine == quitAsker_;
    default:
      return opener;
  }
}

void RoomAuthority::given(const std::string& machine, const InputEdge& edge, const ScreenView& view) {
  if (view.screen == Screen::board && isQuitKey(edge)) quitAsker_ = machine;
}

std::string RoomAuthority::awaited(const ScreenView& view, int& seat) const {
  seat = 0;
  std::string name;
  switch (view.screen) {
    case Screen::setup:
      if (view.namePrompt == 0) return opener_;
      seat = view.namePrompt;
      break;
    case Screen::orderThrows:
      name = orderThrower(view);
      if (name.empty()) return opener_;
      break;
    case Screen::board:
      name = boardTurnName(view);
      break;
    case Screen::quitDialog:
      return quitAsker_.empty() ? opener_ : quitAsker_;
    default:
      return opener_;
  }
  if (seat == 0) {
    const std::set<int> seats = seatsNamed(name);
    if (seats.empty()) return "";
    seat = *seats.begin();
  }
  const auto owner = owners_.find(seat);
  return owner == owners_.end() ? "" : owner->second;
}

}  // namespace brax
