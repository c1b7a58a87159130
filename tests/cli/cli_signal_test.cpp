// The companion ended by a signal part-way through a run. Its input is a
// named pipe that the test fills, so the run is certainly part-way when the
// signal comes: the temporary output exists and the input is not complete.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Clock = std::chrono::steady_clock;

constexpr const char* kInputName = "export_descr_unit.txt";
constexpr const char* kOutputName = "_new_export_descr_unit.txt";
constexpr const char* kEarlierOutput = "an earlier run's output\r\n";
// Every wait of the test ends by then, so that a fault fails it, not hangs it.
constexpr auto kPatience = std::chrono::seconds(30);

std::string Units(int from, int to) {
    std::string units;
    for (int i = from; i < to; ++i) {
        const std::string n = std::to_string(i);
        units += "type             unit " + n + "\r\ncategory         infantry\r\n";
        units += "stat_mental      5, normal\r\nownership        egypt\r\n\r\n";
    }
    return units;
}

// Polls `done` every few milliseconds until it holds or `deadline` passes.
bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& done) {
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Writes `bytes` to the non-blocking pipe `fd` as the reader takes them. False
// when the reader went away (EPIPE) or the deadline passed.
bool WriteAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, RemainingMs(deadline)) <= 0) return false;
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

struct SignalCase {
    const char* name;
    int signal;
    bool caught;  // false for SIGKILL, which nothing can catch
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class CliSignalTest : public ::testing::TestWithParam<SignalCase> {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(data_);
        ASSERT_EQ(::mkfifo(input_.c_str(), 0600), 0);
        WriteFile(output_, kEarlierOutput);
        // A write to a pipe whose reader ended must fail, not end the test.
        savedSigpipe_ = std::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fifo_ >= 0) ::close(fifo_);
        std::signal(SIGPIPE, savedSigpipe_);
    }

    // Starts the companion on the input, with the signals' default actions
    // whatever the test runner was started with. Its standard output goes to
    // `outFd` when given, else to a file.
    void Start(int outFd = -1) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        const std::string out = dir_.File("out.txt"), err = dir_.File("err.txt");
        if (outFd >= 0) {
            posix_spawn_file_actions_adddup2(&files, outFd, 1);
        } else {
            posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
        }
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, stopSignals;
        sigemptyset(&none);
        sigemptyset(&stopSignals);
        for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, s);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &stopSignals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::vector<std::string> command = {UNITBATCH_CLI_COMMAND, input_};
        std::vector<char*> argv;
        for (std::string& argument : command) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int failed = ::posix_spawn(&pid_, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(failed, 0);
    }

    // Opens the pipe for writing once the companion opened it for reading.
    void OpenPipe(Clock::time_point deadline) {
        ASSERT_TRUE(WaitUntil(deadline, [&] {
            fifo_ = ::open(input_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return fifo_ >= 0;
        })) << "the companion never opened its input";
    }

    // Names in the input's folder that look like the temporary output.
    std::set<std::string> Temporaries() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(std::string(".") + kOutputName) && name.ends_with(".tmp")) {
                found.insert(name);
            }
        }
        return found;
    }

    int WaitForExit(Clock::time_point deadline) {
        int status = 0;
        const bool ended =
            WaitUntil(deadline, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) return -1;
        pid_ = -1;
        return status;
    }

    TempDir dir_;
    std::filesystem::path data_ = dir_.path() / "data";
    std::string input_ = (data_ / kInputName).string();
    std::string output_ = (data_ / kOutputName).string();
    pid_t pid_ = -1;
    int fifo_ = -1;
    void (*savedSigpipe_)(int) = SIG_DFL;
};

TEST_P(CliSignalTest, KilledPartWayKeepsEarlierOutputAndEndsBySignal) {
    const SignalCase& c = GetParam();
    const Clock::time_point deadline = Clock::now() + kPatience;
    Start();
    OpenPipe(deadline);
    // Far more than a pipe holds: when this is written, the run has read
    // part of it, and the temporary output exists.
    ASSERT_TRUE(WriteAll(fifo_, Units(0, 3000), deadline));
    ASSERT_TRUE(WaitUntil(deadline, [&] { return !Temporaries().empty(); }));

    ASSERT_EQ(::kill(pid_, c.signal), 0);
    // A run waiting for input stops at the next line it gets; then the pipe
    // ends. Once the companion is gone, writes fail, which is expected.
    WriteAll(fifo_, Units(3000, 3100), deadline);
    ::close(fifo_);
    fifo_ = -1;

    const int status = WaitForExit(deadline);
    ASSERT_NE(status, -1) << "the companion did not end";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(ReadFile(output_), kEarlierOutput);
    std::set<std::string> expected = {kInputName, kOutputName};
    if (!c.caught) {
        // Nothing could remove the temporary file; it is left as it was.
        const std::set<std::string> stale = Temporaries();
        EXPECT_EQ(stale.size(), 1u);
        expected.insert(stale.begin(), stale.end());
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, CliSignalTest,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM, true},
                                           SignalCase{"Interrupt", SIGINT, true},
                                           SignalCase{"HangUp", SIGHUP, true},
                                           SignalCase{"Kill", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal that comes after the run's last check, when the output is already
// in place: the run is complete and stays so. The companion prints its whole
// log and then ends by the signal, so that a shell or a script that asked it
// to stop still sees it stopped. Its standard output is a pipe that the test
// reads only after the signal; the companion holds the log until the run is
// over, so it is then waiting to write it.
using CliLateSignalTest = CliSignalTest;

TEST_P(CliLateSignalTest, CompletedRunPrintsItsLogThenEndsBySignal) {
    const SignalCase& c = GetParam();
    const Clock::time_point deadline = Clock::now() + kPatience;
    std::filesystem::remove(input_);
    constexpr int kUnits = 1000;  // a log of some 60 KiB: far more than the pipe holds
    const std::string units = Units(0, kUnits);
    WriteFile(input_, units);
    std::string expected = units;
    for (std::size_t at = 0;
         (at = expected.find("stat_mental      5,", at)) != std::string::npos;) {
        expected.replace(at, 19, "stat_mental  10,");
    }

    int log[2];
    ASSERT_EQ(::pipe2(log, O_CLOEXEC), 0);
    fifo_ = log[0];  // closed by the fixture
    ::fcntl(log[0], F_SETPIPE_SZ, 4096);
    Start(log[1]);
    ::close(log[1]);
    ASSERT_TRUE(WaitUntil(deadline, [&] {
        std::error_code gone;
        return std::filesystem::file_size(output_, gone) == expected.size() &&
               Temporaries().empty();
    })) << "the run did not put its output in place";
    EXPECT_EQ(ReadFile(output_), expected);
    ASSERT_EQ(::waitpid(pid_, nullptr, WNOHANG), 0)
        << "the companion ended before printing its log";

    ASSERT_EQ(::kill(pid_, c.signal), 0);
    std::string printed;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fifo_, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR) break;
        if (n > 0) printed.append(buffer, static_cast<std::size_t>(n));
    }
    const int status = WaitForExit(deadline);
    ASSERT_NE(status, -1) << "the companion did not end";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(ReadFile(output_), expected);
    EXPECT_TRUE(printed.starts_with("Файл создан :" + output_ + "\n"));
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), kUnits + 1);
    EXPECT_TRUE(printed.ends_with("type             unit 999:      боевой дух установлен:= 10\n"));
    EXPECT_EQ(ReadFile(dir_.File("err.txt")), "");  // not "Run stopped": it was not
}

INSTANTIATE_TEST_SUITE_P(Signals, CliLateSignalTest,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM, true},
                                           SignalCase{"Interrupt", SIGINT, true},
                                           SignalCase{"HangUp", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
