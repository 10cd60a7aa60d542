// The screen: what every part of the program draws and reads with. Screen
// layout and colours, the display windows, scaling and key codes.
//
// Below it lie only text/ and the data disks, from which the colour files
// are read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
extern std::array<kit::Colour, 14> ColourTable;  // entries 1..13
kit::Colour MapBack();
kit::Colour CurveColour();

// Base name of the colour file for a device code: COLOR-1, COLOR-4 or COLOR-16.
std::string ColourFileBase(std::uint16_t deviceCode);
// Fills ColourTable from the .CUS file on the colour disk, else the .DAT file
// on the data disk; a missing or short default file ends the program.
void LoadColours(std::uint16_t deviceCode);

extern bool HiRes;
extern kit::Rect ScreenRect;
extern kit::Window* ScreenWindow;
extern kit::Window MapWindow, TopStrip, LeftStrip, BottomStrip, MessageLine, ClockPanel, ZoomPanel;
extern std::array<kit::Window, 4> LocationPanel;  // 1..3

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
