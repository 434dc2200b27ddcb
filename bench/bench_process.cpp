/*
 * Starts a program by its path, with no shell between, and waits for it, so that its whole run
 * falls within the call; also sets the calling thread's scheduling and asks for one file's cached
 * pages to be dropped.
 */
#include "bench/bench_process.h"

#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

std::string ProgramBeside(const char* self, const std::string& name) {
    return (std::filesystem::absolute(self).parent_path() / name).string();
}

bool RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A child ended by a signal counts as failed, as does an exit code other than 0.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SetRealTimePriority(bool on) {
    sched_param param{};
    // Linux takes only priority 0 for SCHED_OTHER; 1 is the lowest for SCHED_FIFO.
    param.sched_priority = on ? 1 : 0;
    return ::pthread_setschedparam(::pthread_self(), on ? SCHED_FIFO : SCHED_OTHER, &param) == 0;
}

void EvictFromCache(const std::string& book) {
    const int fd = ::open(book.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

} // namespace bench
