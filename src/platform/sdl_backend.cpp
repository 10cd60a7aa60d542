// The SDL2 window: shows the text screen or the framebuffer scaled at 4:3
// and turns key events into BIOS key bytes.
#include <SDL.h>

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <iostream>
#include <vector>

#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"

namespace host {
namespace {

// Only drivers that put a window in front of someone count: SDL falls back
// on its "offscreen" and "dummy" drivers when no display is there, and a
// window nobody can see would wait for ever. They are used only when
// SDL_VIDEODRIVER names them on purpose.
bool InvisibleDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
                    std::strcmp(name, "evdev") == 0);
}

bool Named(const char* list, const char* name) {
    if (!list || !name) return false;
    std::string all = std::string(",") + list + ",", wanted = std::string(",") + name + ",";
    for (char& c : all) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return all.find(wanted) != std::string::npos;
}

bool Set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// The drivers to try when the user named none: every real one SDL has,
// Wayland only when a Wayland session could be there at all (it complains
// on standard error otherwise).
std::string RealDrivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || InvisibleDriver(name)) continue;
        if (std::strcmp(name, "wayland") == 0 && !Set("WAYLAND_DISPLAY") && !Set("XDG_RUNTIME_DIR")) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

std::string NoDisplayReason() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return "DISPLAY is not set";
    if (Set("DISPLAY")) return std::string("cannot open display ") + std::getenv("DISPLAY");
    return std::string("cannot open display ") + std::getenv("WAYLAND_DISPLAY");
}

constexpr const char* BaseTitle = "vespra";
constexpr std::uint64_t TitleNoticeMs = 4000;  // how long the title tells the result of PrtSc
constexpr std::uint32_t CursorBlinkMs = 500;   // the text cursor is on as long as it is off

class SdlBackend final : public Backend {
public:
    bool Open(std::string& why) override {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        bool named = asked && *asked;
        if (!named) {
            std::string list = RealDrivers();
            if (list.empty()) {
                why = NoDisplayReason();
                return false;
            }
            SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            why = named ? std::string("SDL_VIDEODRIVER=") + asked + ": " + SDL_GetError() : NoDisplayReason();
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (InvisibleDriver(driver) && !(named && Named(asked, driver))) {
            SDL_Quit();
            why = NoDisplayReason();
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        window_ = SDL_CreateWindow(BaseTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 720,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            why = std::string("no window: ") + SDL_GetError();
            SDL_Quit();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 240);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            why = std::string("no renderer: ") + SDL_GetError();
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_Quit();
            return false;
        }
        // Every screen fills a 4:3 picture, as on the monitor of its day.
        SDL_RenderSetLogicalSize(renderer_, 640, 480);
        SDL_StartTextInput();
        return true;
    }

    void Present() override {
        if (!renderer_) return;
        ExpireTitle();
        const kit::Framebuffer& fb = kit::Screen();
        bool text = TextScreenShown();
        if (text) {
            const TextScreen& t = CurrentTextScreen();
            bool cursorOn = (SDL_GetTicks() / CursorBlinkMs) % 2 == 0;
            if (!dirty_ && shownText_ && t.version == shownVersion_ && cursorOn == shownCursor_) return;
            shownVersion_ = t.version;
            shownCursor_ = cursorOn;
            Upload(TextPixelWidth, TextPixelHeight, RenderTextScreen(cursorOn));
        } else {
            // Every change of the framebuffer bumps its version; a redraw that
            // left the same pixels (the clock drawn again at the same second)
            // is not shown again.
            if (!dirty_ && !shownText_ && fb.version == shownVersion_) return;
            shownVersion_ = fb.version;
            if (!dirty_ && !shownText_ && fb.pixels == shownPixels_ && fb.colours == shownColours_) return;
            shownPixels_ = fb.pixels;
            shownColours_ = fb.colours;
            std::array<std::uint32_t, 256> palette{};
            for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = kit::PaletteRGB(fb.colours, i);
            rgb_.resize(fb.pixels.size());
            for (std::size_t i = 0; i < fb.pixels.size(); ++i) rgb_[i] = palette[fb.pixels[i]];
            Upload(fb.width, fb.height, rgb_);
        }
        dirty_ = false;
        shownText_ = text;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void Pump(int timeoutMs) override {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeoutMs)) {
            ExpireTitle();
            return;
        }
        do Handle(e);
        while (SDL_PollEvent(&e));
        ExpireTitle();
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

    // PrtSc: the screen the window shows, into the first free name
    // vespra-NNN.png of the working directory; the title and standard error
    // tell how it went.
    void Screenshot() {
        std::string name, error;
        std::string notice;
        if (SaveNumberedScreenshot(".", name, error)) notice = "saved " + name;
        else if (name.empty()) notice = "PrtSc failed: " + error;
        else notice = "PrtSc failed: " + name + ": " + error;
        std::cerr << "vespra: " << notice << "\n";
        SDL_SetWindowTitle(window_, (std::string(BaseTitle) + " - " + notice).c_str());
        titleUntil_ = SDL_GetTicks64() + TitleNoticeMs;
    }

    void ExpireTitle() {
        if (titleUntil_ != 0 && SDL_GetTicks64() >= titleUntil_) {
            titleUntil_ = 0;
            SDL_SetWindowTitle(window_, BaseTitle);
        }
    }

    void Upload(int width, int height, const std::vector<std::uint32_t>& rgb) {
        if (width <= 0 || height <= 0) return;
        if (!texture_ || texW_ != width || texH_ != height) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                         height);
            texW_ = width;
            texH_ = height;
        }
        if (!texture_) return;
        argb_.resize(rgb.size());
        for (std::size_t i = 0; i < rgb.size(); ++i) argb_[i] = 0xFF000000u | rgb[i];
        SDL_UpdateTexture(texture_, nullptr, argb_.data(), width * 4);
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
            // Printable ASCII and Latin-1 type as their one byte, as in a key
            // script; anything else has no key on the program's keyboard.
            const auto* t = reinterpret_cast<const unsigned char*>(e.text.text);
            for (std::size_t i = 0; t[i] != 0;) {
                unsigned code = t[i];
                std::size_t length = 1;
                if ((t[i] == 0xC2 || t[i] == 0xC3) && (t[i + 1] & 0xC0u) == 0x80u) {
                    code = ((t[i] & 0x1Fu) << 6) | (t[i + 1] & 0x3Fu);
                    length = 2;
                } else if (t[i] >= 0x80) {
                    while (t[i + length] != 0 && (t[i + length] & 0xC0u) == 0x80u) ++length;
                    code = 0;
                }
                if ((code >= 32 && code < 127) || (code >= 160 && code <= 255)) Push(static_cast<char>(code));
                i += length;
            }
            break;
        }
        default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    std::vector<std::uint32_t> rgb_, argb_;
    std::vector<std::uint8_t> shownPixels_;  // the framebuffer as last shown
    int shownColours_ = 0;
    std::uint64_t shownVersion_ = 0;
    bool shownText_ = false;
    bool shownCursor_ = false;
    bool dirty_ = true;
    std::uint64_t titleUntil_ = 0;
    bool suppressText_ = false;
};

}  // namespace

Backend* MakeSdlBackend() {
    static SdlBackend backend;
    return &backend;
}

}  // namespace host
