// The state a room above core keeps in the layer. Core holds it and lets it go with the layer,
// but knows only its name: the type is defined where only its own room can see it, so no other
// room can reach inside except through that room's calls.
#pragma once

#include <memory>

namespace platform {

template <class State> class RoomSlot {
  public:
    // Only where State is defined: the deleter is made there, so the layer can let the state go
    // without knowing its type.
    void fill(std::unique_ptr<State> state) {
        state_ = Owned(state.release(), [](State* held) { std::default_delete<State>()(held); });
    }
    State* get() const { return state_.get(); }

  private:
    using Owned = std::unique_ptr<State, void (*)(State*)>;
    Owned state_{nullptr, nullptr};
};

} // namespace platform
