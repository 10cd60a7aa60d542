// The SDL2 window: shows the text screen or the framebuffer scaled at 4:3,
// or the program's own picture at the window's size, and turns key events
// into BIOS key bytes.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"

namespace host {

// The window's icon, drawn at build time (tools/icon), as RGBA rows.
extern const int IconSide;
extern const unsigned char IconRgba[];

namespace {

// SDL is opened only when a window is: a headless run never loads it, nor
// the window-system libraries it brings in. SDL's headers give the types;
// each function used is a pointer of the same name, looked up in the library
// when the window opens. The pointers hide SDL's own declarations, so every
// call below goes through them (and a function missing from the list fails
// the link, for the program is not linked with SDL).
// clang-format off
#define VESPRA_SDL_FUNCTIONS(X) \
    X(SDL_Init) \
    X(SDL_Quit) \
    X(SDL_GetError) \
    X(SDL_SetHint) \
    X(SDL_GetNumVideoDrivers) \
    X(SDL_GetVideoDriver) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyWindow) \
    X(SDL_SetWindowMinimumSize) \
    X(SDL_SetWindowTitle) \
    X(SDL_SetWindowIcon) \
    X(SDL_GetWindowSurface) \
    X(SDL_GetWindowSize) \
    X(SDL_UpdateWindowSurfaceRects) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_FreeSurface) \
    X(SDL_ConvertPixels) \
    X(SDL_StartTextInput) \
    X(SDL_EventState) \
    X(SDL_WaitEventTimeout) \
    X(SDL_PollEvent) \
    X(SDL_GetTicks64) \
    X(SDL_GetWindowWMInfo)
// clang-format on

#define VESPRA_SDL_POINTER(name) decltype(&::name) name = nullptr;
VESPRA_SDL_FUNCTIONS(VESPRA_SDL_POINTER)
#undef VESPRA_SDL_POINTER

constexpr const char* SdlLibrary = "libSDL2-2.0.so.0";

// Opens SDL once; false, and why, when the library or a function is missing.
bool LoadSdl(std::string& why) {
    static void* library = nullptr;
    if (library) return true;
    void* opened = dlopen(SdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!opened) {
        const char* error = dlerror();
        why = std::string("SDL could not be loaded: ") + (error ? error : SdlLibrary);
        return false;
    }
    bool complete = true;
    auto find = [&](auto& pointer, const char* name) {
        void* address = dlsym(opened, name);
        if (!address) {
            why = std::string(SdlLibrary) + " has no " + name;
            complete = false;
        }
        static_assert(sizeof pointer == sizeof address);
        std::memcpy(&pointer, &address, sizeof pointer);
    };
#define VESPRA_SDL_FIND(name) find(name, #name);
    VESPRA_SDL_FUNCTIONS(VESPRA_SDL_FIND)
#undef VESPRA_SDL_FIND
    if (!complete) {
        dlclose(opened);
        return false;
    }
    library = opened;  // kept to the end: SDL's own threads and handlers may still refer to it
    return true;
}

// X protocol errors. The X library's own handler ends the process on any
// error, also on one about a window that is not ours: SDL wakes its event
// wait by sending an event to its window from a second connection, and the
// server may take the window's destruction at the end of a run before that
// event, whose error then arrives while SDL closes its connections. Our
// handler reports such an error and lets the run go on; any other error
// goes to the handler that was there before (the X library's: it ends the
// process). It is installed before SDL opens the display, so that SDL's own
// handler passes errors on to it and SDL puts it back when it closes.
using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction PreviousXErrorHandler = nullptr;
unsigned long OwnXWindow = 0;  // the program's window while it is open, else 0

std::string XRequestName(int request) {
    if (request == X_SendEvent) return "X_SendEvent";
    return "request " + std::to_string(request);
}

extern "C" int OnXError(Display* display, XErrorEvent* e) {
    if (XErrorEndsRun(e->error_code, e->resourceid, OwnXWindow))
        return PreviousXErrorHandler ? PreviousXErrorHandler(display, e) : 0;
    char window[32];
    std::snprintf(window, sizeof window, "0x%lx", e->resourceid);
    std::cerr << "vespra: the display reports BadWindow for " << XRequestName(e->request_code) << " on window "
              << window << ", which is not the program's: ignored\n";
    return 0;
}

// The X library is opened here only to set the handler; SDL opens the same
// library by the same name, so the handler is the one its connections use.
void InstallXErrorHandler() {
    static bool installed = false;
    if (installed || !std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return;  // SDL will find no X either
    void* address = dlsym(x11, "XSetErrorHandler");
    if (!address) return;
    XErrorHandlerFunction (*set)(XErrorHandlerFunction) = nullptr;
    static_assert(sizeof set == sizeof address);
    std::memcpy(&set, &address, sizeof set);
    PreviousXErrorHandler = set(&OnXError);
    installed = true;  // the library stays open: the handler lives in it
}

// Only drivers that put a window in front of someone count: SDL falls back
// on its "offscreen" and "dummy" drivers when no display is there, and a
// window nobody can see would wait for ever. They are used only when
// SDL_VIDEODRIVER names them on purpose.
bool InvisibleDriver(const char* name) {
    return name &&
           (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "evdev") == 0);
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

// The whole-window picture's own memory shared with the X server, kept from
// one size of the window to the next. SDL's window surface is made anew at
// every change of size, and a new surface of 3840 x 2160 is 33 MB of fresh
// shared memory that the kernel must give and the server must first read:
// some 40 ms, where painting and sending a surface already there takes 5.
// This segment only grows, when the window grows beyond it; a smaller size
// uses its first rows. Under X with the shared-memory extension only; false
// from Open (and SDL's surface is used) anywhere else, or when the server
// refuses the segment (a server on another machine).
class SharedPicture {
public:
    bool Open(Display* display, ::Window window) {
        Close();
        if (!Load()) return false;
        XWindowAttributes attributes{};
        if (!XShmQueryExtension_(display) || !XGetWindowAttributes_(display, window, &attributes)) return false;
        const Visual* v = attributes.visual;
        // 0x00RRGGBB words as this machine keeps them: the picture's own pixels.
        if (!v || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF ||
            (attributes.depth != 24 && attributes.depth != 32))
            return false;
        display_ = display;
        window_ = window;
        visual_ = attributes.visual;
        depth_ = attributes.depth;
        gc_ = XCreateGC_(display_, window_, 0, nullptr);
        return gc_ != nullptr;
    }

    // Pixels for a picture of that size, nothing when none can be had.
    canvas::Target Ready(int width, int height) {
        if (!gc_) return {};
        if (!image_ || width != image_->width || height != image_->height) {
            if (image_) XFree_(image_);
            image_ = nullptr;
            const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
            if (bytes > capacity_ && !Grow(bytes)) {
                Close();  // SDL's surface from now on
                return {};
            }
            image_ = XShmCreateImage_(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, segment_.shmaddr,
                                      &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
            const int order = [] {
                const std::uint32_t one = 1;
                unsigned char first = 0;
                std::memcpy(&first, &one, 1);
                return first == 1 ? LSBFirst : MSBFirst;
            }();
            if (!image_ || image_->bits_per_pixel != 32 || image_->byte_order != order ||
                static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height) > capacity_ ||
                image_->bytes_per_line % 4 != 0) {
                Close();
                return {};
            }
        }
        return {width, height, reinterpret_cast<canvas::Rgb*>(segment_.shmaddr), image_->bytes_per_line / 4};
    }

    // Sends the picture last made Ready and waits until the server has
    // taken it, so that it may be painted again.
    void Send() {
        if (!image_) return;
        XShmPutImage_(display_, window_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(image_->width),
                      static_cast<unsigned>(image_->height), False);
        XSync_(display_, False);
    }

    bool Usable() const { return gc_ != nullptr; }

    // The memory given back while the picture is not shown; Ready asks again.
    void Drop() {
        if (image_) XFree_(image_);
        image_ = nullptr;
        Release();
    }

    void Close() {
        Drop();
        if (gc_) XFreeGC_(display_, gc_);
        gc_ = nullptr;
    }

private:
    // The segment for `bytes` at least, attached by the server and mapped in
    // at once; false when it could not be made or the server refused it.
    bool Grow(std::size_t bytes) {
        Release();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* at = shmat(id, nullptr, 0);
        shmctl(id, IPC_RMID, nullptr);  // gone once both sides let go of it
        if (at == reinterpret_cast<void*>(-1)) return false;
        segment_.shmid = id;
        segment_.shmaddr = static_cast<char*>(at);
        segment_.readOnly = False;
        Refused() = false;
        XErrorHandlerFunction before = XSetErrorHandler_(&OnAttachError);
        const bool asked = XShmAttach_(display_, &segment_) != 0;
        XSync_(display_, False);
        XSetErrorHandler_(before);
        if (!asked || Refused()) {
            shmdt(segment_.shmaddr);
            segment_ = XShmSegmentInfo{};
            return false;
        }
        attached_ = true;
        capacity_ = bytes;
        madvise(segment_.shmaddr, bytes, MADV_POPULATE_WRITE);  // one call, not a trap a page
        return true;
    }

    void Release() {
        if (attached_) {
            XShmDetach_(display_, &segment_);
            XSync_(display_, False);
            attached_ = false;
        }
        if (segment_.shmaddr) shmdt(segment_.shmaddr);
        segment_ = XShmSegmentInfo{};
        capacity_ = 0;
    }

    static bool& Refused() {
        static bool refused = false;
        return refused;
    }
    static int OnAttachError(Display*, XErrorEvent*) {
        Refused() = true;
        return 0;
    }

    // The X calls, looked up in the libraries SDL opened (the program is not
    // linked with them).
    bool Load() {
        if (loaded_) return true;
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xext) return false;
        bool all = true;
        auto find = [&](void* library, auto& pointer, const char* name) {
            void* address = dlsym(library, name);
            all = all && address;
            static_assert(sizeof pointer == sizeof address);
            std::memcpy(&pointer, &address, sizeof pointer);
        };
        find(x11, XGetWindowAttributes_, "XGetWindowAttributes");
        find(x11, XCreateGC_, "XCreateGC");
        find(x11, XFreeGC_, "XFreeGC");
        find(x11, XSync_, "XSync");
        find(x11, XFree_, "XFree");
        find(x11, XSetErrorHandler_, "XSetErrorHandler");
        find(xext, XShmQueryExtension_, "XShmQueryExtension");
        find(xext, XShmCreateImage_, "XShmCreateImage");
        find(xext, XShmAttach_, "XShmAttach");
        find(xext, XShmDetach_, "XShmDetach");
        find(xext, XShmPutImage_, "XShmPutImage");
        loaded_ = all;  // the libraries stay open: SDL keeps them to the end as well
        return all;
    }

    decltype(&::XGetWindowAttributes) XGetWindowAttributes_ = nullptr;
    decltype(&::XCreateGC) XCreateGC_ = nullptr;
    decltype(&::XFreeGC) XFreeGC_ = nullptr;
    decltype(&::XSync) XSync_ = nullptr;
    decltype(&::XFree) XFree_ = nullptr;
    decltype(&::XSetErrorHandler) XSetErrorHandler_ = nullptr;
    decltype(&::XShmQueryExtension) XShmQueryExtension_ = nullptr;
    decltype(&::XShmCreateImage) XShmCreateImage_ = nullptr;
    decltype(&::XShmAttach) XShmAttach_ = nullptr;
    decltype(&::XShmDetach) XShmDetach_ = nullptr;
    decltype(&::XShmPutImage) XShmPutImage_ = nullptr;
    bool loaded_ = false;

    Display* display_ = nullptr;
    ::Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    XShmSegmentInfo segment_{};
    bool attached_ = false;
    std::size_t capacity_ = 0;  // bytes of the segment
    XImage* image_ = nullptr;   // the header of the picture's present size
};

constexpr const char* BaseTitle = "vespra";
constexpr std::uint64_t TitleNoticeMs = 4000;  // how long the title tells the result of PrtSc

// The text cursor is on for half a second and off for the next, counted
// from the start like the polls' wake-ups, so each change is shown on time.
bool TextCursorOn() { return static_cast<long>(std::floor((MonotonicSeconds() - Clock().realStart) * 2)) % 2 == 0; }

class SdlBackend final : public Backend {
public:
    bool Open(std::string& why) override {
        if (!LoadSdl(why)) return false;
        // The program's own handlers answer SIGINT and SIGTERM; SDL keeps off them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        InstallXErrorHandler();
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
        // Under X the window's own framebuffer (shared memory), without a GL
        // context: the picture is scaled here, and no GL driver with its
        // threads and shader cache is loaded for a 640 x 350 screen. Drivers
        // without a framebuffer of their own (Wayland) keep SDL's way.
        if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const WindowState& state = Window();
        const int width = state.firstWidth > 0 ? state.firstWidth : 960;
        const int height = state.firstHeight > 0 ? state.firstHeight : 720;
        window_ = SDL_CreateWindow(BaseTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            why = std::string("no window: ") + SDL_GetError();
            SDL_Quit();
            return false;
        }
        if (!SDL_GetWindowSurface(window_)) {
            why = std::string("no window surface: ") + SDL_GetError();
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_Quit();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, std::min(width, 320), std::min(height, 240));
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<unsigned char*>(IconRgba), IconSide, IconSide, 32, IconSide * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        // Only keys and the window's own events matter; the mouse wakes nobody.
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP})
            SDL_EventState(type, SDL_IGNORE);
        SDL_StartTextInput();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            OwnXWindow = info.info.x11.window;
            xDisplay_ = info.info.x11.display;
        }
        return true;
    }

    void Present() override {
        if (!window_) return;
        ExpireTitle();
        if (PresentPicture()) return;
        const kit::Framebuffer& fb = kit::Screen();
        bool text = TextScreenShown();
        if (text) {
            // Only what changed is drawn again and sent: the text rows whose
            // cells changed, and for a blink or a move of the cursor the two
            // pixel rows of its underline, in the cells it left and entered.
            const TextScreen& t = CurrentTextScreen();
            const int cursor = TextCursorOn() ? TextCursorCell() : -1;
            const bool whole = dirty_ || !shownText_;
            if (!whole && t.version == shownTextVersion_ && cursor == shownCursorCell_) return;
            shownTextVersion_ = t.version;
            Rows band{TextPixelHeight, -1};
            auto take = [&band](int first, int last) {
                band.first = std::min(band.first, first);
                band.last = std::max(band.last, last);
            };
            std::array<bool, TextRows> drawn{};
            for (int r = 0; r < TextRows; ++r) {
                const auto from = t.cells.begin() + r * TextColumns;
                if (!whole && std::equal(from, from + TextColumns, shownCells_.begin() + r * TextColumns)) continue;
                RenderTextRows(rgb_, r, r);
                drawn[static_cast<std::size_t>(r)] = true;
                take(r * TextCellHeight, (r + 1) * TextCellHeight - 1);
            }
            if (cursor != shownCursorCell_)
                for (int cell : {shownCursorCell_, cursor}) {
                    if (cell < 0) continue;
                    const int r = cell / TextColumns;
                    if (!drawn[static_cast<std::size_t>(r)]) RenderTextRows(rgb_, r, r);  // takes the old cursor away
                    take((r + 1) * TextCellHeight - 2, (r + 1) * TextCellHeight - 1);
                }
            DrawTextCursor(rgb_, cursor);
            shownCells_ = t.cells;
            shownCursorCell_ = cursor;
            if (band.first <= band.last) Show(TextPixelWidth, TextPixelHeight, TextPixelHeight, band, whole);
        } else {
            // Every change of the framebuffer bumps its version. Only the rows
            // that differ from those last shown are converted and sent: the
            // clock's second or the field's cursor is a few rows.
            if (!dirty_ && !shownText_ && fb.version == shownVersion_) return;
            shownVersion_ = fb.version;
            const bool whole = dirty_ || shownText_ || fb.colours != shownColours_ || fb.width != shownWidth_ ||
                               fb.pixels.size() != shownPixels_.size();
            Rows band = whole ? Rows{0, fb.height - 1} : ChangedRows(fb.pixels, shownPixels_, fb.width);
            shownPixels_ = fb.pixels;
            shownColours_ = fb.colours;
            shownWidth_ = fb.width;
            std::array<std::uint32_t, 256> palette{};
            for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = kit::PaletteRGB(fb.colours, i);
            rgb_.resize(fb.pixels.size());
            const auto from = static_cast<std::size_t>(std::max(band.first, 0)) * static_cast<std::size_t>(fb.width);
            const auto to = static_cast<std::size_t>(std::max(band.last + 1, 0)) * static_cast<std::size_t>(fb.width);
            for (std::size_t i = from; i < to && i < fb.pixels.size(); ++i) rgb_[i] = palette[fb.pixels[i]];
            if (band.first <= band.last) Show(fb.width, fb.height, fb.baseHeight, band, whole);
        }
        dirty_ = false;
        shownText_ = text;
    }

    void Pump(int timeoutMs) override {
        SDL_Event e;
        bool got = SDL_WaitEventTimeout(&e, timeoutMs) != 0;
        CheckSignal();  // a signal that came while waiting ends the run here
        if (got) {
            do Handle(e);
            while (SDL_PollEvent(&e));
        }
        ExpireTitle();
    }

    void Close() override {
        if (window_) {
            shared_.Close();
            OwnXWindow = 0;  // from here on an error about it is an error about a window gone
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_Quit();
        }
    }

private:
    void Push(char c) { Keyboard().waiting.push_back(c); }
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

    struct Rows {
        int first, last;  // inclusive; none when first > last
    };

    // The window's pixels after a change of size are fresh shared memory,
    // each page faulted in as it is first written, one trap a page: the
    // kernel is asked to map them all in one call instead (a few
    // milliseconds less at 3840 x 2160; a kernel without the call ignores it).
    static void PrepareForWriting(void* pixels, std::size_t bytes) {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto from = reinterpret_cast<std::uintptr_t>(pixels) / page * page;
        const auto to = (reinterpret_cast<std::uintptr_t>(pixels) + bytes + page - 1) / page * page;
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }

    // The program's picture, while it is shown: painted at the window's own
    // size when it is first shown, after the window's size changed and after
    // Repaint, straight into the window's pixels when they are 32-bit XRGB.
    // An exposure alone sends the pixels again; nothing else costs anything,
    // whatever the kit's screens do meanwhile. False when the kit's screens
    // are to be shown (the first time after the picture, drawn whole).
    bool PresentPicture() {
        auto& picture = Picture();
        if (!canvas::Shown()) {
            resized_ = exposed_ = false;  // the kit's screens take them as ever (dirty_)
            if (showingPicture_) {
                showingPicture_ = false;
                dirty_ = true;
                picture.width = picture.height = 0;
                std::vector<std::uint32_t>().swap(picture_);
                shared_.Drop();
            }
            return false;
        }
        if (!showingPicture_ && xDisplay_ && !sharedTried_) {
            sharedTried_ = true;
            shared_.Open(xDisplay_, OwnXWindow);
        }
        if (shared_.Usable() && PresentShared()) {
            TellWay("its own memory shared with the X server");
            return true;
        }
        TellWay("SDL's window surface");
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || surface->w <= 0 || surface->h <= 0) return true;
        const int ww = surface->w, wh = surface->h;
        const SDL_Rect all{0, 0, ww, wh};
        if (!showingPicture_ || resized_ || picture.repaintWanted || ww != picture.width || wh != picture.height) {
            const double start = MonotonicSeconds();
            const Uint32 format = surface->format->format;
            const bool direct =
                (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) && surface->pitch % 4 == 0;
            if (direct) {
                // A new surface (a new size, or new pixels): its pages are still to be mapped.
                if (surface->pixels != prepared_ || ww != picture.width || wh != picture.height) {
                    PrepareForWriting(surface->pixels,
                                      static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(wh));
                    prepared_ = surface->pixels;
                }
                PaintPicture({ww, wh, static_cast<canvas::Rgb*>(surface->pixels), surface->pitch / 4});
            } else {
                picture_.assign(static_cast<std::size_t>(ww) * static_cast<std::size_t>(wh), 0);
                PaintPicture({ww, wh, picture_.data(), ww});
                SDL_ConvertPixels(ww, wh, SDL_PIXELFORMAT_RGB888, picture_.data(), ww * 4, format, surface->pixels,
                                  surface->pitch);
            }
            SDL_UpdateWindowSurfaceRects(window_, &all, 1);
            Painted(ww, wh, start);
        } else if (exposed_) {
            SDL_UpdateWindowSurfaceRects(window_, &all, 1);
        }
        showingPicture_ = true;
        resized_ = exposed_ = false;
        return true;
    }

    // A painting sent (begun at `start`): reported, and the picture's size noted.
    void Painted(int ww, int wh, double start) {
        const double end = MonotonicSeconds();
        ReportPaint(ww, wh, end - start, resized_ ? end - resizedAt_ : -1);
        PictureState& picture = Picture();
        picture.width = ww;
        picture.height = wh;
        picture.repaintWanted = false;
    }

    // --report-paints: which way the picture goes to the display, once, and
    // again when that changes.
    void TellWay(const char* way) {
        if (way == toldWay_ || !Picture().reportPaints) return;
        toldWay_ = way;
        std::cerr << "vespra: the picture is painted into " << way << "\n";
    }

    // The picture through its own shared memory (SharedPicture): as
    // PresentPicture, at the window's size as SDL knows it. False when the
    // memory could not be had: SDL's surface is used from then on.
    bool PresentShared() {
        auto& picture = Picture();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww <= 0 || wh <= 0) return true;
        if (!showingPicture_ || resized_ || picture.repaintWanted || ww != picture.width || wh != picture.height) {
            const double start = MonotonicSeconds();
            const canvas::Target target = shared_.Ready(ww, wh);
            if (!target.pixels) return false;
            PaintPicture(target);
            shared_.Send();
            Painted(ww, wh, start);
        } else if (exposed_) {
            shared_.Send();
        }
        showingPicture_ = true;
        resized_ = exposed_ = false;
        return true;
    }

    // The rows of two pictures of the same size that differ, first to last.
    template <typename Pixel>
    static Rows ChangedRows(const std::vector<Pixel>& now, const std::vector<Pixel>& before, int width) {
        const auto w = static_cast<std::size_t>(width);
        const int height = width > 0 ? static_cast<int>(now.size() / w) : 0;
        auto same = [&](int r) {
            return std::memcmp(now.data() + static_cast<std::size_t>(r) * w,
                               before.data() + static_cast<std::size_t>(r) * w, w * sizeof(Pixel)) == 0;
        };
        Rows band{0, height - 1};
        while (band.first < height && same(band.first)) ++band.first;
        while (band.last >= band.first && same(band.last)) --band.last;
        return band;
    }

    // Shows the rows `band` of rgb_ (width x height) in the window: the
    // largest picture the window holds, centred on black, in which the
    // device's screen (its top `baseRows` rows) stands 4:3 and rows added below
    // it keep its pixels' shape, each pixel
    // copied to the cells it covers (nearest neighbour, so the pixels stay
    // sharp). Only the window rows of the band are written and sent; `whole`
    // also paints the black borders, after the window lost its contents.
    void Show(int width, int height, int baseRows, Rows band, bool whole) {
        if (width <= 0 || height <= 0) return;
        if (baseRows <= 0 || baseRows > height) baseRows = height;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || surface->w <= 0 || surface->h <= 0) return;
        const int first = band.first, last = band.last;
        const int ww = surface->w, wh = surface->h;
        // The picture is 4 * base wide to 3 * height high.
        const long long across = 4LL * baseRows, down = 3LL * height;
        const int pw = static_cast<int>(std::min<long long>(ww, wh * across / down));
        const int ph = static_cast<int>(std::min<long long>(wh, ww * down / across));
        const int left = (ww - pw) / 2, top = (wh - ph) / 2;
        // The window's own pixels when they are 32-bit XRGB, else a copy converted at the end.
        const Uint32 format = surface->format->format;
        const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        const int pitch = direct ? surface->pitch : ww * 4;
        auto* base = static_cast<unsigned char*>(surface->pixels);
        if (!direct) {
            scaled_.resize(static_cast<std::size_t>(ww) * static_cast<std::size_t>(wh));
            base = reinterpret_cast<unsigned char*>(scaled_.data());
        }
        columns_.resize(static_cast<std::size_t>(pw));
        for (int x = 0; x < pw; ++x)
            columns_[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * width / pw);
        int lastSource = -1, low = wh, high = -1;  // the window rows written
        for (int y = 0; y < wh; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
            const bool inside = y >= top && y < top + ph;
            const int source = inside ? static_cast<int>(static_cast<long long>(y - top) * height / ph) : -1;
            if (inside ? source < first || source > last : !whole) continue;
            low = std::min(low, y);
            high = y;
            if (!inside) {
                std::fill(row, row + ww, 0xFF000000u);
            } else if (source == lastSource) {
                std::memcpy(row, base + static_cast<std::ptrdiff_t>(y - 1) * pitch, static_cast<std::size_t>(ww) * 4);
            } else {
                lastSource = source;
                const std::uint32_t* from = rgb_.data() + static_cast<std::ptrdiff_t>(source) * width;
                std::fill(row, row + left, 0xFF000000u);
                for (int x = 0; x < pw; ++x) row[left + x] = 0xFF000000u | from[columns_[static_cast<std::size_t>(x)]];
                std::fill(row + left + pw, row + ww, 0xFF000000u);
            }
        }
        if (high < low) return;
        if (!direct)
            SDL_ConvertPixels(
                ww, high - low + 1, SDL_PIXELFORMAT_ARGB8888, base + static_cast<std::ptrdiff_t>(low) * pitch, pitch,
                format,
                static_cast<unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(low) * surface->pitch,
                surface->pitch);
        const SDL_Rect sent{0, low, ww, high - low + 1};
        SDL_UpdateWindowSurfaceRects(window_, &sent, 1);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: End(0, EndKind::Quit);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                dirty_ = true;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !resized_) {
                resized_ = true;  // the first change since the last painting: the time counts from it
                resizedAt_ = MonotonicSeconds();
            }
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
    std::vector<std::uint32_t> rgb_;         // the picture to show, 0xRRGGBB
    std::vector<std::uint32_t> scaled_;      // the window's picture, when its pixels are not XRGB
    std::vector<int> columns_;               // the picture's column for each column of the window
    std::vector<std::uint8_t> shownPixels_;  // the framebuffer as last shown
    int shownColours_ = 0, shownWidth_ = 0;
    std::uint64_t shownVersion_ = 0, shownTextVersion_ = 0;
    bool shownText_ = false;
    std::array<unsigned char, TextColumns * TextRows> shownCells_{};  // the text screen's cells last shown
    int shownCursorCell_ = -1;                                        // where its cursor was shown, -1 for none
    bool dirty_ = true;
    // The program's picture: whether it is what the window shows, a change of
    // size or an exposure since it was last painted, and when the size changed.
    bool showingPicture_ = false, resized_ = false, exposed_ = false;
    double resizedAt_ = 0;
    Display* xDisplay_ = nullptr;  // under X, the display SDL opened
    SharedPicture shared_;
    bool sharedTried_ = false;            // whether its memory was asked for once
    const char* toldWay_ = nullptr;       // what TellWay said last
    const void* prepared_ = nullptr;      // the window pixels last mapped in by PrepareForWriting
    std::vector<std::uint32_t> picture_;  // the picture, when the window's pixels are not XRGB
    std::uint64_t titleUntil_ = 0;
    bool suppressText_ = false;
};

}  // namespace

bool XErrorEndsRun(int errorCode, unsigned long window, unsigned long ownWindow) {
    return !(errorCode == BadWindow && (ownWindow == 0 || window != ownWindow));
}

Backend* MakeSdlBackend() {
    static SdlBackend backend;
    return &backend;
}

}  // namespace host
