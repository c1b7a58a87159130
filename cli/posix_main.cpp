#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "run_cli.h"
#include "standard_stream.h"

namespace {

// Writes all of `size` bytes to `fd`; 0, or the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A standard stream the program was started without is opened on /dev/null
// for reading only, so that no file the run opens takes its number (the log
// would go into it) and a write to it still fails, as on the closed stream.
void OpenMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number, which is fd: the smaller ones are open.
            ::open("/dev/null", O_RDONLY);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    OpenMissingStandardStreams();
    // A reader of standard output that went away makes a write fail, which is
    // reported, instead of ending the program part-way through a run, with
    // its temporary file left behind.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);

    unitbatch::cli::StandardStream out(
        [](const char* data, std::size_t size) { return WriteAll(STDOUT_FILENO, data, size); });
    unitbatch::cli::StandardStream err(
        [](const char* data, std::size_t size) { return WriteAll(STDERR_FILENO, data, size); });
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return unitbatch::cli::RunCli(arguments, out, err);
}
