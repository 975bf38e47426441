/*
 * Checks the twip and pixel conversions and the sans-serif font maker against the offscreen
 * screen's 96 DPI, where 15 twips make one pixel. Twips are divided by 15 and rounded to the
 * nearest pixel: 500 gives 33.3 and so 33, 7 gives 0.47 and so 0, 8 gives 0.53 and so 1. Pixels go
 * back to twips by multiplying by 15.
 */
#include "platform/widgets/metrics.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The offscreen platform's screen has a logical DPI of 96: 15 twips to the pixel.
class MetricsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every expected number below is valid only at 96 DPI, so any other screen stops the test
        // at once.
        ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    }
};

TEST_F(MetricsTest, shouldConvertTwipsAtTheScreensDpiRounded) {
    const struct {
        int twips;
        int pixels;
    } cases[] = {{0, 0}, {15, 1}, {1440, 96}, {500, 33}, {8850, 590}, {7, 0}, {8, 1}, {-15, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(twipsToPixelsX(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(twipsToPixelsY(c.twips), c.pixels) << c.twips;
    }
    // Rounding loses the remainder: 500 twips become 33 pixels, and 33 pixels come back as 495
    // twips.
    EXPECT_EQ(pixelsToTwipsX(33), 495);
    EXPECT_EQ(pixelsToTwipsY(96), 1440);
    // Each part is converted on its own: 120/15=8, 4320/15=288, 6615/15=441, 4215/15=281.
    EXPECT_EQ(twipsRect(120, 4320, 6615, 4215), QRect(8, 288, 441, 281));
    // 9800/15 is 653.3, which rounds to 653.
    EXPECT_EQ(twipsSize(8850, 9800), QSize(590, 653));
}

TEST_F(MetricsTest, shouldKeepFractionalPointSizesAndStyles) {
    const struct {
        double points;
        bool bold;
        bool italic;
    } cases[] = {{8.25, false, false}, {9.75, true, false}, {13.5, true, true}, {18, true, false}};
    for (const auto& c : cases) {
        const QFont font = sansSerifFont(c.points, c.bold, c.italic);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        // QFontInfo reads back the font actually matched, so this catches a font that was asked
        // for italic but resolved upright.
        EXPECT_EQ(QFontInfo(font).italic(), c.italic);
    }
}

} // namespace
