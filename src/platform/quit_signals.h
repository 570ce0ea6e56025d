// SIGINT, SIGTERM and SIGHUP (the terminal closing) end the game in order: a caught signal is
// taken where the window's events are read, with a screen and without one, and asks the main
// window to close. SIGPIPE is ignored: a write to an output whose reader has gone fails, and the
// game goes on. The game's lines on its standard error are written so that a quit signal breaks
// off a write whose reader holds it up (a log reader that has stalled, a pager left unread, a
// terminal stopped or full), and never into a file or connection the game opened for something
// else.
#pragma once
#include <string_view>

namespace platform {

// Catches SIGINT, SIGTERM and SIGHUP from now on, but for one ignored when this is called, which
// stays ignored (as nohup asks of SIGHUP), and ignores SIGPIPE; forgets any signal caught
// before. A call the signal interrupts goes on, so that a file written while the game ends is
// written whole. SIGTERM and SIGHUP stay caught: one that follows while the game ends (as a
// supervisor sends it to the game and then to its process group) changes nothing. SIGINT is
// caught once: a second Ctrl+C ends the process at once, should the game not end. A signal
// taken by another thread than the one that called this wakes that one too.
void CatchQuitSignals();
// True once for a caught signal not yet taken.
bool TakeQuitSignal();
// True once a signal has been caught since CatchQuitSignals (the game is ending), taken or not.
bool QuitSignalCaught();

// While one lives, a quit signal ends the process this one forks (SDL shows a box on the screen
// in a process of its own, and waits for it), and one forked after a quit signal ends at once.
class QuitEndsForkedProcess {
public:
    QuitEndsForkedProcess();
    ~QuitEndsForkedProcess();
    QuitEndsForkedProcess(const QuitEndsForkedProcess&) = delete;
    QuitEndsForkedProcess& operator=(const QuitEndsForkedProcess&) = delete;
};

// Opens each of the standard input, output and error that the process was started without (as
// `Duskhavn 2>&-` starts it) on /dev/null, so that no file or connection opened later takes its
// number and receives what the game writes there. Called before anything else is opened.
void OpenClosedStandardStreams();

// Writes the text on the standard error. While the standard error takes nothing the write waits
// for it, until a quit signal is caught: the rest is then given up, and once one has been caught
// only what the standard error takes at once is written, so that the game's end never waits for
// a reader.
void WriteStandardError(std::string_view text);

}  // namespace platform
