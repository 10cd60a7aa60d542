// The screen: what every part of the program draws and reads with. Screen
// layout and colours, the display windows, scaling and key codes.
//
// Below it lie only text/ and the data disks, from which the colour files
// are read.
#pragma once

#include <cstdint>
#include <string>

#include "base/one_based.hpp"
#include "platform/kit.hpp"

namespace vespra {

// ---- screen layout and colours

enum ColourRole {
    MapLow = 1,
    MapMid,
    MapHigh,
    CrosshairColour,
    PanelValue,
    PanelLabel,
    PanelBack,
    DayNightLabel,
    StripText,
    StripBack,
    WindowText,
    WindowTitle,
    WindowBack
};
// The screen's state lives in screen/: start-up's colour file and
// SetUpScreen write it, every other part reads it through the functions
// below (a test sets it up through SetColour and ReadScreenLayout).
const OneBased<kit::Colour, 13>& ColourTable();  // by ColourRole
void SetColour(ColourRole role, kit::Colour colour);
kit::Colour MapBack();
kit::Colour CurveColour();

// Base name of the colour file for a device code: COLOR-1, COLOR-4 or COLOR-16.
std::string ColourFileBase(std::uint16_t deviceCode);
// Fills ColourTable from the .CUS file on the colour disk, else the .DAT file
// on the data disk; a missing or short default file ends the program.
void LoadColours(std::uint16_t deviceCode);

bool HiRes();  // the 640 layout
const kit::Rect& ScreenRect();
// The kit's own window of the whole screen, as start-up found it current.
kit::Window* ScreenWindow();
// The display windows. Drawing changes a window's pen and settings, so a
// part draws in one by selecting it through SelectDisplayWindow.
const kit::Window& MapWindow();
const kit::Window& TopStrip();
const kit::Window& LeftStrip();
const kit::Window& BottomStrip();
const kit::Window& MessageLine();
const kit::Window& ClockPanel();
const kit::Window& ZoomPanel();
const OneBased<kit::Window, 3>& LocationPanel();
// The rows below the device's screen when the kit was given some (the live
// dashboard's), in their own pixels; an empty window otherwise.
const kit::Window& BelowScreen();
// The screen's rectangle, its window and its layout, read from the kit.
void ReadScreenLayout();

// Makes one of the display windows above current, to draw in. Any other
// window is a fault of the program: it ends with a message.
void SelectDisplayWindow(const kit::Window& window);

bool HiResForWidth(int width);
// Graphics on, the title screen (waits for a key) unless showTitle is false,
// the display windows.
void SetUpScreen(bool showTitle = true);
void CreateDisplayWindows();

int ScaleX(int x);
int ScaleY(int y);
void ScaledMoveTo(int x, int y);
void ScaledPlacePort(int x, int y);
void ScaledSizePort(int width, int height);

// The heading with which a report names a point, in the current window and
// in base coordinates. At (10, top) label + ":  " in WindowTitle, then the
// name in WindowText; at (100, top + 10) "( " latitude ", " longitude " )".
// Text stands below the pen. Leaves the pen, colour and alignment as it set them.
void DrawPointLines(int top, const std::string& label, const std::string& name, double latitude, double longitude);

// ---- key codes

constexpr int KeyBackspace = 8, KeyEnter = 13, KeyEsc = 27, KeyF9 = 195, KeyF10 = 196;
// Ordinary keys beyond ASCII read as this plus their Latin-1 code, above
// every code that menus, fields and messages react to.
constexpr int KeyLatin1Base = 256;
// One key: the character in upper case, or 128 + scan code for an extended key.
int ReadKeyCode();

}  // namespace vespra
