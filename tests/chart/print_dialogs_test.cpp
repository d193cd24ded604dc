/*
 * Tests the print options dialog, the two confidence coefficient dialogs and the chart's print
 * command. The ChartTest fixture hands out forms by type through FormOf, IsLoaded and Unload,
 * scripts the program's dialogs through `dialogs`, and gives a temporary `dir`. The option tests
 * type into the dialog's boxes and read back the global PrintOptions those boxes write to. The
 * coefficient tests read the captions left in frmCalib's Label4 array. Each print test queues its
 * expected messages and print dialog answers before the call that shows them. It then checks the
 * messages shown, the file written, and that the mouse pointer is back to default.
 */
#include "chart/chart_test_base.h"

#include "platform/printer.h"

#include <QFile>
#include <QFileInfo>

#include <string>

namespace {

class PrintSetup : public ChartTest {};

// One case of the parameterised box test: the 1-based box, the text typed into it, and the float
// the matching PrintOptions field should hold afterwards.
struct TextCase {
    const char* name;
    int box; // 1..4
    const char* text;
    float stored;
};

class PrintSetupTexts : public ChartTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PrintSetupTexts, StoreTheirLeadingNumber) {
    const TextCase& c = GetParam();
    frmPrintSetup& d = FormOf<frmPrintSetup>();
    // Both arrays are in the same order, so index box - 1 pairs each box with the field it writes:
    // Text1 dot size, Text2 frame thickness, Text3 zoom, Text4 font size.
    TextBox* boxes[4] = {d.Text1, d.Text2, d.Text3, d.Text4};
    float* fields[4] = {&::PrintOptions.PrintDotSize, &::PrintOptions.PrintFrameThickness,
                        &::PrintOptions.PrintZoom, &::PrintOptions.PrintFontSize};
    // Only setText is called, with no OK, so the field is expected to change as soon as the text
    // does.
    boxes[c.box - 1]->setText(QString::fromLatin1(c.text));
    EXPECT_FLOAT_EQ(*fields[c.box - 1], c.stored);
}

// Zoom is typed in percent and stored as a fraction, so "50" becomes 0.5. A text keeps its leading
// number after leading blanks: "12abc" gives 12 and " 7" gives 7. Empty text or plain letters give
// 0.
INSTANTIATE_TEST_SUITE_P(Boxes, PrintSetupTexts,
                         ::testing::Values(TextCase{"ZoomInPercent", 3, "50", 0.5f},
                                           TextCase{"EmptyZoom", 3, "", 0.0f},
                                           TextCase{"DotSizeBeforeLetters", 1, "12abc", 12.0f},
                                           TextCase{"FontSizeAfterBlank", 4, " 7", 7.0f},
                                           TextCase{"FrameOfLetters", 2, "thick", 0.0f}),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             // The case name becomes the test name's suffix, so it has to stay a
                             // plain identifier without blanks.
                             return std::string(info.param.name);
                         });

// The options are set before FormOf first loads the dialog, which fills its boxes from them. Dot,
// frame and font sizes show the values the fixture leaves (6, 3, 10), and zoom 0.5 shows as 50.
TEST_F(PrintSetup, OpensWithTheOptionsAsText) {
    ::PrintOptions.PrintTitle = QStringLiteral("Lake core");
    ::PrintOptions.PrintZoom = 0.5f;
    frmPrintSetup& d = FormOf<frmPrintSetup>();
    EXPECT_EQ(d.Text1->Text(), QStringLiteral("6"));
    EXPECT_EQ(d.Text2->Text(), QStringLiteral("3"));
    EXPECT_EQ(d.Text3->Text(), QStringLiteral("50"));
    EXPECT_EQ(d.Text4->Text(), QStringLiteral("10"));
    EXPECT_EQ(d.Text5->Text(), QStringLiteral("Lake core"));
    EXPECT_EQ(d.Caption(), QStringLiteral("Print options"));
}

// Typing already changes the options, so Cancel (Command2) has to put back what they held when the
// dialog was first opened. That means the title "Before" and dot size 6, not the typed 9.
TEST_F(PrintSetup, CancelRestoresTheOptionsOfTheFirstOpening) {
    ::PrintOptions.PrintTitle = QStringLiteral("Before");
    frmOutPut2& chart = open(true);
    chart.PrintOptions_Click();
    frmPrintSetup& d = FormOf<frmPrintSetup>();
    d.Text5->setText(QStringLiteral("Typed"));
    d.Text1->setText(QStringLiteral("9"));
    // A second Print Options brings the same dialog forward with the typed texts.
    chart.PrintOptions_Click();
    EXPECT_EQ(FormOf<frmPrintSetup>().Text5->Text(), QStringLiteral("Typed"));
    d.Command2_Click();
    EXPECT_FALSE(IsLoaded<frmPrintSetup>());
    EXPECT_EQ(::PrintOptions.PrintTitle, QStringLiteral("Before"));
    EXPECT_FLOAT_EQ(::PrintOptions.PrintDotSize, 6.0f);
}

// OK (Command1) unloads the dialog and keeps what was typed. A later FormOf loads a new dialog,
// and unloading that one without either button also keeps its typed title.
TEST_F(PrintSetup, OkAndClosingKeepTheTypedOptions) {
    FormOf<frmPrintSetup>().Text5->setText(QStringLiteral("Kept by OK"));
    FormOf<frmPrintSetup>().Command1_Click();
    EXPECT_FALSE(IsLoaded<frmPrintSetup>());
    EXPECT_EQ(::PrintOptions.PrintTitle, QStringLiteral("Kept by OK"));
    FormOf<frmPrintSetup>().Text5->setText(QStringLiteral("Kept by closing"));
    Unload<frmPrintSetup>();
    EXPECT_EQ(::PrintOptions.PrintTitle, QStringLiteral("Kept by closing"));
}

// --- confidence coefficients ----------------------------------------------------------------

class CoefficientDialogs : public ChartTest {};

// frmCC1 and frmCC2 edit the first and second coefficient and open at 68.2 and 95.4. OK writes the
// text's number into frmCalib's Label4[0] or Label4[1]: "  90" shows as 90 and an empty text as 0.
TEST_F(CoefficientDialogs, OpenWithTheCaptionAndWriteTheNumberBackOnOk) {
    frmCC1& d = FormOf<frmCC1>();
    EXPECT_EQ(d.Text1->Text(), QStringLiteral("68.2"));
    EXPECT_EQ(d.Caption(), QStringLiteral("New confidence coefficient (%)"));
    d.Text1->setText(QStringLiteral("  90"));
    d.Command1_Click();
    EXPECT_FALSE(IsLoaded<frmCC1>());
    EXPECT_EQ(FormOf<frmCalib>().Label4[0]->Caption(), QStringLiteral("90"));
    frmCC2& e = FormOf<frmCC2>();
    EXPECT_EQ(e.Text1->Text(), QStringLiteral("95.4"));
    e.Text1->setText(QString());
    e.Command1_Click();
    EXPECT_EQ(FormOf<frmCalib>().Label4[1]->Caption(), QStringLiteral("0"));
}

// Unloading without a button commits the typed coefficient, here 99.5 into Label4[1].
TEST_F(CoefficientDialogs, ClosingAppliesTheTextAsOkDoes) {
    FormOf<frmCC2>().Text1->setText(QStringLiteral("99.5"));
    Unload<frmCC2>();
    EXPECT_EQ(FormOf<frmCalib>().Label4[1]->Caption(), QStringLiteral("99.5"));
}

struct RefusedCase {
    const char* name;
    const char* text;
};

class RefusedCoefficients : public ChartTest, public ::testing::WithParamInterface<RefusedCase> {};

// A coefficient the slider cannot hold would show in the captions and pages while the regions use
// another: OK refuses it and keeps the dialog open; any other close keeps the old coefficient.
TEST_P(RefusedCoefficients, OkRefusesAndOtherClosesKeepTheOld) {
    frmCC1& d = FormOf<frmCC1>();
    d.Text1->setText(QString::fromLatin1(GetParam().text));
    // The refusal is queued before OK. Its text is expected to contain "0 to 100", and it must be
    // the only message shown.
    dialogs.ExpectMessage(QStringLiteral("0 to 100"));
    d.Command1_Click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(IsLoaded<frmCC1>());
    // The dialog is still loaded after the refused OK. Unloading it now must not apply the refused
    // text, so Label4[0] keeps 68.2.
    Unload<frmCC1>();
    EXPECT_EQ(FormOf<frmCalib>().Label4[0]->Caption(), QStringLiteral("68.2"));
}

// 150 and -5 lie outside 0 to 100; 100.06 passes 100 by less than a tenth and is refused as well.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedCoefficients,
                         ::testing::Values(RefusedCase{"AboveHundred", "150"}, RefusedCase{"Negative", "-5"},
                                           RefusedCase{"RoundsAboveThousandTenths", "100.06"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// 100 is the inclusive upper end of the accepted range.
TEST_F(CoefficientDialogs, HundredPercentIsAccepted) {
    FormOf<frmCC1>().Text1->setText(QStringLiteral("100"));
    FormOf<frmCC1>().Command1_Click();
    EXPECT_EQ(FormOf<frmCalib>().Label4[0]->Caption(), QStringLiteral("100"));
}

// --- the print command ---------------------------------------------------------------------

class PrintCommand : public ChartTest {
  protected:
    // Returns an empty array when the file cannot be opened, so a missing file fails the content
    // checks that follow rather than the read itself.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Zoom 0 is set after the chart opens, and Print_Click must show only the refusal. No print dialog
// answer is queued.
TEST_F(PrintCommand, InvalidOptionsAreRefusedBeforeTheDialog) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    ::PrintOptions.PrintZoom = 0;
    dialogs.ExpectMessage(QStringLiteral("Please set valid print options."));
    f.Print_Click();
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// One refused set of print options: the texts for Text1 to Text4, and the sentence expected after
// the standing refusal line.
struct BadOptionsCase {
    const char* name;
    const char* texts[4]; // the four number boxes; null keeps the default
    const char* detail;
};

class BadPrintOptions : public ChartTest, public ::testing::WithParamInterface<BadOptionsCase> {};

// The refusal names the box at fault and the values it takes, after the sentence it always had.
TEST_P(BadPrintOptions, RefusalNamesTheBoxAndItsValues) {
    const BadOptionsCase& c = GetParam();
    frmPrintSetup& d = FormOf<frmPrintSetup>();
    TextBox* boxes[4] = {d.Text1, d.Text2, d.Text3, d.Text4};
    // Only boxes with a text are typed into; the others keep the defaults the dialog opened with.
    for (std::size_t k = 0; k < 4; ++k)
        if (c.texts[k]) boxes[k]->setText(QString::fromLatin1(c.texts[k]));
    // OK stores the typed texts in PrintOptions, where the print command reads them.
    d.Command1_Click();
    dialogs.ExpectMessage(QStringLiteral("Please set valid print options."));
    bool printed = false;
    // The page body only records that it ran, so the check below shows the options were refused
    // before any page was drawn.
    PrintPageCommand([&](PrinterSurface&) { printed = true; });
    EXPECT_FALSE(printed);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              QStringLiteral("Please set valid print options.\n") + QString::fromUtf8(c.detail));
    EXPECT_EQ(dialogs.Messages()[0].title, QStringLiteral("Error"));
}

// Limits scale with zoom: at 200 % the dot size may reach 16383.5, half of the 32767 the frame may
// reach at 100 %. An empty zoom reads as 0, which is not above 0. Font size is bounded by 32767
// whatever the zoom.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BadPrintOptions,
    ::testing::Values(
        BadOptionsCase{
            "NegativeDot", {"-1", nullptr, nullptr, nullptr}, "\"Dot Size\" takes a number of 0 or more."},
        BadOptionsCase{"NegativeFrame",
                       {nullptr, "-3", nullptr, nullptr},
                       "\"Picture Frame Thickness\" takes a number of 0 or more."},
        BadOptionsCase{"EmptyZoom", {nullptr, nullptr, "", nullptr}, "\"Zoom (%)\" takes a number above 0."},
        BadOptionsCase{
            "NegativeZoom", {nullptr, nullptr, "-50", nullptr}, "\"Zoom (%)\" takes a number above 0."},
        BadOptionsCase{"FontOfLetters",
                       {nullptr, nullptr, nullptr, "big"},
                       "\"Font Size\" takes a number above 0 up to 32767."},
        BadOptionsCase{"HugeFont",
                       {nullptr, nullptr, nullptr, "40000"},
                       "\"Font Size\" takes a number above 0 up to 32767."},
        BadOptionsCase{"DotTooWideAtDoubleZoom",
                       {"20000", nullptr, "200", nullptr},
                       "\"Dot Size\" takes a number from 0 to 16383.5 at a zoom of 200 %."},
        BadOptionsCase{"FrameTooWide",
                       {nullptr, "40000", nullptr, nullptr},
                       "\"Picture Frame Thickness\" takes a number from 0 to 32767 at a zoom of 100 %."},
        BadOptionsCase{"ZoomBeyondThePrintersIntegers",
                       {"0", "0", "1E9", nullptr},
                       "\"Zoom (%)\" takes a number above 0 up to 671088."}),
    [](const ::testing::TestParamInfo<BadOptionsCase>& info) { return std::string(info.param.name); });

// ExpectPrint(false) answers the print dialog with a cancel: no message is shown and the pointer
// is back to default.
TEST_F(PrintCommand, CancelPrintsNothingAndSaysNothing) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    dialogs.ExpectPrint(false);
    f.Print_Click();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(MousePointer(), PointerDefault);
}

TEST_F(PrintCommand, ChartPageToAPdfFile) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    dialogs.ExpectPrint(true, 2, 2, pdf);
    f.Print_Click();
    const QByteArray bytes = read(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each page object is written as "/Type /Page" followed by a newline, carriage return or
    // blank. Counting those three forms leaves out "/Type /Pages", so the sum is the number of
    // pages, here exactly one.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842")); // landscape, as chosen in the dialog
    // An almost empty page would fall below the lower bound; the upper bound keeps the file under
    // 10 MiB.
    EXPECT_GT(bytes.size(), 10000);
    EXPECT_LT(bytes.size(), 10 * 1024 * 1024);
    EXPECT_EQ(MousePointer(), PointerDefault);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// The folder does not exist inside the temporary dir, so the file cannot be created. The result is
// one Error message naming the path, no file, and the default pointer.
TEST_F(PrintCommand, UnwritableFileSaysSoAndLeavesNoFile) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    const QString pdf = dir.filePath(QStringLiteral("missing/folder/chart.pdf"));
    dialogs.ExpectPrint(true, 1, 1, pdf);
    dialogs.ExpectMessage(pdf);
    f.Print_Click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(MousePointer(), PointerDefault);
}

// A page that fails half-way leaves no half file.
TEST_F(PrintCommand, FailureInThePageAbandonsTheDocument) {
    const QString pdf = dir.filePath(QStringLiteral("half.pdf"));
    dialogs.ExpectPrint(true, 1, 1, pdf);
    dialogs.ExpectMessage(pdf);
    // The body turns the hourglass on, draws a line and throws mid-page. The command must drop the
    // partial PDF, show the queued message and put the pointer back to default.
    PrintPageCommand([](PrinterSurface& p) {
        SetMousePointer(PointerHourglass);
        p.Line(0, 0, 1000, 1000, Qt::black);
        throw PrinterError(QStringLiteral("paper out"));
    });
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(MousePointer(), PointerDefault);
}

} // namespace
