// Fuzz target: colour files. The first byte picks the screen (2, 4 or 16
// colours) and whether the bytes are a customised .CUS file or the default
// .DAT file; the rest is the file. Whatever colours it holds, drawing with
// each of them stays on the screen and maps to a palette entry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "disk/disk.hpp"
#include "fuzz_scratch.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::Initialize("colours");
    vespra::SetDiskAnswers("A", "A");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1) return 0;
    static constexpr std::uint16_t Devices[] = {0x0008, 0x0004, 0x0200, 0x0220};
    const std::uint16_t device = Devices[bytes[0] & 3];
    const bool custom = (bytes[0] & 4) != 0;
    const std::string_view file(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const std::string base = vespra::ColourFileBase(device);
    fuzz_scratch::Remove(base + ".CUS");
    fuzz_scratch::Remove(base + ".DAT");
    fuzz_scratch::WriteFile(base + (custom ? ".CUS" : ".DAT"), file);

    kit::ResetForTest(device);
    try {
        vespra::LoadColours(device);
    } catch (const host::ProgramEnd&) {
        return 0;
    }
    kit::Rect r;
    kit::GetScreenRect(r);
    const int colours = kit::ColourCount();
    for (int i = 1; i <= 13; ++i) {
        kit::PenColour(vespra::ColourTable()[i]);
        kit::BackColour(vespra::ColourTable()[14 - i]);
        kit::Rect box;
        kit::SetRect(box, 10 * i, 5, 10 * i + 8, 20);
        kit::PaintRect(box);
        kit::MoveTo(1, 30 + i);
        kit::LineTo(r.right, 30 + i);
        kit::MoveTo(5, 60);
        kit::DrawText("Az");
        const int pixel = kit::PixelAt(10 * i + 1, 6);
        if (pixel < 0 || pixel >= colours) std::abort();
        (void)kit::PaletteRGB(colours, pixel);
    }
    return 0;
}
