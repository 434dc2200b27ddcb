// A small file of the program's own state, written whole or not at all: the new text goes to a
// file of its own beside the old one and is renamed over it once every byte is down, so a
// reader, another viewer ending at the same moment or a crash never sees half of it.
#pragma once

#include "base/wintypes.h"

#include <string>

namespace platform {

class StateFileWriter {
  public:
    // Makes the folders the path lies in (for the user alone) and the new file beside it; not
    // open when either cannot be made. Until it is gone, other writers of that folder wait:
    // what is read of the old file while it lives is what the new one replaces.
    explicit StateFileWriter(const char* path);
    ~StateFileWriter();
    StateFileWriter(const StateFileWriter&) = delete;
    StateFileWriter& operator=(const StateFileWriter&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // False once any write has failed; the file is then never put in place.
    bool write(const char* bytes, int count);
    // The new file renamed over the path; false, with the path as it was, if anything failed.
    bool commit();

  private:
    void discard();

    std::string path_;
    std::string newPath_;
    int descriptor_ = -1;
    int folder_ = -1; // locked while the file is written
    bool failed_ = false;
};

} // namespace platform

// The procedural face, as the program writes its state.
using HSTATEFILE = platform::StateFileWriter*;

// Null when the file cannot be made where lpszPath asks (a folder that cannot be made or
// written, an empty path). Another program's writer of that folder waits until it is closed.
HSTATEFILE CreateStateFile(LPCSTR lpszPath);
// FALSE once a write has failed.
BOOL WriteStateFile(HSTATEFILE hFile, LPCSTR lpBytes, int cbBytes);
// Closes hFile: TRUE when the new text has replaced the file at its path; otherwise the file
// there is left as it was and nothing of the new one stays.
BOOL CommitStateFile(HSTATEFILE hFile);
