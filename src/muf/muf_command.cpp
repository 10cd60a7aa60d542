// "Calculate MUF": the date, the sunspot activity and the two ends of the
// path, then the MUF report.
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "muf/muf.hpp"
#include "world/records.hpp"

namespace vespra {

void MufCommand() {
    CommandTitle = "MUF";
    const double defaultDate = OfferedDate();
    int month = 0, day = 0;
    AskDate(CommandTitle, defaultDate, month, day);
    if (CancelFlag) return;

    double sunspotNumber = 0;
    AskSunspot(CommandTitle, sunspotNumber);
    if (CancelFlag) return;

    double latT = 0, lonT = 0, latR = 0, lonR = 0;
    std::string nameT, nameR;
    WhereMenu("MUF TRANSMITTER", latT, lonT, nameT);
    if (CancelFlag) return;
    WhereMenu("MUF RECEIVER", latR, lonR, nameR);
    if (CancelFlag) return;

    // Only the very same position is refused; a point a hair away is a
    // path of its own, even if too short for the model to see.
    if (latR == latT && lonR == lonT) {
        CancelFlag = true;
        ShowMessage("CAN`T: Transmitter=Receiver");
        return;
    }
    MufReport(month, day, sunspotNumber, latT, lonT, latR, lonR, nameT, nameR);
}

}  // namespace vespra
