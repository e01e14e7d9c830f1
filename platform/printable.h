#pragma once
// Outside input (a script or recording line, a settings line, a file name, a
// command name) quoted in a message to a terminal. A control character in it
// would be obeyed by the terminal rather than shown: ESC ]0;... BEL retitles
// the terminal, ESC [2J clears it. Every message that quotes outside input
// passes it through here.

#include <string>
#include <string_view>

namespace brax {

/// `text` with every byte a terminal would not show as itself written as
/// \xNN: control characters (below 0x20, DEL, and the C1 controls U+0080 to
/// U+009F, which some terminals obey too) and bytes that are not part of
/// valid UTF-8. Printable ASCII and the other valid UTF-8 characters are kept.
std::string printable(std::string_view text);

}  // namespace brax
