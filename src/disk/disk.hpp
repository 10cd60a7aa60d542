// The data disks and the reports that end the program: the file names on
// the disks the user named at start-up, the fatal start-up error and the
// run-time report of a failed file operation.
//
// The lowest folder above the platform and text/: everything that reads a
// data file names it here and reports through it.
#pragma once

#include <string>

namespace vespra {

// Start-up answers: the first character of each is the drive letter, as typed.
// Owned by disk/: start-up (and a test) hands them over through SetDiskAnswers.
const std::string& DataDiskAnswer();
const std::string& ColourDiskAnswer();
void SetDiskAnswers(const std::string& dataDisk, const std::string& colourDisk);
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

}  // namespace vespra
