#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Handled{SIGTERM, SIGINT, SIGHUP};

// How long the loop has to end, and the program to be taken down, after the
// first signal: a loop that has not answered by then never will.
constexpr unsigned PatienceSeconds = 5;

void SetAction(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

// What a handler may reach: the writing end of the pair, and the first
// signal caught. A signal has no receiver but the process, so these are the
// process's globals.
volatile std::sig_atomic_t WriteEnd =
    -1; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
volatile std::sig_atomic_t FirstCaught =
    0; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The process dies of the first signal now, as a killed one does; the X
// server lets go of the grabs of a client that is gone.
void EndNow() {
    const int number = FirstCaught;
    SetAction(number, SIG_DFL);
    std::raise(number); // delivered as the handler returns, if it is this one's
}

void Handle(int number) {
    if (FirstCaught != 0) {
        EndNow(); // asked again: the loop has not answered the first
        return;
    }
    FirstCaught = number;
    alarm(PatienceSeconds);
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(WriteEnd, &byte, 1);
}

void Impatient(int /*number*/) {
    EndNow();
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair_.data()) != 0) {
        pair_ = {-1, -1};
        return; // the signals keep their own actions
    }
    WriteEnd = pair_[0];
    notifier_ = std::make_unique<QSocketNotifier>(pair_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { received(); });
    for (const int number : Handled) {
        SetAction(number, &Handle);
    }
    SetAction(SIGALRM, &Impatient);
}

TerminationSignals::~TerminationSignals() {
    if (pair_[0] < 0) {
        return;
    }
    alarm(0);
    for (const int number : Handled) {
        SetAction(number, SIG_DFL);
    }
    SetAction(SIGALRM, SIG_DFL);
    WriteEnd = -1;
    notifier_.reset();
    close(pair_[0]);
    close(pair_[1]);
}

void TerminationSignals::received() {
    unsigned char byte = 0;
    if (read(pair_[1], &byte, 1) != 1 || caught_ != 0) {
        return;
    }
    caught_ = byte;
    // Every loop ends, a message box's too; what the loop held is taken down
    // as the window's scope closes.
    QCoreApplication::exit(128 + caught_);
}

void TerminationSignals::endAsSignalled() const {
    if (caught_ == 0) {
        return;
    }
    SetAction(caught_, SIG_DFL);
    std::raise(caught_);
}
