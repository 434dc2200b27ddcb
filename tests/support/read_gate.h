// The pass held at a gate: every read of the document index's pass waits there until the test
// opens it, so that what happens meanwhile shows by the order of events alone.
#pragma once

#include "document/seam.h"
#include "platform/bytestream.h"
#include "platform/core/layer_context.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace testing_support {

// A reading of the file that waits at the gate.
struct ReadGate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int waiting = 0;
    int reads = 0;
    bool timedOut = false;

    int read(BYTESTREAM fp, std::int32_t offset, unsigned char* bytes, int count) {
        {
            std::unique_lock hold(lock);
            ++reads;
            ++waiting;
            changed.notify_all();
            // A program that waited for this read would hang here: it is let through after a
            // while, and the test fails on what it then sees.
            if (!changed.wait_for(hold, std::chrono::seconds(20), [this] { return open; }))
                timedOut = true;
            --waiting;
        }
        return ReadBytesAt(fp, offset, bytes, count);
    }
    void waitForReaders(int count) {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return waiting >= count; });
    }
    void openUp() {
        const std::scoped_lock hold(lock);
        open = true;
        changed.notify_all();
    }
};

inline ReadGate* gGate;

inline int GatedRead(BYTESTREAM fp, std::int32_t offset, unsigned char* bytes, int count) {
    return gGate->read(fp, offset, bytes, count);
}

// The pass reads through the gate while it stands; at its end the gate opens and every thread
// of the layer has ended.
struct ScopedGate {
    ReadGate& gate;
    ENGINESEAM saved = Seam;
    explicit ScopedGate(ReadGate& gateToUse) : gate(gateToUse) {
        gGate = &gate;
        ENGINESEAM seam = Seam;
        seam.lpfnReadIndexPiece = GatedRead;
        SetEngineSeam(&seam);
    }
    ~ScopedGate() {
        gate.openUp();
        platform::CurrentLayer()->threads.joinAll();
        SetEngineSeam(&saved);
        gGate = nullptr;
    }
};

} // namespace testing_support
