// The screen: what every part of the program draws and reads with. Screen
// layout and colours, the display windows, key codes, the menu engine with
// its shared flags, the disk file names and the fatal and I/O reports.
//
// This is the lowest layer above the platform: it includes nothing of the
// program's own but text/.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/kit.hpp"

namespace vespra {

// ---- data disks and the reports that end the program

// Start-up answers: the first character of each is the drive letter, as typed.
extern std::string DataDiskAnswer;
extern std::string ColourDiskAnswer;
// "L:NAME" on the data disk / the colour disk.
std::string DataDiskFile(const std::string& name);
std::string ColourDiskFile(const std::string& name);

// Fatal start-up error: leaves graphics, writes "DEATH! " and the message at
// column 10, row 10 of the text screen, and ends the program (exit code 1).
[[noreturn]] void FatalStartupError(const std::string& message);
// The run-time report of a failed file operation; the error number is the exit code.
[[noreturn]] void IoErrorReport(int ioCode, const std::string& fileName);
// Sets the kit's display to text and releases it.
void LeaveGraphics();

// ---- screen layout and colours

enum ColourRole {
    MapLow = 1, MapMid, MapHigh, CrosshairColour, PanelValue, PanelLabel, PanelBack,
    DayNightLabel, StripText, StripBack, WindowText, WindowTitle, WindowBack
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
// Graphics on, the title screen (waits for a key), the display windows.
void SetUpScreen();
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

// ---- the menu engine and the flags every command reports through

struct MenuItem {
    std::string text = " ";  // at most 40 characters
    char HotKey = ' ';
    int AltKey = ' ';         // a second key code that chooses the item (F9, F10), or a blank
};

struct MenuRecord {
    std::string title;                // at most 40 characters
    std::array<MenuItem, 11> items;   // rows 1..10
};

extern MenuRecord MenuTable;
extern int MenuKey;
extern bool DoneFlag, CancelFlag, QuitFlag;
// The last parse refused the text.
extern bool InvalidFlag;
// Set by a command that ends by going to the display; the Main Menu clears
// it and enters the display loop, which lives above every command.
extern bool DisplayRequested;
extern std::string CommandTitle;
extern kit::Rect MenuArea;

void ClearMenu();
void SetMenuItem(int row, const std::string& text, char hotKey, int altKey = ' ');
void MenuScreen();
void DrawMenu();
void WaitForKey();
bool ItemChosen(int row);  // MenuKey is the row's hot key or its second key
void ToggleWithWord(bool& flag, std::string& word);

}  // namespace vespra
