#pragma once
namespace brax {
/// A left click on the board (position from mouseOut) as a game command.
void onMouseCommand();
/// The key in game.keyInput as a game command.
void onKeyCommand();
}  // namespace brax
