// The program shell: start-up, data disks, screen layout, colours, key codes,
// menus and shutdown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/kit.hpp"

namespace vespra {

// ---- start-up and shutdown

// The program's main routine; takes the DOS command tail, returns the exit code.
int ProgramMain(const std::string& commandTail);

// Start-up answers: the first character of each is the drive letter, as typed.
extern std::string DataDiskAnswer;
extern std::string ColourDiskAnswer;
// "L:NAME" on the data disk / the colour disk.
std::string DataDiskFile(const std::string& name);
std::string ColourDiskFile(const std::string& name);

// The drive number of an answer: 1 to 9 for A-I or a-i, else 0.
int DriveNumberOf(const std::string& answer);
// Asks for a disk at a text-screen row until a usable drive is given.
std::string AskDisk(int row, const std::string& prompt);

// Device code from the command tail (0 when it names none) and from the
// detected-hardware mask (0 when no row matches).
std::uint16_t DeviceCodeFromCommandLine(const std::string& commandTail);
std::uint16_t DeviceCodeFromMask(std::uint16_t mask);
// "MW Error=" text of a kit status, or empty when the status is not an error.
std::string KitErrorText(std::uint16_t status);

extern std::uint16_t DeviceCode;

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
void SetUpScreen();
void CreateDisplayWindows();

int ScaleX(int x);
int ScaleY(int y);
void ScaledMoveTo(int x, int y);
void ScaledPlacePort(int x, int y);
void ScaledSizePort(int width, int height);

// ---- menus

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
extern std::string CommandTitle;
extern kit::Rect MenuArea;

void ClearMenu();
void SetMenuItem(int row, const std::string& text, char hotKey, int altKey = ' ');
void MenuScreen();
void DrawMenu();
void WaitForKey();
bool ItemChosen(int row);  // MenuKey is the row's hot key or its second key
void ToggleWithWord(bool& flag, std::string& word);

void MainMenu();
void OptionsMenu();
void WorldOptionsMenu();
void LocationMarkOptionsMenu();

// Key codes.
constexpr int KeyBackspace = 8, KeyEnter = 13, KeyEsc = 27, KeyF9 = 195, KeyF10 = 196;
int ReadKeyCode();

}  // namespace vespra
