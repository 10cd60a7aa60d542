// Record files of the star file: binding, opening with the header words,
// reading a record, and the report that ends the program on an I/O failure.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "platform/textscreen.hpp"
#include "stars/stars.hpp"

namespace vespra {

namespace {

int IoCode = 0;
bool Opened = false;

// Word 1 is the record's first two bytes.
int HeaderWord(std::span<const std::uint8_t> record, int word) {
    const std::size_t at = 2 * static_cast<std::size_t>(word - 1);
    if (at + 1 >= record.size()) return 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(record[at] | record[at + 1] << 8));
}

}  // namespace

int LastIoCode() { return IoCode; }
bool OpenResult() { return Opened; }

void ReportDamagedRecord(const DataFile& file, long recordNumber) {
    IoCode = dos::IoReadError;
    AbortOnIoError(file, recordNumber);
    host::Halt(IoCode);  // not reached: the report ends the program
}

void AbortOnIoError(const DataFile& file, long recordNumber) {
    if (IoCode == 0) return;
    textscreen::WriteLn();
    textscreen::WriteLn("TURBO-access I/O error " + std::to_string(IoCode));
    textscreen::WriteLn("File " + file.name + " Record " + std::to_string(recordNumber));
    textscreen::WriteLn("Program aborted");
    // Exit code 1 rather than 0, so that a script running the program sees the failure.
    host::Halt(1);
}

void OpenDataFile(DataFile& file, const std::string& name, int recordLength) {
    dos::CloseRecordFile(file.file);
    file.name = name;
    file.recordLength = recordLength > 0 ? recordLength : 1;
    file.recordCount = 0;
    file.headerWords = {};
    Opened = false;
    IoCode = dos::IoOk;
    AbortOnIoError(file, 0);

    const int rc = dos::OpenRecordFile(file.file, name, file.recordLength);
    if (rc == dos::IoFileNotFound || rc == dos::IoPathNotFound) return;  // the caller reports it
    IoCode = rc;
    AbortOnIoError(file, 0);

    file.recordCount = dos::RecordCount(file.file);
    std::vector<std::uint8_t> header(static_cast<std::size_t>(file.recordLength));
    ReadDataRecord(file, 0, header);
    for (int w = 1; w <= file.headerWords.Size(); ++w) file.headerWords[w] = HeaderWord(header, w);
    Opened = true;
}

void ReadDataRecord(DataFile& file, long recordNumber, std::span<std::uint8_t> buffer) {
    // A buffer shorter than a record is refused like a failed read.
    IoCode = buffer.size() < static_cast<std::size_t>(file.recordLength) ? dos::IoReadError
                                                                         : dos::SeekRecord(file.file, recordNumber);
    AbortOnIoError(file, recordNumber);
    IoCode = dos::ReadRecord(file.file, buffer.data());
    AbortOnIoError(file, recordNumber);
}

}  // namespace vespra
