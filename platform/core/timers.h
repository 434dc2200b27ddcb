// Timers of the layer's own parts (the scroll bar's auto-repeat, a caret): a callback run from
// the message loop when its interval has passed and nothing else is waiting. The program itself
// has no timer. Time is the backend's clock, so a scripted backend can run them without waiting.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Repeats every intervalMs until stopped; gives the timer's id, 0 when no layer runs.
int StartTimer(int intervalMs, std::function<void()> callback);
void StopTimer(int id);

} // namespace platform
