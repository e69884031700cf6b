// SIGTERM ends the program through its event loop, and also where the loop
// is stuck (a handler spinning for ever): each case in a process of its own.
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

enum class Loop { Runs, Stuck };

// A child with an application and the signals' route that writes one byte
// once ready, then runs its loop or spins without it; it dies with the test.
class Child {
public:
    explicit Child(Loop loop) {
        std::array<int, 2> ready{};
        if (pipe(ready.data()) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            run(loop, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        ready_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~Child() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool ready() const { return ready_; }
    void signal(int number) const { kill(pid_, number); }
    // The signal the child died of within `limit`, 0 if it exited, -1 if it still runs.
    int endedBy(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

private:
    [[noreturn]] static void run(Loop loop, int ready) {
        int argc = 1;
        std::array<char, 6> name{"child"};
        std::array<char*, 2> argv{name.data(), nullptr};
        const QCoreApplication application(argc, argv.data());
        const TerminationSignals termination;
        [[maybe_unused]] const ssize_t written = write(ready, "r", 1);
        if (loop == Loop::Runs) {
            QCoreApplication::exec();
            termination.endAsSignalled();
            _exit(0); // not reached when a signal ended the loop
        }
        for (volatile bool spinning = true; spinning;) {
        }
        _exit(0);
    }

    pid_t pid_ = -1;
    bool ready_ = false;
    bool ended_ = false;
};

// Far beyond the five seconds of patience: a child still running by then never ends.
constexpr auto Limit = 20s;

TEST(TerminationSignalsTest, EachSignalEndsARunningLoopAndTheProcessDiesOfIt) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        Child child(Loop::Runs);
        ASSERT_TRUE(child.ready());
        child.signal(number);
        EXPECT_EQ(child.endedBy(Limit), number) << strsignal(number);
    }
}

TEST(TerminationSignalsTest, ASecondSignalEndsAProcessWhoseLoopIsStuck) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        Child child(Loop::Stuck);
        ASSERT_TRUE(child.ready());
        child.signal(number);
        // However long the first waits for the loop, the second is not kept waiting.
        std::this_thread::sleep_for(100ms);
        child.signal(SIGTERM);
        EXPECT_EQ(child.endedBy(Limit), number) << strsignal(number);
    }
}

TEST(TerminationSignalsTest, OneSignalEndsAProcessWhoseLoopIsStuckAfterItsPatience) {
    Child child(Loop::Stuck);
    ASSERT_TRUE(child.ready());
    child.signal(SIGTERM);
    EXPECT_EQ(child.endedBy(Limit), SIGTERM);
}

} // namespace
