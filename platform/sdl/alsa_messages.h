#pragma once
// ALSA, below SDL's audio, prints several lines of its own on stderr when no
// sound card exists, where the program is to give one warning. This routes
// its messages nowhere (SDL still reports why a device could not be opened).

namespace brax {

/// Sets ALSA's message handler to one that drops them; nothing happens when
/// ALSA is not on this system.
void silenceAlsaMessages();

}  // namespace brax
