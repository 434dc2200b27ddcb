// Work beside the message loop. A thread made here runs its routine on its own; it reaches the
// program's windows only by PostMessage, which is safe from it and wakes the loop's wait. The
// layer's end waits for every thread it made.
#pragma once

#include "system/thread_values.h"

// Security attributes, stack size, flags and the thread id are not kept: pass null and 0.
HANDLE CreateThread(void* lpThreadAttributes, std::size_t dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, DWORD* lpThreadId);
// WAIT_OBJECT_0 once the thread's routine has returned, WAIT_TIMEOUT if it has not within
// dwMilliseconds, WAIT_FAILED for a handle that is not a thread of the running layer.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// The handle goes; a thread still running runs on, and the layer's end waits for it.
BOOL CloseHandle(HANDLE hObject);
