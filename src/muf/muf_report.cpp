// "MUF REPORT": the date, the sunspot number and the two ends of the path,
// then the MUF of every GMT hour in three columns of eight.
#include <string>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "muf/muf.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

constexpr int Rows = 8;
constexpr int Columns = 3;
constexpr int ColumnWidth = 105;  // base x from one column to the next

// A text whose right end stands at the base position.
void DrawRightAligned(int x, int y, const std::string& text) {
    ScaledMoveTo(x, y);
    kit::DrawText(text);
}

void DrawHeader(MonthDay date, SolarFigure solar) {
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    ScaledMoveTo(10, 50);
    kit::PenColour(ColourTable()[WindowTitle]);
    kit::DrawText("ON:");
    kit::PenColour(ColourTable()[WindowText]);
    kit::DrawText(DateText(DayOfYear(date.month, date.day)));

    ScaledMoveTo(110, 50);
    kit::PenColour(ColourTable()[WindowTitle]);
    kit::DrawText("SUNSPOT #:");
    kit::PenColour(ColourTable()[WindowText]);
    kit::DrawText(RealText(solar.sunspotNumber, 4, 0));

    ScaledMoveTo(235, 50);
    kit::PenColour(ColourTable()[WindowTitle]);
    kit::DrawText("MUF in MHZ");
}

}  // namespace

void MufReport(const PathEnds& ends, MonthDay date, SolarFigure solar) {
    const Place& from = ends.transmitter;
    const Place& to = ends.receiver;
    MenuScreen();
    kit::DrawText("MUF REPORT");

    DrawHeader(date, solar);
    DrawPointLines(60, "TRANSMITER", from.name, from.latitude, from.longitude);
    DrawPointLines(80, "  RECEIVER", to.name, to.latitude, to.longitude);

    kit::TextAlign(kit::AlignRight, kit::AlignTop);
    kit::PenColour(ColourTable()[WindowText]);
    for (int c = 0; c < Columns; ++c) {
        DrawRightAligned(40 + ColumnWidth * c, 110, "GMT");
        DrawRightAligned(90 + ColumnWidth * c, 110, "MUF");
    }

    // Row by row, so the hours come in the order 0, 8, 16, 1, 9, 17, ...
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const int hour = Rows * c + r;
            const std::optional<double> muf = MufForHour(ends, date, solar, hour);
            const int y = 120 + 9 * r;
            DrawRightAligned(30 + ColumnWidth * c, y, TwoDigitText(hour));
            DrawRightAligned(90 + ColumnWidth * c, y, MufText(muf));
        }
    }

    PressEscToContinue();
}

}  // namespace vespra
