// Work spread over every processor the process may use: the index pass and the search both run
// this way, each thread taking the next piece of the work until none is left.
#pragma once

// Runs lpfnWork(lpParameter) on one thread for each processor, never more than nMostThread
// (at least one), fewer when the system cannot make more; the calling thread is one of them.
// Returns once every one of them has returned.
void RunOnThreads(void (*lpfnWork)(void*), void* lpParameter, int nMostThread);
