// The bundled star files of data/, opened on drive A for a test and closed
// again after it, with the drive and the data disk answer put back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "disk/disk.hpp"
#include "platform/dos.hpp"
#include "stars/stars.hpp"

namespace star_fixture {

class BundledStarFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previousDrive_ = dos::DriveDirectory(1);
        previousAnswer_ = vespra::DataDiskAnswer();
        dos::MapDrive('A', std::string(VESPRA_SOURCE_DIR) + "/data");
        vespra::SetDiskAnswers("A", vespra::ColourDiskAnswer());
        vespra::OpenStarFiles();
    }
    void TearDown() override {
        vespra::CloseStarFiles();
        dos::MapDrive('A', previousDrive_);
        vespra::SetDiskAnswers(previousAnswer_, vespra::ColourDiskAnswer());
    }
    std::string previousDrive_, previousAnswer_;
};

}  // namespace star_fixture
