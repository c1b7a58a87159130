#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "run_program.h"

namespace unitbatch::testing {

namespace {

// In the child, between fork and exec: only calls that are safe there.
// A closed stream is closed afterwards (Disconnect), so that no file opened
// for another takes its number meanwhile.
bool Connect(const Destination& destination, int fd) {
    if (destination.kind == Destination::Kind::Closed) return true;
    if (destination.kind == Destination::Kind::ClosedPipe) {
        int ends[2];
        if (::pipe(ends) != 0) return false;
        ::close(ends[0]);
        return ::dup2(ends[1], fd) >= 0;
    }
    const int file = ::open(destination.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return file >= 0 && ::dup2(file, fd) >= 0;
}

bool Disconnect(const Destination& destination, int fd) {
    return destination.kind != Destination::Kind::Closed || ::close(fd) == 0;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const Destination& out,
               const Destination& err) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || !Connect(out, 1) || !Connect(err, 2) ||
            !Disconnect(out, 1) || !Disconnect(err, 2) || ::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace unitbatch::testing
