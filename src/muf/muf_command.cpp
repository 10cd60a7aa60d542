// "Calculate MUF": the date, the sunspot activity and the two ends of the
// path, then the MUF report.
#include <optional>
#include <utility>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "muf/muf.hpp"

namespace vespra {

void MufCommand(double offeredDate) {
    SetCommandTitle("MUF");
    const std::optional<MonthDay> date = AskDate(CommandTitle(), offeredDate);
    if (!date) return;
    const std::optional<double> sunspots = AskSunspot(CommandTitle());
    if (!sunspots) return;

    std::optional<Place> transmitter = WhereMenu("MUF TRANSMITTER");
    if (!transmitter) return;
    std::optional<Place> receiver = WhereMenu("MUF RECEIVER");
    if (!receiver) return;

    // Only the very same position is refused; a point a hair away is a
    // path of its own, even if too short for the model to see.
    if (receiver->latitude == transmitter->latitude && receiver->longitude == transmitter->longitude) {
        ShowMessage("CAN`T: Transmitter=Receiver");
        return;
    }
    MufReport({std::move(*transmitter), std::move(*receiver)}, *date, SolarFigure{*sunspots});
}

}  // namespace vespra
