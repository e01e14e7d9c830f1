#include "platform/sdl/speaker.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/alsa_messages.h"

namespace brax {

namespace {
// Samples per callback: about 12 ms at 44100 Hz, short enough that a tone
// starts soon after it is played, long enough not to wake the audio thread
// more often than needed. (How much a sound server keeps queued ahead of
// what is heard is set apart from this: kServerBufferMs in sdl_host.cpp.)
constexpr Uint16 kBufferSamples = 512;
// How late the program may be in queueing the next of a run of tones (its
// wait ends a little after the previous tone's end) before the audio side
// would have passed the place where it goes: 20 ms at 44100 Hz. Later still,
// the last tone's wave is held on until it comes (ToneSchedule::endRun).
constexpr std::int64_t kWakeUpSlackSamples = 882;

void renderInto(void* userdata, Uint8* stream, int length) {
  auto* schedule = static_cast<ToneSchedule*>(userdata);
  schedule->render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t));
}
}  // namespace

std::int16_t Speaker::amplitudeFor(int volumePercent) {
  return static_cast<std::int16_t>(kFullScale * std::clamp(volumePercent, 0, 100) / 100);
}

std::unique_ptr<Speaker> Speaker::open(int volumePercent, std::string& error) {
  // Opened beside the running program, so stderr stays as it is; only ALSA's
  // own lines are dropped.
  silenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto schedule = std::make_unique<ToneSchedule>(kSampleRate);
  schedule->setAmplitude(amplitudeFor(volumePercent));
  std::unique_ptr<Speaker> speaker(new Speaker(std::move(schedule)));
  if (!speaker->openDevice(error)) return nullptr;  // the destructor quits the subsystem
  return speaker;
}

bool Speaker::openDevice(std::string& error) {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = renderInto;
  wanted.userdata = schedule_.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the device needs, so the
  // callback always fills 16-bit mono samples at 44100 Hz.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    error = SDL_GetError();
    return false;
  }
  // The device opens paused, so the lead can still be set before it runs.
  schedule_->setLeadSamples(2 * static_cast<std::int64_t>(obtained.samples) + kWakeUpSlackSamples);
  device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

Speaker::Speaker(std::unique_ptr<ToneSchedule> schedule) : schedule_(std::move(schedule)) {}

Speaker::~Speaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // stops the audio thread before the schedule goes
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::wake() {
  if (device_ != 0 || failed_) return;
  std::string error;
  if (!openDevice(error)) {
    failed_ = true;
    std::fprintf(stderr, "brax: no sound (%s); playing silently\n", error.c_str());
  }
}

void Speaker::play(int frequency, double startMs, double durationMs, double nowMs) {
  if (device_ != 0) schedule_->add(frequency, startMs, durationMs, nowMs);
}

void Speaker::restIfSilent() {
  if (device_ == 0 || schedule_->silentSamples() < kRestAfterSamples) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace brax
