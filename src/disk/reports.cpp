// The data disks' file names, and the reports that end the program.
#include <string>

#include "disk/disk.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "platform/textscreen.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

struct DiskAnswers {
    std::string data = "A";
    std::string colour = "A";
};

DiskAnswers Answers;

}  // namespace

const std::string& DataDiskAnswer() { return Answers.data; }
const std::string& ColourDiskAnswer() { return Answers.colour; }

void SetDiskAnswers(const std::string& dataDisk, const std::string& colourDisk) {
    Answers.data = dataDisk;
    Answers.colour = colourDisk;
}

std::string DataDiskFile(const std::string& name) { return DataDiskAnswer().substr(0, 1) + ":" + name; }
std::string ColourDiskFile(const std::string& name) { return ColourDiskAnswer().substr(0, 1) + ":" + name; }

void LeaveGraphics() {
    kit::SetDisplay(kit::TextMode);
    kit::ReleaseKit();
}

// The fatal paths end with exit code 1 so that a script running the program
// sees the failure; their messages stay as they always were.
void FatalStartupError(const std::string& message) {
    LeaveGraphics();
    textscreen::GotoXY(10, 10);
    textscreen::WriteLn("DEATH! " + message.substr(0, 80));
    host::Halt(1);
}

void IoErrorReport(int ioCode, const std::string& fileName) {
    if (kit::Started()) LeaveGraphics();
    textscreen::WriteLn();
    textscreen::WriteLn("Runtime error " + IntegerText(ioCode) + ": I/O error (" + dos::IoErrorText(ioCode) +
                        ") on file " + fileName);
    host::Halt(ioCode);
}

}  // namespace vespra
