#include "sdl/sdl_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::sdl {

namespace {

constexpr int kPreferredRate = 44100;
constexpr double kToneHz = 800.0;
constexpr double kToneSeconds = 0.1;
constexpr double kRampSeconds = 0.005; // in and out, so that the tone does not click
constexpr double kLoudness = 0.3;

std::vector<Sint16> tone(int sampleRate) {
    const int count = static_cast<int>(sampleRate * kToneSeconds);
    const int ramp = static_cast<int>(sampleRate * kRampSeconds);
    std::vector<Sint16> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double envelope = std::min({1.0, double(i) / ramp, double(count - 1 - i) / ramp});
        const double wave = std::sin(2 * std::numbers::pi * kToneHz * i / sampleRate);
        samples[static_cast<std::size_t>(i)] =
            static_cast<Sint16>(32767 * kLoudness * envelope * wave);
    }
    return samples;
}

} // namespace

Beeper::~Beeper() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Beeper::open() {
    if (triedToOpen_)
        return device_ != 0;
    triedToOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    audioStarted_ = true;
    // Where SDL lists no device there is none to open, and asking for one anyway makes ALSA's
    // library print a dozen lines of its own on stderr. A count SDL cannot tell (-1) is tried.
    if (SDL_GetNumAudioDevices(0) == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    // Allowing no changes makes SDL convert to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0)
        return false;
    sampleRate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Beeper::beep() {
    if (!open())
        return;
    // A beep asked for while the last still sounds replaces it rather than queueing behind it.
    SDL_ClearQueuedAudio(device_);
    const auto samples = tone(sampleRate_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
}

} // namespace platform::sdl
