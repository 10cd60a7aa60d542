// The whole window's layout at sizes and shapes from a small panel to 4K:
// the map at two to one, the panel filling the rest, the lines fitting.
#include <gtest/gtest.h>

#include "skyview/skyview.hpp"

namespace vespra {
namespace {

struct Size {
    int width, height;
};

bool Inside(const PixelRect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}

long long Area(const PixelRect& r) { return static_cast<long long>(r.width) * r.height; }

TEST(SkyLayout, TheMapAndThePanelFillEveryShapeWithTheMapAtTwoToOne) {
    for (const Size s : {Size{800, 480}, Size{800, 600}, Size{1024, 768}, Size{1280, 800}, Size{1920, 1080},
                         Size{1920, 1200}, Size{1921, 1080}, Size{2560, 1080}, Size{3840, 2160}, Size{1080, 1920},
                         Size{480, 800}, Size{3000, 600}, Size{1920, 1000}, Size{1, 1}, Size{1, 5}, Size{3, 1}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const int scale = TextScaleFor(s.width, s.height);
        const int chars = PanelColumnChars(s.width, s.height, scale);
        const SkyLayout l = LayoutFor(s.width, s.height, 20, scale);
        EXPECT_EQ(l.map.x, 0);
        EXPECT_EQ(l.map.y, 0);
        // True proportions: a degree as many pixels across as down.
        EXPECT_LE(std::abs(l.map.width - 2 * l.fullHeight), 1);
        EXPECT_TRUE(l.map.width == s.width || l.map.height == s.height);
        // At most a tenth of the map is cut at the poles, as much at each.
        EXPECT_GE(l.map.height, l.fullHeight - l.fullHeight / 10);
        EXPECT_LE(std::abs(l.fullHeight - l.map.height - 2 * l.cropTop), 1);
        EXPECT_TRUE(Inside(l.map, s.width, s.height));
        EXPECT_TRUE(Inside(l.below, s.width, s.height));
        EXPECT_TRUE(Inside(l.beside, s.width, s.height));
        // Map, the panel below it and the panel beside it cover the picture once: no bars.
        EXPECT_EQ(Area(l.map) + Area(l.below) + Area(l.beside), static_cast<long long>(s.width) * s.height);
        // Every column lies in the panel, `chars` characters wide; the 20
        // lines fit unless the map gave up all it may.
        for (const PixelRect& c : PanelColumns(l)) {
            EXPECT_TRUE(Inside(c, s.width, s.height));
            EXPECT_GE(c.y, std::min(l.below.y, l.beside.y));
            EXPECT_EQ(c.width, chars * 8 * l.textScale);
        }
        EXPECT_TRUE(PanelLines(l) >= 20 || l.map.height <= l.fullHeight - l.fullHeight / 10 + 1) << PanelLines(l);
    }
}

TEST(SkyLayout, TextGrowsByWholePixelsAndTheMapGivesWayToTheLines) {
    EXPECT_EQ(TextScaleFor(800, 480), 1);
    EXPECT_EQ(TextScaleFor(1920, 1080), 1);
    EXPECT_EQ(TextScaleFor(3840, 2160), 2);
    EXPECT_EQ(TextScaleFor(1080, 1920), 1);
    // The whole map when the panel below holds the lines.
    const SkyLayout few = LayoutFor(1920, 1080, 5, 1);
    EXPECT_EQ(few.map.width, 1920);
    EXPECT_EQ(few.map.height, 960);
    // More lines: the poles give way, never more than a tenth.
    const SkyLayout more = LayoutFor(1920, 1080, 24, 1);
    EXPECT_EQ(more.map.width, 1920);
    EXPECT_LT(more.map.height, 960);
    EXPECT_GE(PanelLines(more), 24);
    const SkyLayout many = LayoutFor(1920, 1080, 400, 1);
    EXPECT_EQ(many.map.height, 864);
}

TEST(SkyLayout, AnEmptyPictureHasNoLayout) {
    const SkyLayout l = LayoutFor(0, 100, 10, 1);
    EXPECT_EQ(l.map.width, 0);
    EXPECT_TRUE(PanelColumns(l).empty());
}

TEST(SkyLayout, ASmallPanelDropsTheLinesOfTheHighestRankLastFirst) {
    auto texts = [](const std::vector<SceneLine>& lines) {
        std::string all;
        for (const SceneLine& l : lines) all += l.text;
        return all;
    };
    const std::vector<SceneLine> lines{{"a", true, 0},  {"b", false, 5}, {"c", false, 1},
                                       {"d", false, 5}, {"e", false, 1}, {"f", false, 0}};
    const struct {
        int room;
        const char* kept;
    } cases[] = {{6, "abcdef"}, {9, "abcdef"}, {5, "abcef"}, {4, "acef"}, {3, "acf"},
                 {2, "af"},     {1, "a"},      {0, ""},      {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(texts(LinesThatFit(lines, c.room)), c.kept) << c.room;
}

}  // namespace
}  // namespace vespra
