// Loading a day-night curve: the file nearest to a date, its points, and the
// curve state that the display draws from.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/one_based.hpp"
#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

constexpr int CurveRecordLength = 4;

using CurveRecord = std::array<unsigned char, CurveRecordLength>;

std::int16_t Word(const CurveRecord& r, std::size_t at) { return static_cast<std::int16_t>(r[at] | (r[at + 1] << 8)); }

}  // namespace

void CurveFileDate(int month, int day, int& fileMonth, int& fileDay) {
    fileMonth = month;
    if (day < 8) {
        fileDay = 1;
    } else if (day > 23) {
        // So December 24 to 31 show January 1, a file date before the entered one.
        fileDay = 1;
        fileMonth = month >= 12 ? 1 : month + 1;
    } else {
        fileDay = 15;
    }
}

std::string CurveFileName(int month, int day) { return "CURV" + TwoDigitText(month) + TwoDigitText(day) + ".DXS"; }

void ReadCurveFile(const std::string& name, int& ioResult) {
    dos::RecordFile file;
    ioResult = dos::OpenRecordFile(file, name, CurveRecordLength);
    if (ioResult != dos::IoOk) return;

    CurveRecord record{};
    ioResult = dos::ReadRecord(file, record.data());  // record 0 carries nothing we use
    if (ioResult == dos::IoOk) ioResult = dos::ReadRecord(file, record.data());
    if (ioResult != dos::IoOk) return;
    // A count of 0 or less reads nothing; more than we hold keeps the first ones.
    const int count = std::clamp(static_cast<int>(Word(record, 0)), 0, MaxCurvePoints);

    OneBased<CurvePoint, MaxCurvePoints> points{};
    for (int i = 1; i <= count; ++i) {
        ioResult = dos::ReadRecord(file, record.data());
        if (ioResult != dos::IoOk) return;
        const CurvePoint p{Word(record, 0), Word(record, 2)};
        // A point stands in a map column 1..MapColumns and row 1..MapRows, or has a
        // negative x and draws nothing; any other point is a damaged file,
        // unreadable like a short one (a row of 32767 would shade whole columns).
        if (p.x >= 0 && (p.x < 1 || p.x > MapColumns || p.y < 1 || p.y > MapRows)) {
            ioResult = dos::IoReadError;
            return;
        }
        points[i] = p;
    }
    dos::CloseRecordFile(file);
    CurveStateRecord curve = CurveState();
    curve.points = points;
    curve.pointCount = count;
    SetCurveState(curve);
}

namespace {

// Reads a curve file; one that cannot be read is named on the message line.
bool ReadCurveFileOrSay(const std::string& name) {
    int ioResult = dos::IoOk;
    ReadCurveFile(name, ioResult);
    if (ioResult == dos::IoOk) return true;
    const bool missing = ioResult == dos::IoFileNotFound || ioResult == dos::IoPathNotFound;
    ShowMessage((missing ? "CAN`T: find " : "CAN`T: read ") + name);
    return false;
}

}  // namespace

bool LoadCurve(int month, int day) {
    int fileMonth = 0, fileDay = 0;
    CurveFileDate(month, day, fileMonth, fileDay);
    const std::string name = CurveFileName(fileMonth, fileDay);
    if (!ReadCurveFileOrSay(name)) return false;

    CurveStateRecord curve = CurveState();
    curve.loaded = true;
    curve.fileDate = DayOfYear(fileMonth, fileDay);
    curve.enteredDate = DayOfYear(month, day);
    curve.dateLabel = DateText(curve.enteredDate);
    curve.offsetHours = 0;
    curve.shiftColumns = 0;
    SetCurveState(curve);

    if (ClockState().linkageOn) {
        LinkClockToLastReading(CurveMoment);
    }
    return true;
}

bool MoveCurveToDate(int month, int day) {
    int fileMonth = 0, fileDay = 0;
    CurveFileDate(month, day, fileMonth, fileDay);
    const double fileDate = DayOfYear(fileMonth, fileDay);
    if (!CurveState().loaded || CurveState().fileDate != fileDate) {
        if (!ReadCurveFileOrSay(CurveFileName(fileMonth, fileDay))) return false;
    }
    CurveStateRecord curve = CurveState();
    curve.loaded = true;
    curve.fileDate = fileDate;
    curve.enteredDate = DayOfYear(month, day);
    curve.dateLabel = DateText(curve.enteredDate);
    SetCurveState(curve);
    return true;
}

void LoadCurveCommand() {
    const std::optional<MonthDay> date = AskDate("LOAD CURVE", 0);
    if (!date) return;
    if (LoadCurve(date->month, date->day)) SetDisplayRequested();
}

}  // namespace vespra
