// The shared records go back to their start-up values.
#include "world/records.hpp"

#include <gtest/gtest.h>

namespace {

using namespace vespra;

TEST(Records, DefaultsPutTheMagnifierBackAtTheMapCentre) {
    EXPECT_EQ(ZoomCentre.column, 106);  // as the program starts
    EXPECT_EQ(ZoomCentre.row, 78);
    owners::ZoomCentre = {3, 150};
    SetRecordDefaults();
    EXPECT_EQ(ZoomCentre.column, 106);
    EXPECT_EQ(ZoomCentre.row, 78);
}

}  // namespace
