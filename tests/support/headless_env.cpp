// Every test program runs without a screen or a sound device unless its environment names a
// video driver (the screen tests are run that way under a virtual display), and with the calls
// the lower floors make upward handed over, as the program's entry hands them over. The quit
// signals start at their defaults, as the tests that catch them expect, however the program was
// started (nohup starts it with SIGHUP ignored, which the game would leave ignored).
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "bindings/handlers_install.h"

namespace {
struct HeadlessByDefault {
    HeadlessByDefault() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        InstallHandlers();
        for (const int quit : {SIGINT, SIGTERM, SIGHUP}) std::signal(quit, SIG_DFL);
    }
} headlessByDefault;
}  // namespace
