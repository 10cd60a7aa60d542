// Start-up: the data disks, the display device, and shutdown.
#include <string>

#include "disk/disk.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "platform/textscreen.hpp"
#include "shell/shell.hpp"
#include "text/text.hpp"

namespace vespra {

int DriveNumberOf(const std::string& answer) {
    if (answer.empty()) return 0;
    static const std::string upper = "ABCDEFGHI", lower = "abcdefghi";
    if (auto p = upper.find(answer[0]); p != std::string::npos) return static_cast<int>(p) + 1;
    if (auto p = lower.find(answer[0]); p != std::string::npos) return static_cast<int>(p) + 1;
    return 0;
}

std::string AskDisk(int row, const std::string& prompt) {
    for (;;) {
        textscreen::GotoXY(1, row);
        textscreen::Write(prompt);
        std::string answer = textscreen::ReadLn().substr(0, 20);
        if (TrimBlanks(answer).empty()) answer = "A";
        answer = answer.substr(0, 1);  // not trimmed: a leading blank is refused below
        int drive = DriveNumberOf(answer);
        if (drive > 0 && dos::DiskFree(drive) >= 0) return answer;
        textscreen::WriteLn("...I can`t find any such disk drive...");
    }
}

namespace {

// The device code the kit was started with; the dashboard's rows are kept
// below the device's screen.
std::uint16_t ChooseDevice(const std::string& commandTail, const LiveStart& live) {
    if (kit::DriverQuery() < 0) {
        textscreen::WriteLn(" - MetaWINDOW Resident Graphics Driver not installed!");
        host::Halt(1);
    }
    std::uint16_t deviceCode = DeviceCodeFromCommandLine(commandTail);
    if (deviceCode == 0) deviceCode = DeviceCodeFromMask(kit::DetectHardware());
    kit::DeviceMode mode;
    const bool hiRes = kit::DeviceModeFor(deviceCode, mode) && mode.width >= 640;
    kit::ReserveRowsBelow(live.dashboard ? DashboardRows(hiRes) : 0);
    std::uint16_t status = kit::StartKit(deviceCode);
    if (std::string error = KitErrorText(status); !error.empty()) FatalStartupError(error);
    return deviceCode;
}

// The live start asks no question: each disk is A, or what the set-up
// script's first keys answered. Only a disk that is not there is asked for
// as usual.
std::string LiveDisk(const std::string& answered, int row, const std::string& prompt) {
    const std::string answer = answered.empty() ? "A" : answered;
    const int drive = DriveNumberOf(answer);
    if (drive > 0 && dos::DiskFree(drive) >= 0) return answer;
    return AskDisk(row, prompt);
}

}  // namespace

int ProgramMain(const std::string& commandTail, const LiveStart& live) {
    // The text screen and the two disks.
    textscreen::ClearScreen();
    const std::string dataPrompt = "On what Disk are the VESPRA Data Files? (A):";
    const std::string colourPrompt = "On what Disk are the VESPRA Color Files? (A):";
    if (live.on) {
        const std::string dataDisk = LiveDisk(live.dataDisk, 5, dataPrompt);
        SetDiskAnswers(dataDisk, LiveDisk(live.colourDisk, 8, colourPrompt));
    } else {
        const std::string dataDisk = AskDisk(5, dataPrompt);
        SetDiskAnswers(dataDisk, AskDisk(8, colourPrompt));
    }
    // The graphics device and the kit.
    const std::uint16_t deviceCode = ChooseDevice(commandTail, live);
    // The colour table.
    LoadColours(deviceCode);
    // Graphics on, the title screen (not for the live start), the display windows.
    SetUpScreen(!live.on);
    // Defaults, tables, star files, clock and the Main Menu.
    LoadDataAndRun(live);
    // Shutdown; the text screen is not cleared.
    LeaveGraphics();
    return 0;
}

}  // namespace vespra
