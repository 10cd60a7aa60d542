// The MUF model's inputs from plain numbers, as the tests write them.
#pragma once

#include <string>

#include "muf/muf.hpp"
#include "support/worked_examples.hpp"
#include "world/place.hpp"

namespace vespra::muf_inputs {

// A transmitter and a receiver; the model does not read their names.
inline PathEnds Ends(double latT, double lonT, double latR, double lonR, const std::string& transmitterName = "",
                     const std::string& receiverName = "") {
    return {{latT, lonT, transmitterName}, {latR, lonR, receiverName}};
}

// A worked example's ends, date and sunspot number.
inline PathEnds Ends(const testing_support::MufExample& e, const std::string& transmitterName = "",
                     const std::string& receiverName = "") {
    return Ends(e.latT, e.lonT, e.latR, e.lonR, transmitterName, receiverName);
}
inline MonthDay DateOf(const testing_support::MufExample& e) { return {e.month, e.day}; }
inline SolarFigure SolarOf(const testing_support::MufExample& e) { return {e.sunspots}; }

}  // namespace vespra::muf_inputs
