// Two RGB images compared pixel by pixel, for messages a person can act on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/png.hpp"

namespace testing_support {

// Empty when the images are the same; otherwise what differs: the sizes, or
// how many pixels and the box round them (screen coordinates, from 1).
inline std::string PixelDifference(const host::RgbImage& got, const host::RgbImage& want) {
    auto size = [](const host::RgbImage& i) { return std::to_string(i.width) + " x " + std::to_string(i.height); };
    if (got.width != want.width || got.height != want.height)
        return "size differs: " + size(got) + " pixels, expected " + size(want);
    long count = 0;
    int left = got.width, top = got.height, right = -1, bottom = -1;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * got.width + x) * 3;
            if (std::equal(&got.rgb[at], &got.rgb[at] + 3, &want.rgb[at])) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, within x " + std::to_string(left + 1) + ".." +
           std::to_string(right + 1) + ", y " + std::to_string(top + 1) + ".." + std::to_string(bottom + 1);
}

}  // namespace testing_support
