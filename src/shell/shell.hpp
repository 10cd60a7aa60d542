// The program shell, the top of the program: start-up, the display device,
// the menu tree and shutdown. Only main.cpp (and the tests) include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "clock/clock.hpp"          // ClockOptionsMenu
#include "dashboard/dashboard.hpp"  // StartDashboard
#include "display/display.hpp"      // WorldOptionsMenu, LocationMarkOptionsMenu
#include "locations/locations.hpp"  // MarkLocationCommand
#include "muf/muf.hpp"              // MufCommand
#include "path/path.hpp"            // GreatCircleCommand
#include "screen/screen.hpp"
#include "sun/sun.hpp"  // LoadCurveCommand, PositionCommand, SolveCommand

namespace vespra {

// The live start (--live): no start-up questions, the user's set-up script
// typed at the Main Menu, then the live display of today. The set-up
// script's answers to the two disk questions, when it began with them (each
// a drive letter, or empty for A), and how many bytes of the key script
// follow its keys, are handed over with it.
struct LiveStart {
    bool on = false;
    // The dashboard below the screen and on the map, when the run has one,
    // and the settings' home for slot 1 (as written, and its place when it
    // is a locator or a position; else a star or callsign to look up).
    std::optional<DashboardOptions> dashboard;
    std::string home;
    std::optional<Place> homePlace;
    std::string dataDisk, colourDisk;
    std::size_t keysAfterSetUp = 0;
};

// The program's main routine; takes the DOS command tail and the live start,
// returns the exit code.
int ProgramMain(const std::string& commandTail, const LiveStart& live = {});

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

// Every part's record back to how start-up leaves it: the clock, the
// location slots, the curve, the world options and the magnifier's centre.
// The loaded tables and the screen stay.
void ResetRecords();
// The records and the menu's flags (DoneFlag, CancelFlag, QuitFlag,
// DisplayRequested, CommandTitle, MenuKey) as start-up leaves them.
void ResetProgramState();

// The second half of start-up: the defaults of every part, the data tables,
// the star files, the clock and the Main Menu.
void StartUpDefaults();
void LoadDataAndRun(const LiveStart& live = {});
// The live start's step of the Main Menu: once the set-up script has been
// played, starts the live display of today and returns true (once).
bool LiveDisplayDue();

// The menu tree.
void MainMenu();
void OptionsMenu();

}  // namespace vespra
