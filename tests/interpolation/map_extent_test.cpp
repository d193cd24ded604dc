// The interpolation map's range boxes: an extent without width or height is refused and the map
// keeps the one it has; the boxes then read the extent the map is drawn on, whichever box was
// edited and whichever redraw met the refusal.
#include "app/frmMain.h"
#include "interpolation/interpolation_map.h"
#include "interpolation/interpolation_windows.h"
#include "support/window_test.h"

#include <functional>
#include <string>

namespace {

// Four stations between 10 and 16 east, 44 and 47 north: the map extent becomes 10..20 x 40..50.
const char* StationCsv = "Station,Lon,Lat,Alt,TL,PL,Tjan\r\n"
                         "P1,10,45,0,-0.6,5,1\r\n"
                         "P2,12,46,0,-0.6,5,3\r\n"
                         "P3,14,47,0,-0.6,5,5\r\n"
                         "P4,16,44,0,-0.6,5,7\r\n";
const char* TargetCsv = "Site,Lon,Lat,Alt\r\nA,11,45.5,0\r\nB,13,46.5,0\r\nC,15,45,0\r\n";

struct ExtentCase {
    const char* name;
    int box;              // 0 west, 1 east, 2 south, 3 north
    const char* typed;    // what the user leaves in it
    bool refused;         // the extent has no width or no height
    const char* expected; // the box afterwards
};

class MapExtent : public WindowTest, public ::testing::WithParamInterface<ExtentCase> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        FormOf<frmMain>();
        Ref.RefSiteCount = 3;
        Ref.RefSiteNames = {QString(), "A", "B", "C"};
        q = &FormOf<frmQuilmera>();
        q->Show();
        dialogs.ExpectOpen(file("stations.csv", StationCsv));
        q->Command0->click();
    }
    TextBox* box(int i) const { return i < 2 ? q->Text2[std::size_t(i)] : q->Text1[std::size_t(i - 2)]; }
    QStringList boxes() const { return {box(0)->Text(), box(1)->Text(), box(2)->Text(), box(3)->Text()}; }
    frmQuilmera* q = nullptr;
};

TEST_P(MapExtent, BoxesReadTheExtentInUseAfterAMapClick) {
    const ExtentCase& c = GetParam();
    ASSERT_EQ(boxes(), (QStringList{"10", "20", "40", "50"}));
    box(c.box)->setText(c.typed);
    q->Picture1_MouseDown(1, 0, 12, 45);
    PictureBox& map = *q->Picture1;
    if (c.refused) {
        // The old extent is kept and drawn.
        EXPECT_DOUBLE_EQ(map.ScaleLeft(), 10);
        EXPECT_DOUBLE_EQ(map.ScaleLeft() + map.ScaleWidth(), 20);
        EXPECT_DOUBLE_EQ(map.ScaleTop(), 50);
        EXPECT_DOUBLE_EQ(map.ScaleTop() + map.ScaleHeight(), 40);
    }
    QStringList expected{"10", "20", "40", "50"};
    expected[c.box] = c.expected;
    EXPECT_EQ(boxes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Edits, MapExtent,
                         ::testing::Values(ExtentCase{"EastOnWest", 1, "10", true, "20"},
                                           ExtentCase{"WestOnEast", 0, "20", true, "10"},
                                           ExtentCase{"NorthOnSouth", 3, "40", true, "50"},
                                           ExtentCase{"SouthOnNorth", 2, "50", true, "40"},
                                           ExtentCase{"EastSameNumberOtherwiseWritten", 1, "10.0", true,
                                                      "20"},
                                           ExtentCase{"EastNotANumberReadsAsZero", 1, "east", false, "0"},
                                           ExtentCase{"EastTaken", 1, "25", false, "25"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapExtent, ARefusalMetByTheTargetImportAlsoRestoresTheBox) {
    box(0)->setText("20");
    dialogs.ExpectOpen(file("targets.csv", TargetCsv));
    q->Command2->click();
    ASSERT_TRUE(Interp.TargetsLoaded);
    EXPECT_EQ(boxes(), (QStringList{"10", "20", "40", "50"}));
}

} // namespace
