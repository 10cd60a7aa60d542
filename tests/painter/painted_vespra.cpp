// The whole program with a painter of the tests' own, shown from the start:
// the window test and scripts/measure_window.sh run it to see the window
// paint the whole-window picture at every size. Never installed.
//
// The picture is a gradient over the whole target, red growing to the right
// and green downwards (blue 0x40), so every pixel tells where it stands in a
// picture of that size; the size is written at the top left, at scale 2.
#include <string>
#include <vector>

#include "launch/launch.hpp"
#include "platform/canvas.hpp"

namespace {

int Ramp(int at, int length) { return length > 1 ? at * 255 / (length - 1) : 0; }

void PaintGradient(const canvas::Target& t) {
    std::vector<canvas::Rgb> reds(static_cast<std::size_t>(t.width));
    for (int x = 0; x < t.width; ++x)
        reds[static_cast<std::size_t>(x)] = static_cast<canvas::Rgb>(Ramp(x, t.width)) << 16 | 0x40;
    for (int y = 0; y < t.height; ++y) {
        const canvas::Rgb green = static_cast<canvas::Rgb>(Ramp(y, t.height)) << 8;
        canvas::Rgb* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        for (int x = 0; x < t.width; ++x) row[x] = reds[static_cast<std::size_t>(x)] | green;
    }
    canvas::DrawText(t, 8, 8, std::to_string(t.width) + "x" + std::to_string(t.height), 2, 0xFFFFFF);
}

}  // namespace

int main(int argc, char** argv) {
    canvas::Show(&PaintGradient);
    return vespra::launch::Main(argc, argv);
}
