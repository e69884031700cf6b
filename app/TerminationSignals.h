// SIGTERM, SIGINT and SIGHUP as events of the event loop. A signal handler
// may only write to a pipe, so it writes the signal's number into a socket
// pair whose other end a notifier reads: the loop then ends, the window and
// a pick under way (its grab of the desktop's pointer and keyboard, its
// loupe) are taken down in order, and the program dies of the signal as a
// killed one does. A loop that is stuck never reads the pair: a second signal,
// or five seconds after the first, ends the process at once with the first
// signal's own action.
#pragma once

#include <QObject>
#include <array>
#include <memory>

class QSocketNotifier;

class TerminationSignals : public QObject {
public:
    // Made after the application, before the window.
    TerminationSignals();
    // The signals' own actions come back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Once everything is taken down: raises the signal that ended the loop
    // again with its own action, which ends the process; returns if none did.
    void endAsSignalled() const;

private:
    void received();

    std::array<int, 2> pair_{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    int caught_ = 0;
};
