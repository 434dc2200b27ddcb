// Whole programs run from a benchmark, as a file manager or a shell runs them, and a book's
// pages dropped from the page cache before a cold run.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The path of the program `name` built beside the benchmark run as `self` (its argv[0]).
std::string ProgramBeside(const char* self, const std::string& name);
// The program run to its end with `arguments`, the first its path; false when it could not run
// or failed.
bool RunProgram(const std::vector<std::string>& arguments);
// On a busy machine the kernel takes the CPU from a program now and then for a few milliseconds,
// which is another program's time, not the one timed: where the system allows it, the calling
// thread, and the programs it runs, go to a real-time priority (`on`) and back to the usual
// one. False when the system refuses.
bool SetRealTimePriority(bool on);
// The book's pages out of the page cache: the kernel drops a clean file's pages it is told are
// not needed.
void EvictFromCache(const std::string& book);

} // namespace bench
