#include "platform/quit_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <initializer_list>
#include <new>

namespace platform {
namespace {

// Read and written by the handler, on whichever thread it runs, and read by any thread.
static_assert(std::atomic<int>::is_always_lock_free);
// A caught signal not yet taken.
std::atomic<int> gQuitSignal{0};
// A signal has been caught since CatchQuitSignals: the game is ending.
std::atomic<int> gQuitCaught{0};
// The thread that caught the signals, which reads the window's events and writes the echoes.
pthread_t gMainThread;

// Shared with the processes this one forks, in a page they keep sharing.
struct ForkWatch {
    // The process in which a QuitEndsForkedProcess lives; 0 while none does.
    std::atomic<pid_t> watcher;
    // As gQuitCaught.
    std::atomic<int> quitCaught;
    // The process it forked; 0 before.
    std::atomic<pid_t> child;
};
static_assert(std::atomic<pid_t>::is_always_lock_free);
std::atomic<ForkWatch*> gForkWatch{nullptr};

// Run in each process forked. One that the watcher forked (not one its child forks in turn)
// makes itself known and then ends at once once a quit signal has come; the handler sets the
// flag and then ends the process it knows, so that one of the two always sees the other.
void OnForked() {
    ForkWatch* watch = gForkWatch.load();
    if (!watch || watch->watcher.load() != getppid()) return;
    watch->child.store(getpid());
    if (watch->quitCaught.load()) _exit(1);
}

// The watch, made once; null when no page could be had.
ForkWatch* SharedForkWatch() {
    static ForkWatch* const watch = [] {
        void* page = mmap(nullptr, sizeof(ForkWatch), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return static_cast<ForkWatch*>(nullptr);
        ForkWatch* made = new (page) ForkWatch{};
        gForkWatch.store(made);
        pthread_atfork(nullptr, nullptr, OnForked);
        return made;
    }();
    return watch;
}

void OnQuitSignal(int) {
    gQuitSignal.store(1);
    gQuitCaught.store(1);
    if (ForkWatch* watch = gForkWatch.load()) {
        watch->quitCaught.store(1);
        // Killed: it has this process's handlers, which would only take a quit signal.
        if (const pid_t child = watch->child.load(); child > 0) kill(child, SIGKILL);
    }
    // Taken by another thread (SDL's and the GL driver's hold the signals back, a library's
    // might not): the main thread, perhaps waiting for the standard error, is woken with
    // SIGTERM, whose handler stays where SIGINT's may be gone.
    if (!pthread_equal(pthread_self(), gMainThread)) pthread_kill(gMainThread, SIGTERM);
}

sigset_t QuitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

// The standard error as a line is written to it.
struct Output {
    enum class Kind {
        File,    // a file or device, written as it is
        Own,     // a pipe or terminal written through a description of the game's own, which
                 // never waits
        Shared,  // a pipe or terminal the game could not open for itself (another user's
                 // terminal, not the game's controlling one)
        Socket,
    };
    int fd = STDERR_FILENO;
    Kind kind = Kind::File;
};

// A description of the standard error's pipe or terminal of the game's own, whose writes never
// wait: the one it shares with the shell that started it stays as it is. -1 when none opens (a
// named pipe whose reader has gone, a terminal closed or another user's, a pseudo-terminal's
// master, which opened anew would be another terminal's).
int OpenOwnDescription(const struct stat& shared) {
    int number = 0;
    if (S_ISCHR(shared.st_mode) && ioctl(STDERR_FILENO, TIOCGPTN, &number) == 0) return -1;
    constexpr int Flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open("/proc/self/fd/2", Flags);
    // Another user's terminal (the game started by sudo -u) opens when it is the controlling one.
    if (fd < 0 && isatty(STDERR_FILENO)) {
        fd = open("/dev/tty", Flags);
        struct stat opened {};
        if (fd >= 0 && (fstat(fd, &opened) != 0 || opened.st_rdev != shared.st_rdev)) {
            close(fd);
            fd = -1;
        }
    }
    return fd;
}

// The standard error as it is now (a test may have put another output in its place).
Output OpenOutput() {
    Output output;
    struct stat shared {};
    if (fstat(STDERR_FILENO, &shared) != 0) return output;
    if (S_ISSOCK(shared.st_mode)) output.kind = Output::Kind::Socket;
    if (S_ISFIFO(shared.st_mode) || S_ISCHR(shared.st_mode)) {
        const int fd = OpenOwnDescription(shared);
        output.kind = fd >= 0 ? Output::Kind::Own : Output::Kind::Shared;
        if (fd >= 0) output.fd = fd;
    }
    return output;
}

// Writes some of the text on the output ready for it: what it takes at once, or all of it on a
// file. A pipe or terminal the game could not open for itself is written through the description
// it shares: a pipe ready for a write takes PIPE_BUF bytes whole; a terminal's write may wait,
// but with the quit signals open: a quit signal ends a write that has put out part of the text,
// and a second Ctrl+C still ends the process.
ssize_t WriteSome(const Output& output, std::string_view text, const sigset_t& open) {
    if (output.kind == Output::Kind::Socket) {
        return send(output.fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    if (output.kind != Output::Kind::Shared) return write(output.fd, text.data(), text.size());
    sigset_t held;
    pthread_sigmask(SIG_SETMASK, &open, &held);
    const ssize_t n = write(output.fd, text.data(), std::min<size_t>(text.size(), PIPE_BUF));
    pthread_sigmask(SIG_SETMASK, &held, nullptr);
    return n;
}

}  // namespace

void CatchQuitSignals() {
    gMainThread = pthread_self();
    gQuitSignal.store(0);
    gQuitCaught.store(0);
    if (ForkWatch* watch = SharedForkWatch()) watch->quitCaught.store(0);
    for (const int quit : {SIGTERM, SIGHUP, SIGINT}) {
        // One ignored at the start (SIGHUP under nohup, SIGINT for a job a shell starts in the
        // background) stays ignored.
        struct sigaction action {};
        sigaction(quit, nullptr, &action);
        if (action.sa_handler == SIG_IGN) continue;
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = quit == SIGINT ? SA_RESTART | SA_RESETHAND : SA_RESTART;
        sigaction(quit, &action, nullptr);
    }
    signal(SIGPIPE, SIG_IGN);
}

bool TakeQuitSignal() { return gQuitSignal.exchange(0) != 0; }

bool QuitSignalCaught() { return gQuitCaught.load() != 0; }

QuitEndsForkedProcess::QuitEndsForkedProcess() {
    if (ForkWatch* watch = SharedForkWatch()) {
        watch->child.store(0);
        watch->watcher.store(getpid());
    }
}

QuitEndsForkedProcess::~QuitEndsForkedProcess() {
    if (ForkWatch* watch = SharedForkWatch()) {
        watch->watcher.store(0);
        watch->child.store(0);
    }
}

void OpenClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest number free: the stream's own, as the ones below it are open.
        const int opened = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened > stream) {
            dup2(opened, stream);
            close(opened);
        }
    }
}

void WriteStandardError(std::string_view text) {
    const Output output = OpenOutput();
    // The wait for the standard error is the call a quit signal breaks off (a call it interrupts
    // elsewhere goes on; this wait never does). The signals are held back outside the wait, so
    // that one caught between looking at the flag and the wait still breaks it off.
    const sigset_t quit = QuitSignals();
    sigset_t open;
    pthread_sigmask(SIG_BLOCK, &quit, &open);
    while (!text.empty()) {
        pollfd ready{output.fd, POLLOUT, 0};
        const timespec now{};
        const int polled = ppoll(&ready, 1, gQuitCaught.load() ? &now : nullptr, &open);
        if (polled < 0 && errno == EINTR) continue;
        if (polled != 1) break;
        const ssize_t n = WriteSome(output, text, open);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && !gQuitCaught.load()) {
            // Ready, but without room for the next character (a line end that a terminal makes
            // two): a pause, the signals open, before the next look.
            const timespec pause{0, 10'000'000};
            ppoll(nullptr, 0, &pause, &open);
            continue;
        }
        if (n <= 0) break;
        text.remove_prefix(static_cast<size_t>(n));
    }
    pthread_sigmask(SIG_SETMASK, &open, nullptr);
    if (output.kind == Output::Kind::Own) close(output.fd);
}

}  // namespace platform
