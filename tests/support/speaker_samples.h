#pragma once
// The speaker's samples as the two outputs make them: the window's tone
// schedule rendered block by block as its audio device asks, and the WAV
// file of --audio-out; the tones the game really plays for a bust and a
// straight; and a Goertzel filter to look at a stretch's spectrum.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/virtual_host.h"

namespace brax::testing {

constexpr int kSpeakerRate = 44100;

/// The tones that `ending` (bustTurn, straightBonus) plays on a fresh machine,
/// with times counted from the first tone's start.
std::vector<ToneRecord> tonesPlayedBy(void (*ending)());

/// The window's samples for `tones`: each added to the tone schedule when the
/// program would play it, with the audio device's lead, and the samples
/// rendered in the device's blocks until `endMs`; returned from the sample at
/// which the first tone starts.
std::vector<std::int16_t> playedInTheWindow(const std::vector<ToneRecord>& tones, std::int16_t amplitude, double endMs);

/// What --audio-out writes for `tones` up to `endMs`, as samples.
std::vector<std::int16_t> recordedToFile(const std::vector<ToneRecord>& tones, double endMs);

/// The power of `frequency` Hz in samples [from, from + count), Hann-windowed.
double powerAt(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count, double frequency);

/// The frequency from `lowHz` to `highHz`, in steps of 1 Hz, of the most power
/// in samples [from, from + count).
double dominantFrequency(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count, int lowHz,
                         int highHz);

}  // namespace brax::testing
