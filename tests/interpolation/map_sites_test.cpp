// The interpolation map on the examples marks the stations and targets of the tool's present load:
// the station and target tables outlive the window, and the sites an earlier load imported are not
// on the map of a later one, whichever way the tool was closed in between.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The positions (columns 1 and 2) of a station or target file's rows.
std::vector<QPointF> Positions(const QByteArray& csv) {
    std::vector<QPointF> at;
    const QList<QByteArray> lines = csv.split('\n');
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QList<QByteArray> cells = lines[k].trimmed().split(',');
        if (cells.size() >= 3) at.emplace_back(cells[1].toDouble(), cells[2].toDouble());
    }
    return at;
}

// The example target file with every site moved `degrees` east.
QByteArray MovedEast(const QByteArray& csv, double degrees) {
    QList<QByteArray> lines = csv.split('\n');
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QList<QByteArray> cells = lines[k].trimmed().split(',');
        if (cells.size() < 3) continue;
        cells[1] = QByteArray::number(cells[1].toDouble() + degrees, 'g', 8);
        lines[k] = cells.join(',');
    }
    return lines.join('\n');
}

const QColor Green(0, 255, 0), Yellow(255, 255, 0), Orange(255, 100, 0), LightGrey(200, 200, 200),
    Olive(126, 126, 0), Red(255, 0, 0);

// The colour at the centre of a site's disc; invalid for a position off the picture.
QColor CentreColour(const PictureBox& map, const QPointF& site) {
    const QPointF c = map.toPixel(site.x(), site.y());
    const QPoint px(int(std::lround(c.x())), int(std::lround(c.y())));
    return map.Image().valid(px) ? map.Image().pixelColor(px) : QColor();
}

// A target's mark: its disc, its missing-climate disc, or an analogue mark drawn over it.
bool TargetMarked(const QColor& c) {
    return c == Yellow || c == Orange || c == LightGrey || c == Olive || c == Red;
}

enum class Between {
    CloseBox,            // the tool's close box, then "Launch Quilmera 1.1": a new load
    CloseButton,         // "Close", then "Launch Quilmera 1.1": the same load, shown again
    HandOverThenCloseBox // "Return to Strativ", the close box, "Launch": the hand-over restored
};

struct MapRoad {
    const char* name;
    Between between;
    bool importStations;     // into the tool shown again
    const char* targetsNow;  // the target file then imported: "east" (2 degrees east), or none
    bool earlierTargetsKept; // the map of the load shown again holds the first load's targets
};

class MapOfTheLoad : public WindowTest, public ::testing::WithParamInterface<MapRoad> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        stations = ExampleBytes("climate_stations.csv");
        targets = ExampleBytes("reference_site_coordinates.csv");
        frmMain& main = FormOf<frmMain>();
        main.Show();
        dialogs.ExpectOpen(exampleFile("reference_sites.csv"));
        main.Command5->click();
        FormOf<frmCorrelVar>().Command1->click();
        dialogs.ExpectOpen(exampleFile("fossil_core.csv"));
        main.Command6->click();
        main.Command8->click();
    }
    frmQuilmera& launch() {
        FormOf<frmMAT>().Command8->click();
        return FormOf<frmQuilmera>();
    }
    // Every site of `expected` inside the map carries a mark at its centre, and none of `absent`
    // carries a target's mark.
    void expectTargets(const char* when, const std::vector<QPointF>& expected,
                       const std::vector<QPointF>& absent) {
        SCOPED_TRACE(when);
        const PictureBox& map = *FormOf<frmQuilmera>().Picture1;
        int inside = 0, marked = 0, stale = 0;
        for (const QPointF& s : expected) {
            const QColor c = CentreColour(map, s);
            inside += c.isValid();
            marked += TargetMarked(c);
        }
        // A position that lies on a site of this load's own disc is that site's.
        const auto onExpected = [&expected](const QPointF& s) {
            return std::any_of(expected.begin(), expected.end(), [&s](const QPointF& e) {
                return std::hypot(e.x() - s.x(), e.y() - s.y()) < 0.6;
            });
        };
        for (const QPointF& s : absent)
            stale += !onExpected(s) && TargetMarked(CentreColour(map, s));
        EXPECT_EQ(marked, inside);
        EXPECT_EQ(stale, 0);
        int stationsInside = 0, stationsMarked = 0;
        for (const QPointF& s : Positions(stations)) {
            const QColor c = CentreColour(map, s);
            stationsInside += c.isValid();
            stationsMarked += c == Green || TargetMarked(c);
        }
        EXPECT_GT(stationsInside, 0);
        EXPECT_EQ(stationsMarked, stationsInside);
    }
    QByteArray stations, targets;
};

TEST_P(MapOfTheLoad, MarksOnlyTheStationsAndTargetsOfThisLoad) {
    const MapRoad& road = GetParam();
    frmQuilmera* q = &launch();
    dialogs.ExpectOpen(file("climate_stations.csv", stations));
    q->Command0->click();
    dialogs.ExpectOpen(file("reference_site_coordinates.csv", targets));
    q->Command2->click();
    q->Command3->click();
    ASSERT_TRUE(q->Command1->isEnabled());
    const std::vector<QPointF> first = Positions(targets);
    expectTargets("the first load's run", first, {});

    switch (road.between) {
    case Between::CloseBox:
        q->Combo1->setText(QStringLiteral("x"));
        q->close();
        break;
    case Between::CloseButton:
        q->Command4->click();
        break;
    case Between::HandOverThenCloseBox:
        q->Command1->click();
        ASSERT_TRUE(Flags.ReconstructionDone);
        q->close();
        break;
    }
    q = &launch();
    ASSERT_TRUE(q->Visible());
    if (road.importStations) {
        dialogs.ExpectOpen(file("climate_stations.csv", stations));
        q->Command0->click();
        ASSERT_TRUE(Interp.StationsLoaded);
    }
    const QByteArray east = MovedEast(targets, 2);
    const bool eastNow = std::string(road.targetsNow) == "east";
    if (eastNow) {
        dialogs.ExpectOpen(file("targets_east.csv", east));
        q->Command2->click();
        ASSERT_TRUE(Interp.TargetsLoaded);
    }
    std::vector<QPointF> expected, absent = Positions(east);
    if (road.earlierTargetsKept)
        expected = first;
    else
        absent.insert(absent.end(), first.begin(), first.end());
    if (eastNow) {
        expected = Positions(east);
        absent = first;
    }
    expectTargets("the load shown again", expected, absent);
    if (q->Command3->isEnabled()) {
        q->Command3->click();
        expectTargets("after \"Check accuracy\"", expected, absent);
    }
    if (q->Command1->isEnabled()) {
        q->Command1->click();
        expectTargets("after \"Return to Strativ\"", expected, absent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, MapOfTheLoad,
    ::testing::Values(MapRoad{"CloseBoxThenStationsOnly", Between::CloseBox, true, "", false},
                      MapRoad{"CloseBoxThenTargetsTwoDegreesEast", Between::CloseBox, true, "east", false},
                      MapRoad{"CloseButtonKeepsTheLoadsSites", Between::CloseButton, false, "", true},
                      MapRoad{"HandOverThenCloseBoxRestoresTheRunsSites", Between::HandOverThenCloseBox,
                              false, "", true}),
    [](const ::testing::TestParamInfo<MapRoad>& info) { return std::string(info.param.name); });

} // namespace
