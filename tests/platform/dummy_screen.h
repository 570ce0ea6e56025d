// SDL's dummy video driver taken for a screen, while the object lives: the backend reads the
// driver's name from the environment and, finding none there, starts SDL's video, which takes
// the driver from its hint. Windows are made on it; boxes are shown on it nowhere, with the
// desktop's display names put aside too. Where the video is up already (a test before on a real
// screen), it stays as it is.
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend.h"

class DummyScreen {
public:
    DummyScreen() : wasUp_(SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (wasUp_) return;
        for (auto& [name, value] : saved_) {
            if (const char* set = std::getenv(name)) value = set;
            unsetenv(name);
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        platform::SetHeadless(false);
    }
    ~DummyScreen() {
        if (wasUp_) return;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
        }
        platform::SetHeadless(false);
    }
    bool WasUp() const { return wasUp_; }
    DummyScreen(const DummyScreen&) = delete;
    DummyScreen& operator=(const DummyScreen&) = delete;

private:
    bool wasUp_;
    std::pair<const char*, std::optional<std::string>> saved_[3] = {
        {"SDL_VIDEODRIVER", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
};
