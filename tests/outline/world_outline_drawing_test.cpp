// The whole world outline drawn chunk by chunk on a picture area at the map's load-time extent
// (-180 to 180, -90 to 90), as the interpolation map and the magnifier draw it. Set
// STRATIV_OUTLINE_IMAGE to a file name to keep the picture for a look by eye.

#include "outline/core/world_outline.h"
#include "platform/picture.h"

#include <QColor>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

const QColor Grey(126, 126, 126);

// Whether the outline grey lies within one pixel of a user point (a line's pixels may sit half
// a pixel either side of the exact position).
bool GreyNear(const PictureBox& pic, double x, double y) {
    const QPointF c = pic.toPixel(x, y);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p(int(std::lround(c.x())) + dx, int(std::lround(c.y())) + dy);
            if (pic.Image().valid(p) && pic.Image().pixelColor(p) == Grey) return true;
        }
    return false;
}

class WorldOutlineDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        // 720 by 360 pixels: two pixels per degree.
        pic = new PictureBox(&parent, 0, 0, 720 * 15, 360 * 15);
        pic->Scale(-180, 90, 360, -180);
        pic->setBackColor(Qt::white);
        pic->BeginBatch();
        for (int c = 1; c <= WorldOutlineChunkCount; ++c)
            DrawWorldOutlineChunk(
                c, [&](float x1, float y1, float x2, float y2) { pic->Line(x1, y1, x2, y2, Grey); });
        pic->EndBatch();
        if (const char* file = std::getenv("STRATIV_OUTLINE_IMAGE"))
            pic->Image().save(QString::fromLocal8Bit(file));
    }
    QWidget parent;
    PictureBox* pic = nullptr;
};

TEST_F(WorldOutlineDrawing, EveryRowIsDrawnWhereItLies) {
    int missing = 0;
    for (const OutlineSegment& r : WorldOutlineSegments()) {
        const double x = (double(r.x1) + r.x2) / 2, y = (double(r.y1) + r.y2) / 2;
        if (!GreyNear(*pic, x, y) && ++missing <= 10)
            ADD_FAILURE() << "nothing drawn at (" << x << ", " << y << ")";
    }
    EXPECT_EQ(missing, 0);
}

TEST_F(WorldOutlineDrawing, OpenSeaAndInlandStayWhite) {
    const double blank[][2] = {
        {-150, 0},    {-30, -30},   {80, -30},  {-40, 40},  {160, 30},              // open sea
        {15, 22},     {100, 60},    {-55, -10}, {134, -25}, {-100, 40},             // far inland
        {60, -83.83}, {-30, 65.05}, {0, 65.05}, {0, 69.08}, {-100, 71}, {0, 71.53}, // where a cut at the
                                                                                    // meridian would run
    };
    for (const auto& p : blank)
        EXPECT_FALSE(GreyNear(*pic, p[0], p[1])) << p[0] << ", " << p[1];
}

TEST_F(WorldOutlineDrawing, TheOutlineReachesTheNamedExtremes) {
    // The first row starts at the left edge; line 1 ends at the right edge, and the list's
    // northernmost and southernmost points are drawn.
    EXPECT_TRUE(GreyNear(*pic, -180, -83.83));
    EXPECT_TRUE(GreyNear(*pic, 180, -83.83));
    bool north = false, south = false;
    for (double x = -180; x < 180; x += 0.25) {
        north = north || GreyNear(*pic, x, 83.65);
        south = south || GreyNear(*pic, x, -85.58);
    }
    EXPECT_TRUE(north);
    EXPECT_TRUE(south);
}

} // namespace
