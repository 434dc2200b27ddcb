// CLIPBOARD and PRIMARY owned by the backend itself on X, where SDL cannot carry a large text:
// SDL writes the whole of it in one request, which the server refuses past its request size
// (and Xlib ends the program for that). A connection of our own and a thread that serves it
// answer every paste, a large one in pieces, and never hold up the loop.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Xlib's connection, named without Xlib's header.
struct _XDisplay;

namespace platform::sdl {

class XSelectionServer;

class XSelectionOwner {
    // Only Open makes one.
    struct Key {};

  public:
    // Nothing, when the X display cannot be reached or the thread not made. The backend's
    // answers to X errors (AnswerXErrors) are in place first, so that the errors its connection
    // meets are passed over and not Xlib's end of the program.
    static std::unique_ptr<XSelectionOwner> Open();
    XSelectionOwner(_XDisplay* display, Key);
    // The thread stopped and joined, the selections let go with the window, the connection
    // and the wake-up's pipe closed.
    ~XSelectionOwner();
    XSelectionOwner(const XSelectionOwner&) = delete;
    XSelectionOwner& operator=(const XSelectionOwner&) = delete;

    // The text becomes both selections', held once for every paste of it. The selections are
    // ours when this returns (unless the server has not answered within a second), so that a
    // paste right after the copy finds them.
    void offer(std::string text);
    // CLIPBOARD's text while it is ours, else nothing: our own paste needs no trip to the server.
    std::shared_ptr<const std::string> clipboardText() const;

  private:
    struct Connection {
        void operator()(_XDisplay* display) const;
    };
    class Pipe {
      public:
        Pipe();
        ~Pipe();
        Pipe(const Pipe&) = delete;
        Pipe& operator=(const Pipe&) = delete;
        bool made() const { return read_ >= 0; }
        int readEnd() const { return read_; }
        void poke() const;
        void drain() const;

      private:
        int read_ = -1, write_ = -1;
    };

    void serve();

    // In the order they are let go in, last to first.
    std::unique_ptr<_XDisplay, Connection> display_;
    Pipe wake_;
    std::unique_ptr<XSelectionServer> server_;
    std::atomic<bool> stopping_ = false;
    // How many texts were offered, and how many of them the thread has taken the selections for.
    std::mutex ownership_;
    std::condition_variable owned_;
    std::uint64_t offers_ = 0, taken_ = 0;
    std::thread thread_;
};

} // namespace platform::sdl
