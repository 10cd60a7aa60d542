// Screen layout, colours, key codes and the title screen.
#include "screen/screen.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "disk/disk.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

struct ScreenStateRecord {
    OneBased<kit::Colour, 13> colourTable{};
    bool hiRes = false;
    kit::Rect screenRect;
    kit::Window* screenWindow = nullptr;
    kit::Window mapWindow, topStrip, leftStrip, bottomStrip, messageLine, clockPanel, zoomPanel;
    OneBased<kit::Window, 3> locationPanel;
    kit::Window belowScreen;  // the rows the kit has below the device's screen, if any
};

ScreenStateRecord ScreenState;

}  // namespace

const OneBased<kit::Colour, 13>& ColourTable() { return ScreenState.colourTable; }
void SetColour(ColourRole role, kit::Colour colour) { ScreenState.colourTable[role] = colour; }
bool HiRes() { return ScreenState.hiRes; }
const kit::Rect& ScreenRect() { return ScreenState.screenRect; }
kit::Window* ScreenWindow() { return ScreenState.screenWindow; }
const kit::Window& MapWindow() { return ScreenState.mapWindow; }
const kit::Window& TopStrip() { return ScreenState.topStrip; }
const kit::Window& LeftStrip() { return ScreenState.leftStrip; }
const kit::Window& BottomStrip() { return ScreenState.bottomStrip; }
const kit::Window& MessageLine() { return ScreenState.messageLine; }
const kit::Window& ClockPanel() { return ScreenState.clockPanel; }
const kit::Window& ZoomPanel() { return ScreenState.zoomPanel; }
const OneBased<kit::Window, 3>& LocationPanel() { return ScreenState.locationPanel; }
const kit::Window& BelowScreen() { return ScreenState.belowScreen; }

void ReadScreenLayout() {
    kit::GetScreenRect(ScreenState.screenRect);
    ScreenState.screenWindow = kit::CurrentWindow();
    ScreenState.hiRes = HiResForWidth(ScreenState.screenRect.right - ScreenState.screenRect.left + 1);
}

// The kit draws in the current window, so it is handed the writable one.
void SelectDisplayWindow(const kit::Window& window) {
    auto& s = ScreenState;
    for (kit::Window* own :
         {&s.mapWindow, &s.topStrip, &s.leftStrip, &s.bottomStrip, &s.messageLine, &s.clockPanel, &s.zoomPanel,
          &s.locationPanel[1], &s.locationPanel[2], &s.locationPanel[3], &s.belowScreen})
        if (own == &window) {
            kit::SelectWindow(*own);
            return;
        }
    std::fprintf(stderr, "vespra: a window that is not a display window selected\n");
    std::abort();
}

// The map window's own background; the map covers it completely.
kit::Colour MapBack() { return 0; }

// The day-night curve: a colour the map itself never uses, light red when it
// is free. Two colours leave none free; the curve is then white.
kit::Colour CurveColour() {
    const int colours = kit::ColourCount();
    if (colours < 2) return 1;
    const auto usedByMap = [colours](int c) {
        for (int role : {MapLow, MapMid, MapHigh})
            if ((ColourTable()[role] & (colours - 1)) == c) return true;
        return false;
    };
    if (colours >= 16 && !usedByMap(10)) return 10;
    for (int c = 0; c < colours; ++c)
        if (!usedByMap(c)) return static_cast<kit::Colour>(c);
    return static_cast<kit::Colour>(colours - 1);
}

// A code in neither list, 0 included, gets COLOR-16: 0x0080 is COLOR-1, but 0x0081 is COLOR-16.
std::string ColourFileBase(std::uint16_t code) {
    static constexpr std::array<std::uint16_t, 12> one{0x0002, 0x0006, 0x0008, 0x0010, 0x0011, 0x0040,
                                                       0x0042, 0x0080, 0x0100, 0x0180, 0x0230, 0x0800};
    static constexpr std::array<std::uint16_t, 4> four{0x0004, 0x0102, 0x0401, 0x0801};
    for (auto c : one)
        if (c == code) return "COLOR-1";
    for (auto c : four)
        if (c == code) return "COLOR-4";
    return "COLOR-16";
}

void LoadColours(std::uint16_t deviceCode) {
    std::string base = ColourFileBase(deviceCode);
    dos::RecordFile f;
    std::string name = ColourDiskFile(base + ".CUS");
    if (dos::OpenRecordFile(f, name, 2) != dos::IoOk) {
        name = DataDiskFile(base + ".DAT");
        int rc = dos::OpenRecordFile(f, name, 2);
        if (rc != dos::IoOk) IoErrorReport(rc, name);
    }
    for (int i = 1; i <= ColourTable().Size(); ++i) {
        std::uint8_t b[2];
        int rc = dos::ReadRecord(f, b);
        if (rc != dos::IoOk) {
            dos::CloseRecordFile(f);
            IoErrorReport(rc, name);
        }
        auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
        ScreenState.colourTable[i] = static_cast<kit::Colour>(value);
    }
    dos::CloseRecordFile(f);
}

bool HiResForWidth(int width) { return width > 600; }

int ScaleX(int x) { return HiRes() ? 2 * x : x; }
int ScaleY(int y) { return HiRes() ? static_cast<int>(1.75 * y) : y; }
void ScaledMoveTo(int x, int y) { kit::MoveTo(ScaleX(x), ScaleY(y)); }
void ScaledPlacePort(int x, int y) { kit::MoveWindow(ScaleX(x), ScaleY(y)); }
void ScaledSizePort(int width, int height) { kit::SetWindowSize(ScaleX(width), ScaleY(height)); }

int ReadKeyCode() {
    // Without the cast, a signed char would turn 0xC3 into -61 and slip past the test for 128 and
    // above.
    int c = static_cast<unsigned char>(bios::ReadKey());
    // A zero byte announces an extended key, whose scan code follows as a second byte: 67 gives
    // 195, which is KeyF9.
    if (c == 0) return (128 + static_cast<unsigned char>(bios::ReadKey())) % 256;
    // A character beyond ASCII (a Latin-1 key) must never pass for an
    // extended key: 0xC3 and 0xC4 would read as F9 and F10.
    if (c >= 128) return KeyLatin1Base + c;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return c;
}

namespace {

void TitleScreen() {
    int cx = ScreenRect().right / 2, dy = ScreenRect().bottom / 20;
    kit::BackColour(ColourTable()[WindowBack]);
    kit::EraseRect(ScreenRect());
    kit::PenColour(ColourTable()[WindowText]);
    kit::TextAlign(kit::AlignCentre, kit::AlignBase);
    kit::TextSetting(0);
    kit::MoveTo(cx, dy);
    kit::DrawText("THE SUPER VESPRA 1.0pc");
    kit::MoveTo(cx, 19 * dy);
    kit::DrawText("press Any Key to continue");
    ReadKeyCode();
}

struct Geometry {
    int x, y, w, h;
};

// The kit calls after CreateWindow name no window and act on the current one, so the creation must
// come first. With hasBack false, back is ignored.
void MakeWindow(kit::Window& w, const Geometry& g, bool scaled, bool hasBack, kit::Colour back) {
    kit::CreateWindow(w);
    if (hasBack) kit::BackColour(back);
    kit::WindowSetting(1, 1);
    kit::TextSetting(0);
    kit::ResetDrawing();
    if (scaled) {
        ScaledPlacePort(g.x, g.y);
        ScaledSizePort(g.w, g.h);
    } else {
        kit::MoveWindow(g.x, g.y);
        kit::SetWindowSize(g.w, g.h);
    }
}

}  // namespace

void CreateDisplayWindows() {
    // Windows 1 to 5: the layout's own pixels. Windows 6 to 10: base coordinates.
    // The map window and the strips above and below it are as wide as the map.
    const int mapWidth = MapWidth(HiRes());
    const Geometry map =
        HiRes() ? Geometry{43, 20, mapWidth, MapHeight(HiRes())} : Geometry{33, 21, mapWidth, MapHeight(HiRes())};
    const Geometry top = HiRes() ? Geometry{43, 0, mapWidth, 20} : Geometry{33, 0, mapWidth, 20};
    const Geometry left = HiRes() ? Geometry{0, 10, 42, 326} : Geometry{0, 16, 32, 163};
    const Geometry bottom = HiRes() ? Geometry{43, 330, mapWidth, 20} : Geometry{33, 177, mapWidth, 12};
    const Geometry message = HiRes() ? Geometry{0, 330, 640, 17} : Geometry{0, 190, 320, 10};
    MakeWindow(ScreenState.mapWindow, map, false, true, MapBack());
    MakeWindow(ScreenState.topStrip, top, false, true, ColourTable()[StripBack]);
    MakeWindow(ScreenState.leftStrip, left, false, true, ColourTable()[StripBack]);
    MakeWindow(ScreenState.bottomStrip, bottom, false, true, ColourTable()[StripBack]);
    MakeWindow(ScreenState.messageLine, message, false, true, ColourTable()[PanelBack]);
    MakeWindow(ScreenState.clockPanel, {246, 0, 75, 28}, true, true, ColourTable()[PanelBack]);
    MakeWindow(ScreenState.zoomPanel, {258, 30, 40, 40}, true, false, 0);
    MakeWindow(ScreenState.locationPanel[1], {246, 72, 75, 39}, true, true, ColourTable()[PanelBack]);
    MakeWindow(ScreenState.locationPanel[2], {246, 111, 75, 39}, true, true, ColourTable()[PanelBack]);
    MakeWindow(ScreenState.locationPanel[3], {246, 150, 75, 39}, true, true, ColourTable()[PanelBack]);
    // The window below is made without leaving it current: the last panel stays so.
    kit::Window* const last = kit::CurrentWindow();
    kit::CreateWindowBelow(ScreenState.belowScreen);
    kit::BackColour(ColourTable()[PanelBack]);
    if (last) kit::SelectWindow(*last);
}

void SetUpScreen(bool showTitle) {
    kit::SetDisplay(kit::GraphicsMode);
    kit::GraphicsSetting(1);
    ReadScreenLayout();
    if (showTitle) TitleScreen();
    CreateDisplayWindows();
    kit::SelectWindow(*ScreenWindow());
    kit::SetDisplay(kit::GraphicsMode);
}

}  // namespace vespra
