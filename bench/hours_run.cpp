// Runs one program for hours_bench and tells how long it took and the most memory it
// held: hours_bench_run RESULT OUT PROGRAM [ARGS...] writes "status seconds maxrss_kb"
// to RESULT, the program's standard output going to OUT.
//
// Why a process of its own: a child's max RSS as wait4 gives it also counts the memory
// of the process it was started from, up to the moment it was exec'd (Linux keeps the
// larger of the old and the new). The bench holds logs and outputs of megabytes, and
// posix_spawn shares its memory with the child until the exec, so a child spawned by it
// straight away reads as large as the bench itself. This runner is small, and forks the
// program from itself, so the figure is the program's own. No Qt here, for that reason.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: hours_bench_run RESULT OUT PROGRAM [ARGS...]\n");
        return 2;
    }
    const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        std::perror(argv[2]);
        return 2;
    }
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        ::dup2(out, 1);
        ::execv(argv[3], argv + 3);
        std::perror(argv[3]);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 2;
        }
    }
    clock_gettime(CLOCK_MONOTONIC, &t1);
    ::close(out);
    std::FILE* result = std::fopen(argv[1], "w");
    if (!result)
        return 2;
    const double seconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
    std::fprintf(result, "%d %.9f %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds, usage.ru_maxrss);
    return std::fclose(result) == 0 ? 0 : 2;
}
