// The graphics kit: our stand-in for the resident graphics driver.
//
// One in-memory framebuffer of indexed pixels, windows with their own origin,
// clipping, pen and background colour, and the drawing operations the program
// uses. The SDL window and the headless backend only ever show this
// framebuffer; nothing outside src/platform/ sees how.
//
// Coordinates: window coordinates count from 1. The pixel (1, 1) of a window
// is its top-left pixel, which lies at the window's origin on the screen.
// Screen coordinates are those of the screen window (origin 0, 0), so they
// count from 1 as well: screen (x, y) = window origin + window (x, y).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

using Colour = std::uint16_t;

struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};

// A window ("port"): everything drawing needs lives here, so switching
// windows switches pen, colours and text settings with them.
struct Window {
    int originX = 0, originY = 0;  // screen pixel offset of the top-left pixel
    int width = 0, height = 0;
    Colour back = 0;
    Colour pen = 0;
    int penX = 1, penY = 1;
    int alignH = 0, alignV = 0;
    int angle = 0;
    bool created = false;
};

// Display modes.
constexpr int TextMode = 0;
constexpr int GraphicsMode = 256;

// Text alignment codes.
constexpr int AlignLeft = 0, AlignCentre = 1, AlignRight = 2;
constexpr int AlignBase = 0, AlignMiddle = 2, AlignTop = 3;

// --- driver, detection, start and release
int DriverQuery();                                 // negative when the driver is absent
std::uint16_t DetectHardware();                    // detected-hardware mask
std::uint16_t StartKit(std::uint16_t deviceCode);  // status; 128 or more is an error
void ReleaseKit();
void SetDisplay(int mode);  // GraphicsMode or TextMode
bool Started();

// The screen a device code gives; used by StartKit and documented in the README.
struct DeviceMode {
    int width = 0, height = 0, colours = 0;
};
bool DeviceModeFor(std::uint16_t deviceCode, DeviceMode& mode);

// The device's screen: what every window of the program lies in.
void GetScreenRect(Rect& r);

// Rows below the device's screen, for what is shown beside the program's
// own screens: asked for before StartKit (at most MaxRowsBelow), kept by
// every start after it. Nothing of the device's screen moves: its windows,
// GetScreenRect and its pixels stay as they are, and the frame grows below.
inline constexpr int MaxRowsBelow = 400;
void ReserveRowsBelow(int rows);
int RowsBelow();  // of the started screen
// A window over the rows below, made current (empty without them).
void CreateWindowBelow(Window& w);

// --- windows
void CreateWindow(Window& w);  // becomes current; covers the whole screen
Window* CurrentWindow();
void SelectWindow(Window& w);
void MoveWindow(int x, int y);  // of the current window, screen pixel offset
void SetWindowSize(int width, int height);
void ResetDrawing();                     // pen, alignment, angle back to their defaults
Rect WindowScreenRect(const Window& w);  // the window's rectangle in screen coordinates
Rect WindowRect();                       // the current window's own rectangle (1, 1, w, h)

// --- colours
void PenColour(Colour c);
void BackColour(Colour c);
int ColourCount();

// --- rectangles
void SetRect(Rect& r, int left, int top, int right, int bottom);
void EraseRect(const Rect& r);
void PaintRect(const Rect& r);
void InvertRect(const Rect& r);
void BannerDecoration(const Rect& r, int a, int b);
void FrameDecoration(const Rect& r, int a, int b);

// --- pixels and lines
void SetPixel(int x, int y);
void MoveTo(int x, int y);
void LineTo(int x, int y);
void PenPosition(int& x, int& y);
// A row of pixels from window (x, y) rightwards, each in its own colour; what
// lies outside the window is dropped. The pen stays as it is.
void DrawPixelRow(int x, int y, std::span<const Colour> colours);

// --- text
void TextAlign(int horizontal, int vertical);
void TextAngle(int tenthsOfDegree);
void DrawText(std::string_view text);
void DrawChar(char c);
int TextWidth(std::string_view text);
int TextHeight();

// --- images
long ImageSize(const Rect& r);  // in 16-byte units
void SaveImage(const Rect& r, std::vector<std::uint8_t>& buffer);
void RestoreImage(const std::vector<std::uint8_t>& buffer, const Rect& r);
void CopyPixels(const Rect& source, const Rect& destination);  // screen coordinates, scaled

// --- fixed settings; they have no meaning for us
void TextSetting(int n);
void WindowSetting(int a, int b);
void GraphicsSetting(int n);

// --- for the backends, the host and tests
struct Framebuffer {
    int width = 0, height = 0, colours = 0;
    int baseHeight = 0;                // the device's screen: the rows above those added below it
    std::vector<std::uint8_t> pixels;  // width * height colour indices
    // Bumped by a drawing call that changed at least one pixel, by a new screen
    // (StartKit) and by a switch between graphics and text; the window shows a
    // new frame only then. Drawing the same pixels again leaves it alone.
    std::uint64_t version = 0;
};
const Framebuffer& Screen();
bool GraphicsOn();
std::uint32_t PaletteRGB(int colours, int index);  // 0xRRGGBB
int PixelAt(int screenX, int screenY);             // screen coordinates, -1 outside

// Everything drawn as text goes through this hook (the host's transcript).
using TextHook = void (*)(int screenX, int screenY, std::string_view text);
void SetTextHook(TextHook hook);

// A fresh kit for tests: started for the device code, graphics on.
void ResetForTest(std::uint16_t deviceCode);

}  // namespace kit
