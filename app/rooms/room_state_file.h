#pragma once
// What a window keeps of each room it is in, so that a window started again
// rejoins as the machine it was (the others' dice commitments and seats name
// it): the file rooms/CODE in the folder of the settings file, readable by
// its owner alone (0600, the folder 0700), holding this machine's id in the
// room and its dice key. The dice key is a secret: who has it can compute
// this machine's future dice contributions, so it is never shown or sent.

#include <array>
#include <cstdint>
#include <string>

namespace brax {

struct RoomIdentity {
  std::string machineId;
  std::array<std::uint8_t, 32> diceKey{};
};

/// $XDG_CONFIG_HOME/brax/rooms, or $HOME/.config/brax/rooms, as the settings
/// file's folder is found (settingsPath); empty when neither gives one.
std::string roomStateFolder(const char* xdgConfigHome, const char* home);

/// The identity kept in `folder` for the room `code`: the file's when it is
/// there and sound, else a new one (a fresh machine id, a dice key from the
/// system's random source) written there. A file that cannot be read or
/// written leaves `warning` set to one line (the room is then played without
/// a way back in as this machine) and the identity is new; `folder` empty
/// gives a new identity and no warning.
RoomIdentity keptRoomIdentity(const std::string& folder, const std::string& code, std::string& warning);

/// The text of a state file holding `identity`, and its reading (false for
/// anything else: the file is outside input too).
std::string formatRoomIdentity(const std::string& code, const RoomIdentity& identity);
bool parseRoomIdentity(const std::string& text, RoomIdentity& identity);

/// Writes `text` as the file `name` in `folder` (made 0700 when missing),
/// mode 0600, through a temporary renamed into place; a link in its place is
/// never followed. False with `error`.
bool writePrivateFile(const std::string& folder, const std::string& name, const std::string& text,
                      std::string& error);

}  // namespace brax
