// The SDL2 window: shows the framebuffer scaled at 4:3 and turns key events
// into BIOS key bytes.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"

namespace host {
namespace {

class SdlBackend final : public Backend {
public:
    bool Open() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        window_ = SDL_CreateWindow("vespra", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 720,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            SDL_Quit();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_Quit();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, 640, 480);
        SDL_StartTextInput();
        return true;
    }

    void Present() override {
        const kit::Framebuffer& fb = kit::Screen();
        bool graphics = kit::GraphicsOn();
        // Every change of the framebuffer bumps its version.
        if (!dirty_ && graphics == shownGraphics_ && fb.version == shownVersion_) return;
        dirty_ = false;
        shownGraphics_ = graphics;
        shownVersion_ = fb.version;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (graphics && fb.width > 0 && fb.height > 0) {
            if (!texture_ || texW_ != fb.width || texH_ != fb.height) {
                if (texture_) SDL_DestroyTexture(texture_);
                texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             fb.width, fb.height);
                texW_ = fb.width;
                texH_ = fb.height;
            }
            std::vector<std::uint32_t> argb(fb.pixels.size());
            for (std::size_t i = 0; i < fb.pixels.size(); ++i)
                argb[i] = 0xFF000000u | kit::PaletteRGB(fb.colours, fb.pixels[i]);
            SDL_UpdateTexture(texture_, nullptr, argb.data(), fb.width * 4);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }

    void Pump(int timeoutMs) override {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeoutMs)) return;
        do Handle(e);
        while (SDL_PollEvent(&e));
    }

    void Close() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }

private:
    void Push(char c) { State().waiting.push_back(c); }
    void PushScan(int scan) {
        Push(0);
        Push(static_cast<char>(scan));
    }

    static int KeypadScan(SDL_Keycode k) {
        switch (k) {
        case SDLK_KP_7: return 71;
        case SDLK_KP_8: return 72;
        case SDLK_KP_9: return 73;
        case SDLK_KP_4: return 75;
        case SDLK_KP_5: return 76;
        case SDLK_KP_6: return 77;
        case SDLK_KP_1: return 79;
        case SDLK_KP_2: return 80;
        case SDLK_KP_3: return 81;
        case SDLK_KP_0: return 82;
        case SDLK_KP_PERIOD: return 83;
        default: return 0;
        }
    }

    static int ExtendedScan(SDL_Keycode k) {
        if (k >= SDLK_F1 && k <= SDLK_F10) return 59 + static_cast<int>(k - SDLK_F1);
        switch (k) {
        case SDLK_UP: return 72;
        case SDLK_DOWN: return 80;
        case SDLK_LEFT: return 75;
        case SDLK_RIGHT: return 77;
        case SDLK_HOME: return 71;
        case SDLK_END: return 79;
        case SDLK_PAGEUP: return 73;
        case SDLK_PAGEDOWN: return 81;
        case SDLK_INSERT: return 82;
        case SDLK_DELETE: return 83;
        default: return 0;
        }
    }

    void Screenshot() {
        char name[32];
        for (int tries = 0; tries < 1000; ++tries) {
            std::snprintf(name, sizeof name, "vespra-%03d.png", ++State().screenshotCounter);
            if (std::FILE* f = std::fopen(name, "rb")) {
                std::fclose(f);
                continue;
            }
            break;
        }
        std::string error;
        if (WritePng(name, error)) std::cerr << "vespra: screenshot written to " << name << "\n";
        else std::cerr << "vespra: screenshot " << name << " failed: " << error << "\n";
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: End(0, EndKind::Quit);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                dirty_ = true;
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            suppressText_ = false;
            if (k == SDLK_PRINTSCREEN) {
                Screenshot();
            } else if (int scan = KeypadScan(k)) {
                PushScan(scan);
                suppressText_ = true;
            } else if (int ext = ExtendedScan(k)) {
                PushScan(ext);
            } else if (k == SDLK_BACKSPACE) {
                Push(8);
            } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                Push(13);
                suppressText_ = true;
            } else if (k == SDLK_ESCAPE) {
                Push(27);
            } else if (k == SDLK_TAB) {
                Push(9);
                suppressText_ = true;
            }
            break;
        }
        case SDL_TEXTINPUT: {
            if (suppressText_) {
                suppressText_ = false;
                break;
            }
            const char* t = e.text.text;
            if (std::strlen(t) == 1 && static_cast<unsigned char>(t[0]) >= 32 && static_cast<unsigned char>(t[0]) < 127)
                Push(t[0]);
            break;
        }
        default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    std::uint64_t shownVersion_ = 0;
    bool shownGraphics_ = false;
    bool dirty_ = true;
    bool suppressText_ = false;
};

}  // namespace

Backend* MakeSdlBackend() {
    static SdlBackend backend;
    return &backend;
}

}  // namespace host
