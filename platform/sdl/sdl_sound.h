// The beep: a short tone through SDL's audio, on a device opened the first time it is wanted.
#pragma once

#include <SDL.h>

namespace platform::sdl {

class Beeper {
  public:
    Beeper() = default;
    ~Beeper();
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    // Queues the tone and returns at once. A machine without sound stays silent: the beep is
    // a courtesy, never a reason to fail.
    void beep();

  private:
    bool open();

    bool triedToOpen_ = false;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
};

} // namespace platform::sdl
