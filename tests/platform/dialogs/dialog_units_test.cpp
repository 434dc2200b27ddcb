// Dialog units in pixels of the system font, rounded as Windows' MulDiv rounds.
#include "platform/dialogs/dialog_units.h"
#include "platform/gdi/uifont.h"
#include "tests/platform/core/layer_fixture.h"

namespace {

TEST(DialogUnits, MulDivRoundsToTheNearestAndHalvesAwayFromZero) {
    const struct {
        int a, b, c, result;
    } cases[] = {
        {88, 7, 4, 154},
        {50, 7, 4, 88},
        {38, 7, 4, 67},
        {113, 7, 4, 198},
        {5, 7, 4, 9},
        {1, 7, 4, 2},
        {-1, 7, 4, -2},
        {-2, 7, 4, -4},
        {3, 1, -2, -2},
        {-3, 1, -2, 2},
        {7, 0, 4, 0},
        {5, 3, 0, 0},
        {0x7FFF, 0x7FFF, 1, 0x3FFF0001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::MulDivRounded(c.a, c.b, c.c), c.result)
            << c.a << " * " << c.b << " / " << c.c;
}

TEST(DialogUnits, AUnitIsAQuarterOfTheAverageWidthAndAnEighthOfTheHeight) {
    platform::StartLayer(std::make_unique<platform::HeadlessBackend>());
    const auto units = platform::DialogUnits::of(platform::UiFont::fromResources());
    platform::StopLayer();
    EXPECT_EQ(units.baseX, 7);
    EXPECT_EQ(units.baseY, 16);
    // The file list of the Open dialog: each of the four converted on its own.
    EXPECT_EQ(units.toPixels(2, 54, 70, 58), (RECT{4, 108, 4 + 123, 108 + 116}));
    EXPECT_EQ(units.toPixels(3, 0, 3, 1), (RECT{5, 0, 10, 2})) << "5.25 and 5.25, not 10.5";
}

} // namespace
