#pragma once
// The coach's hint in the page's build with the computer: asked by the
// page's Hint button or F1 (Host::Request::hint), answered from what the
// screen shows, with the table the page fetched, and handed to the page as
// its line (for the live region) and its JSON (for the panel beside the
// screen). It never changes the game's screen.

#include <functional>
#include <string>

namespace brax::web {

/// Answers one hint request; `computerPlays(name)` names the computer's seats, whose turns get none.
void answerHint(const std::function<bool(const std::string&)>& computerPlays);

}  // namespace brax::web
