// A walk through the joins between the windows, as a user clicks through a working day: from a
// fixed list of seeds, random sequences of the user's operations (one table: name, when it is
// possible, what it does) on the example data, and after every step one table of invariants
// (name, check), each comparing what a window shows or a save writes with a fresh computation,
// by the program's own cores, from the inputs it is labelled with.
//
// A failure names the seed, the invariant and every step taken, so the walk can be replayed.
// In CI each seed walks WalkStepsDefault steps; a longer walk is asked for by the environment:
//   STRATIV_WALK_STEPS=N   steps per seed (default 150)
//   STRATIV_WALK_SEEDS=N   N further seeds after the fixed ones (named Seed5000, Seed5001, ...)
#include "analogue/core/analogue_search.h"
#include "app/join_walk.h"
#include "chart/chart_windows.h"
#include "display/core/envelope.h"

#include <cstdlib>
#include <string>

namespace {

using namespace walk;

// ---- operations -----------------------------------------------------------------------------

bool shown(QWidget* w) {
    // A control is usable only when it is both visible and enabled. A null pointer, as from a
    // window not loaded, gives false, so the guards can pass IfLoaded results straight in.
    return w && w->isVisible() && w->isEnabled();
}
// Gives the loaded form of type T only if a user could act on it now, that is shown and enabled,
// as it is not while a modal panel disables it; otherwise null. A loaded but hidden form counts as
// absent, unlike with IfLoaded.
template <class T> T* visibleForm() {
    T* f = IfLoaded<T>();
    return f && f->Visible() && f->isEnabled() ? f : nullptr;
}
// Command11 toggles between computing an envelope and resetting it, and its caption tells which
// one applies: the reset caption means an envelope is in force. It dereferences the main window
// unchecked, and each guard that calls it tests mainUsable first.
bool EnvelopeInForce() {
    return IfLoaded<frmMain>()->Command11->Caption() == QLatin1String("Reset envelope");
}
// Box 1 is the X box and box 2 the Y box in the panel's Combo1 array. This gives false when the
// panel is hidden or disabled, or when that box is disabled, as happens after "Set more axes".
bool axisBoxUsable(int box) {
    frmControl* panel = visibleForm<frmControl>();
    return panel && ::Enabled(panel->Combo1[std::size_t(box)]);
}
// The main window is missing after a quit path, and it is disabled while the axis panel is open,
// so this also rules out main-window steps during a panel session.
bool mainUsable() {
    frmMain* m = IfLoaded<frmMain>();
    return m && m->isEnabled();
}
// A loaded but hidden panel also blocks opening, because only the absence of the form lets the
// step open it.
bool axisPanelToOpen() {
    return mainUsable() && Flags.EOFDone && !IfLoaded<frmControl>();
}

// Built once on the first call and shared by every seed. Each entry's guard is read when the next
// step is picked, so an operation whose window or control is not usable now is never drawn.
// Weights are relative: when both steps are possible, a weight-12 step is drawn twelve times as
// often as a weight-1 step.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> ops = {
        // Main window: data, pre-treatment, display axes, envelope, fossil scores.
        {"import reference (correlation)", 1,
         [](Walk&) { return mainUsable() && IfLoaded<frmMain>()->Command5->isEnabled(); },
         [](Walk& w) { w.ImportReference(0); }},
        {"import reference (covariance)", 1,
         [](Walk&) { return mainUsable() && IfLoaded<frmMain>()->Command5->isEnabled(); },
         [](Walk& w) { w.ImportReference(1); }},
        {"import fossil", 6, [](Walk&) { return mainUsable() && shown(IfLoaded<frmMain>()->Command6); },
         [](Walk& w) { w.ImportFossil(); }},
        {"open reconstruction window", 6,
         [](Walk&) { return mainUsable() && shown(IfLoaded<frmMain>()->Command8); },
         [](Walk&) { IfLoaded<frmMain>()->Command8->click(); }},
        {"2-D", 1,
         [](Walk&) { return mainUsable() && Flags.EOFDone && !IfLoaded<frmMain>()->Option4[0].Value(); },
         [](Walk&) { IfLoaded<frmMain>()->Option4[0].setValue(true); }},
        {"3-D", 1,
         [](Walk&) { return mainUsable() && Flags.EOFDone && !IfLoaded<frmMain>()->Option4[1].Value(); },
         [](Walk&) { IfLoaded<frmMain>()->Option4[1].setValue(true); }},
        {"Envelop", 3,
         [](Walk&) { return mainUsable() && shown(IfLoaded<frmMain>()->Command11) && !EnvelopeInForce(); },
         [](Walk&) { IfLoaded<frmMain>()->Command11->click(); }},
        {"Reset envelope", 1,
         [](Walk&) { return mainUsable() && shown(IfLoaded<frmMain>()->Command11) && EnvelopeInForce(); },
         [](Walk&) { IfLoaded<frmMain>()->Command11->click(); }},
        {"automatic axis change on", 1,
         [](Walk&) { return mainUsable() && Flags.EOFDone && !IfLoaded<frmMain>()->Option6[0].Value(); },
         [](Walk&) { IfLoaded<frmMain>()->Option6[0].setValue(true); }},
        {"automatic axis change steps", 4,
         [](Walk&) { return IfLoaded<frmMain>() && IfLoaded<frmMain>()->Timer2->Enabled() && Flags.EOFDone; },
         [](Walk&) { IfLoaded<frmMain>()->Timer2_Timer(); }},
        {"save fossil scores", 1,
         [](Walk&) { return mainUsable() && IfLoaded<frmMain>()->mnuSaveF->Enabled(); },
         [](Walk& w) { w.Save(SaveKind::FossilScores, [] { IfLoaded<frmMain>()->mnuSaveF->Trigger(); }); }},

        // The axis panel.
        {"open axis panel", 2, [](Walk&) { return mainUsable() && Flags.EOFDone && !IfLoaded<frmControl>(); },
         [](Walk&) { IfLoaded<frmMain>()->Command3->click(); }},
        // "Set more axes" disables the axis boxes: no user can pick in them then.
        {"axis panel: choose X", 3, [](Walk&) { return axisBoxUsable(1); }, [](Walk& w) { w.ChooseAxis(1); }},
        {"axis panel: choose Y", 3, [](Walk&) { return axisBoxUsable(2); }, [](Walk& w) { w.ChooseAxis(2); }},
        {"axis panel: set more axes and add an EOF", 3,
         [](Walk&) { return visibleForm<frmControl>() != nullptr; }, [](Walk& w) { w.AddAxis(); }},
        {"axis panel: OK", 3, [](Walk&) { return visibleForm<frmControl>() != nullptr; },
         [](Walk& w) { w.PanelOK(); }},
        {"axis panel: close box", 3, [](Walk&) { return visibleForm<frmControl>() != nullptr; },
         [](Walk&) { IfLoaded<frmControl>()->close(); }},

        // The reconstruction window.
        {"reconstruction: climate file", 1,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command1); },
         [](Walk& w) { w.ImportClimate(); }},
        {"reconstruction: click the window", 2, [](Walk&) { return visibleForm<frmMAT>() != nullptr; },
         [](Walk&) { Activate(*IfLoaded<frmMAT>()); }},
        {"reconstruction: next parameter", 1,
         [](Walk&) {
             // A change of parameter needs at least two entries in the list.
             return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Combo1) &&
                    IfLoaded<frmMAT>()->Combo1->ListCount() > 1;
         },
         [](Walk& w) {
             ComboBox* c = IfLoaded<frmMAT>()->Combo1;
             // Any entry may be chosen, the current one included, so a step can also select again
             // the parameter already shown.
             const int k = int(w.Pick(std::size_t(c->ListCount())));
             // Noted before the selection, so the log names the choice even if the change raises a
             // message.
             w.Note(c->List(k));
             c->setListIndex(k);
         }},
        {"reconstruction: number of analogues", 1,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Slider1); },
         [](Walk& w) {
             // Pick(6) gives 0 to 5, so the slider is set to between 3 and 8 analogues.
             const int k = 3 + int(w.Pick(6));
             w.Note(QString::number(k));
             IfLoaded<frmMAT>()->Slider1->setValue(k);
         }},
        {"reconstruction: distance on EOF values / taxa", 1,
         [](Walk&) { return visibleForm<frmMAT>() && shown(&IfLoaded<frmMAT>()->Option1[1]); },
         [](Walk& w) {
             // Pick(2) gives 0 or 1; option 1 is the EOF-values distance and option 0 the taxa
             // distance.
             const int k = int(w.Pick(2));
             w.Note(k ? QStringLiteral("EOF values") : QStringLiteral("taxa"));
             IfLoaded<frmMAT>()->Option1[k].setValue(true);
         }},
        {"reconstruction: Generate error model", 4,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command3); },
         [](Walk&) { IfLoaded<frmMAT>()->Command3->click(); }},
        {"reconstruction: Morvith 2.5", 8,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command4); },
         [](Walk& w) { w.Morvith(); }},
        {"reconstruction: save analogue details", 1,
         [](Walk&) { return IfLoaded<frmMAT>() && IfLoaded<frmMAT>()->mnuSaveDistAna2->Enabled(); },
         [](Walk& w) { w.Save(SaveKind::Details, [] { IfLoaded<frmMAT>()->mnuSaveDistAna2->Trigger(); }); }},
        {"reconstruction: save Quendrix matrix", 8,
         [](Walk&) { return IfLoaded<frmMAT>() && IfLoaded<frmMAT>()->mnuSaveQuendrix->Enabled(); },
         [](Walk& w) { w.Save(SaveKind::Quendrix, [] { IfLoaded<frmMAT>()->mnuSaveQuendrix->Trigger(); }); }},
        {"reconstruction: save Morvith matrix", 8,
         [](Walk&) { return IfLoaded<frmMAT>() && IfLoaded<frmMAT>()->mnuSaveMorvith->Enabled(); },
         [](Walk& w) { w.Save(SaveKind::Morvith, [] { IfLoaded<frmMAT>()->mnuSaveMorvith->Trigger(); }); }},
        {"reconstruction: close box", 1, [](Walk&) { return visibleForm<frmMAT>() != nullptr; },
         [](Walk&) { IfLoaded<frmMAT>()->close(); }},

        // The interpolation tool.
        {"Launch Quilmera 1.1", 6,
         [](Walk&) {
             // Launch is offered only while no tool window is shown, so a second launch never
             // lands on a visible tool.
             return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command8) &&
                    !visibleForm<frmQuilmera>();
         },
         [](Walk&) { IfLoaded<frmMAT>()->Command8->click(); }},
        {"tool: import stations", 12,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Command0); },
         [](Walk& w) { w.ImportStations(); }},
        {"tool: import targets", 12,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Command2); },
         [](Walk& w) { w.ImportTargets(); }},
        {"tool: Check accuracy", 12,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Command3); },
         [](Walk& w) { w.CheckAccuracy(); }},
        {"tool: choose exponent -1", 3,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Combo1); },
         [](Walk& w) { w.ToolSetting([] { IfLoaded<frmQuilmera>()->Combo1->setListIndex(0); }); }},
        {"tool: choose exponent -2", 3,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Combo1); },
         [](Walk& w) { w.ToolSetting([] { IfLoaded<frmQuilmera>()->Combo1->setListIndex(1); }); }},
        {"tool: type exponent -3", 4,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Combo1); },
         [](Walk& w) {
             // Set as the editable box's text rather than by list index, as typing a value into it
             // would.
             w.ToolSetting([] { IfLoaded<frmQuilmera>()->Combo1->setText(QStringLiteral("-3")); });
         }},
        {"tool: radius 5 / 3", 2,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Text3); },
         [](Walk& w) {
             // Radius 5 or 3 with equal chance. The value is captured by value into the change
             // handed to ToolSetting.
             const QString r = w.Pick(2) ? QStringLiteral("5") : QStringLiteral("3");
             w.Note(r);
             w.ToolSetting([r] { IfLoaded<frmQuilmera>()->Text3->setText(r); });
         }},
        {"tool: method", 2,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(&IfLoaded<frmQuilmera>()->Option1[0]); },
         [](Walk& w) {
             // k selects the method option: 1 interpolation, 0 minimum distance.
             const int k = int(w.Pick(2));
             w.Note(k ? QStringLiteral("Interpolation") : QStringLiteral("Minimum distance"));
             w.ToolSetting([k] { IfLoaded<frmQuilmera>()->Option1[k].setValue(true); });
         }},
        {"tool: Close", 4,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Command4); },
         [](Walk&) { IfLoaded<frmQuilmera>()->Command4->click(); }},
        {"tool: close box", 1, [](Walk&) { return visibleForm<frmQuilmera>() != nullptr; },
         [](Walk& w) { w.CloseToolByItsBox(); }},
        {"tool: Return to Strativ", 6,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Command1); },
         [](Walk& w) { w.ReturnToStrativ(); }},
        {"accuracy window: another column", 1,
         [](Walk&) { return visibleForm<frmQuilmeraCorrel>() != nullptr; },
         [](Walk& w) {
             // An empty list leaves nothing to choose; the step returns at once and changes
             // nothing.
             ComboBox* c = IfLoaded<frmQuilmeraCorrel>()->Combo1;
             if (c->ListCount() == 0) return;
             const int k = int(w.Pick(std::size_t(c->ListCount())));
             w.Note(c->List(k));
             c->setListIndex(k);
         }},
        {"accuracy window: Save matrix", 3, [](Walk&) { return visibleForm<frmQuilmeraCorrel>() != nullptr; },
         [](Walk& w) { w.SaveAccuracyMatrix(); }},

        // The calibration window.
        {"Quendrix 3.0", 3,
         [](Walk&) {
             // Offered only while no calibration window is shown, so the button always opens one
             // afresh.
             return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command6) && !visibleForm<frmCalib>();
         },
         [](Walk&) { IfLoaded<frmMAT>()->Command6->click(); }},
        {"calibration: Close", 2,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Command2); },
         [](Walk&) { IfLoaded<frmCalib>()->Command2->click(); }},
        {"calibration: close box", 1, [](Walk&) { return visibleForm<frmCalib>() != nullptr; },
         [](Walk&) { IfLoaded<frmCalib>()->close(); }},
        {"calibration: type a range, taken", 2,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Text1); },
         [](Walk& w) { w.TypeRange(true); }, true},
        {"calibration: type a range, not taken", 3,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Text1); },
         [](Walk& w) { w.TypeRange(false); }, true},
        {"calibration: import pair file", 4,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Command1[1]); },
         [](Walk& w) { w.ImportPairs(); }},
        {"calibration: Generate model", 2,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Check4); },
         [](Walk&) {
             // Toggles the check box: 1 - 0 gives 1, and 1 - 1 gives 0.
             CheckBox* c = IfLoaded<frmCalib>()->Check4;
             c->setValue(1 - c->Value());
         }},
        {"calibration: coefficient 1", 2, [](Walk&) { return visibleForm<frmCalib>() != nullptr; },
         [](Walk& w) { w.Coefficient(w.Pick(2) ? QStringLiteral("67.7") : QStringLiteral("68.2")); }},
        {"calibration: Start", 12,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Command3); },
         [](Walk& w) { w.Start(); }},
        {"calibration: Return", 12,
         [](Walk&) { return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Command10); },
         [](Walk& w) { w.CalibReturn(); }},
        {"calibration: type a range, not taken, then Ctrl+S", 3,
         [](Walk&) { return visibleForm<frmCalib>() && IfLoaded<frmCalib>()->mnuCommonOutput->Enabled(); },
         [](Walk& w) {
             // The typed range is left pending and the save follows with no click in between. The
             // step's keyboard flag keeps the focus in the range box when Ctrl+S fires.
             w.TypeRange(false);
             w.Save(SaveKind::CommonOutput, [] { IfLoaded<frmCalib>()->mnuCommonOutput->Trigger(); });
         },
         true},
        {"calibration: save common output (Ctrl+S)", 6,
         [](Walk&) { return visibleForm<frmCalib>() && IfLoaded<frmCalib>()->mnuCommonOutput->Enabled(); },
         [](Walk& w) {
             // Keyboard too, so the save fires with the focus wherever the previous step left it,
             // as a shortcut does.
             w.Save(SaveKind::CommonOutput, [] { IfLoaded<frmCalib>()->mnuCommonOutput->Trigger(); });
         },
         true},

        // The tool's exponent box typed into key by key, after a run or not.
        {"tool: type an exponent key by key", 6,
         [](Walk&) { return visibleForm<frmQuilmera>() && shown(IfLoaded<frmQuilmera>()->Combo1); },
         [](Walk& w) { w.TypeExponent(); }, true},
        // The picture slot of the reconstruction window: every repaint after "Morvith 2.5".
        {"reconstruction: Z-enhancement", 3,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Slider5); },
         [](Walk& w) {
             // Pick(7) gives 0 to 6, so the slider is set to 50, 75, and so on up to 200.
             const int v = 50 + 25 * int(w.Pick(7));
             w.Note(QString::number(v));
             IfLoaded<frmMAT>()->Slider5->setValue(v);
         }},
        {"reconstruction: Confidence / Probability", 3,
         [](Walk&) { return visibleForm<frmMAT>() && shown(&IfLoaded<frmMAT>()->Option4[1]); },
         [](Walk& w) {
             // k selects the option: 1 Confidence, 0 Probability.
             const int k = int(w.Pick(2));
             w.Note(k ? QStringLiteral("Confidence") : QStringLiteral("Probability"));
             IfLoaded<frmMAT>()->Option4[k].setValue(true);
         }},
        {"reconstruction: Morvith 2.5, then another window and back", 3,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command4); },
         [](Walk& w) {
             // Morvith leaves the focus in the lower range box. It is taken away with the
             // window-change reason before the main window is activated.
             w.Morvith();
             w.LeaveRangeBox(Qt::ActiveWindowFocusReason);
             Activate(*IfLoaded<frmMain>());
             // Activated again last, as a click back onto the reconstruction window would.
             Activate(*IfLoaded<frmMAT>());
         }},
        {"reconstruction: Morvith 2.5, then File > Save", 3,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command4); },
         [](Walk& w) {
             w.Morvith();
             // Opening the File menu takes the focus with the popup reason. The save itself is
             // left to the separate save steps.
             w.LeaveRangeBox(Qt::PopupFocusReason);
         }},
        {"reconstruction: another window and back", 2, [](Walk&) { return visibleForm<frmMAT>() != nullptr; },
         [](Walk& w) {
             // The same round trip with no run first. Marked keyboard, so a range box focused by
             // an earlier step is still focused when this leaves it.
             w.LeaveRangeBox(Qt::ActiveWindowFocusReason);
             Activate(*IfLoaded<frmMain>());
             Activate(*IfLoaded<frmMAT>());
         },
         true},
        {"reconstruction: open File > Save", 2, [](Walk&) { return visibleForm<frmMAT>() != nullptr; },
         [](Walk& w) { w.LeaveRangeBox(Qt::PopupFocusReason); }, true},
        // The walk's climate file ends with a column on the first one's range boxes.
        {"reconstruction: the parameter on the same range", 2,
         [](Walk&) {
             // This needs the same two-entry list as any change of parameter, since
             // ChooseSameRangeParameter moves between the first and last entries.
             return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Combo1) &&
                    IfLoaded<frmMAT>()->Combo1->ListCount() > 1;
         },
         [](Walk& w) { w.ChooseSameRangeParameter(); }},
        {"calibration: More details (Fig.7)", 2,
         [](Walk&) { return visibleForm<frmCalib>() && IfLoaded<frmCalib>()->PictDrawn(7) == 1; },
         [](Walk&) { IfLoaded<frmCalib>()->Picture2_Click(4); }},
        {"chart: Z slider", 3, [](Walk&) { return visibleForm<frmOutPut2>() != nullptr; },
         [](Walk& w) {
             // Pick(9) gives 0 to 8, so the chart's Z slider is set to 0, 25, and so on up to 200.
             const int v = 25 * int(w.Pick(9));
             w.Note(QString::number(v));
             IfLoaded<frmOutPut2>()->Slider2->setValue(v);
         }},
        // The envelope's tightness, and the axes chosen back to where an envelope was computed.
        {"tightness slider", 3, [](Walk&) { return mainUsable() && shown(IfLoaded<frmMain>()->Slider1); },
         [](Walk& w) {
             // The slider takes 0 to 10, logged as its tenth (7 is logged as 0.7), which is the
             // tightness the main window's label shows.
             const int k = int(w.Pick(11));
             w.Note(QString::number(k / 10.0));
             IfLoaded<frmMain>()->Slider1->setValue(k);
         }},
        {"axis panel: choose X 1", 2,
         [](Walk&) {
             // Offered only while the X box's text is not "1"; the step then selects list index 0.
             return axisBoxUsable(1) && IfLoaded<frmControl>()->Combo1[1]->Text() != QLatin1String("1");
         },
         [](Walk&) { IfLoaded<frmControl>()->Combo1[1]->setListIndex(0); }},
        // A user comparing parameters: a calibration returned, then the parameter on the same range
        // boxes, where no range change withdraws the calibration on the way.
        {"calibration: Return, then the parameter on the same range", 3,
         [](Walk&) {
             // This also needs a loaded reconstruction window with at least two parameters, since
             // the second half changes the parameter there.
             return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Command10) && IfLoaded<frmMAT>() &&
                    IfLoaded<frmMAT>()->Combo1->ListCount() > 1;
         },
         [](Walk& w) {
             // Return first, then the change of parameter, in this order, so that a returned
             // calibration meets the other parameter on the same range boxes.
             w.CalibReturn();
             w.ChooseSameRangeParameter();
         }},
        {"Quendrix 3.0 to Return, then the parameter on the same range", 2,
         [](Walk&) {
             // The calibration window must be hidden, because the compound step starts by opening
             // it from the reconstruction window.
             return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Command6) &&
                    !visibleForm<frmCalib>() && IfLoaded<frmMAT>()->Combo1->ListCount() > 1;
         },
         [](Walk& w) { w.CalibrateThenCompare(); }},
        // The same road as a user takes it, each visit to the panel ended by its close box: the
        // axes away from an envelope, the tightness moved, and the axes back to the envelope's.
        {"axis panel: another X-axis, close box", 2,
         [](Walk&) { return axisPanelToOpen() || axisBoxUsable(1); },
         [](Walk& w) { w.AnotherXAxisThenCloseBox(); }},
        {"axis panel: back to the envelope's axes, close box", 3,
         [](Walk&) {
             // Offered only when an envelope has inputs, "Set more axes" is off, and the EOFs in
             // use differ from the envelope's. The envelope's axis count must also match the
             // display, 3 in 3-D and 2 in 2-D, so the step never tries to restore a 2-D envelope
             // while 3-D is shown, or the reverse.
             return (axisPanelToOpen() || axisBoxUsable(1)) && Envelope.Inputs && !View.MoreAxes &&
                    Envelope.Inputs->Axes != EOFAxesInUse() &&
                    int(Envelope.Inputs->Axes.size()) == (IfLoaded<frmMain>()->Option4[1].Value() ? 3 : 2);
         },
         [](Walk& w) { w.EnvelopeAxesBackThenCloseBox(); }},
        // Edit > Colour Settings > Grey or Colour, from the main window's menu.
        {"Edit > Colour Settings > Grey / Colour", 2, [](Walk&) { return mainUsable(); },
         [](Walk& w) { w.SwitchScheme(); }},
        // The tool closed by its close box, launched again, and the station file (and maybe the
        // target file) imported into the new load.
        {"tool: close box, launch again, import stations", 3,
         [](Walk&) { return visibleForm<frmQuilmera>() != nullptr; }, [](Walk& w) { w.ToolLoadedAfresh(); }},
        {"axis panel: Reflect", 3, [](Walk&) { return visibleForm<frmControl>() != nullptr; },
         [](Walk& w) { w.PanelReflect(); }},
        // Text typed into a parameter box, then the focus leaves it; "Return" pressed after a range
        // was typed and not taken.
        {"reconstruction: text typed into the parameter box", 2,
         [](Walk&) { return visibleForm<frmMAT>() && shown(IfLoaded<frmMAT>()->Combo1); },
         [](Walk& w) { w.TypeIntoParameterBox(IfLoaded<frmMAT>()->Combo1); }},
        {"accuracy window: text typed into the parameter box", 2,
         [](Walk&) {
             return visibleForm<frmQuilmeraCorrel>() && shown(IfLoaded<frmQuilmeraCorrel>()->Combo1);
         },
         [](Walk& w) { w.TypeIntoParameterBox(IfLoaded<frmQuilmeraCorrel>()->Combo1); }},
        {"calibration: type a range, not taken, then press Return", 3,
         [](Walk&) {
             // Both the range box and Return must be usable, because the step types into one and
             // then presses the other.
             return visibleForm<frmCalib>() && shown(IfLoaded<frmCalib>()->Text1) &&
                    shown(IfLoaded<frmCalib>()->Command10);
         },
         [](Walk& w) { w.TypedRangeThenReturn(); }},
    };
    return ops;
}

// ---- invariants -----------------------------------------------------------------------------

const std::vector<Invariant>& Invariants() {
    // Built once and run after every step, in this order. Each check gives an empty text when it
    // holds, so a failing one supplies its own account under the name given here.
    static const std::vector<Invariant> checks = {
        {"the climate table in use is the one its source gives",
         [](Walk& w) { return w.ClimateIsItsSource(); }},
        {"the reconstruction shown is a fresh search on the table and settings in use",
         [](Walk& w) { return w.ReconstructionIsFresh(); }},
        {"the details file names the sites of the table in use",
         [](Walk& w) { return w.DetailsNameTheSites(); }},
        {"nothing of a run whose settings changed is in use", [](Walk& w) { return w.NothingOfAStaleRun(); }},
        {"there is always a way to a reconstruction", [](Walk& w) { return w.WayToAReconstruction(); }},
        {"a run's table not yet handed back can be handed back", [](Walk& w) { return w.ToolReachable(); }},
        {"each pair figure's names and N describe the pairs it holds",
         [](Walk& w) { return w.PairCaptions(); }},
        {"the envelope in force is a fresh envelope on the EOFs and tightness shown",
         [](Walk& w) { return w.EnvelopeOnTheAxesShown(); }},
        {"after OK the plots show the panel's axes", [](Walk& w) { return w.PlotsOnThePanelsAxes(); }},
        {"a saved file carries the inputs its result was computed from",
         [](Walk& w) { return w.SavedFileTrue(); }},

        {"the exponent box shows every key typed into it", [](Walk& w) { return w.ExponentAsTyped(); }},
        {"\"Return to Strativ\" offers only a run with the settings shown",
         [](Walk& w) { return w.HandOverOfTheSettingsShown(); }},
        {"the picture slot shows the figure its caption names, with that figure's own R",
         [](Walk& w) { return w.SlotShowsItsCaptionsFigure(); }},
        {"a calibration or histogram is in use only for the parameter shown",
         [](Walk& w) { return w.ResultsOfTheParameterShown(); }},
        // The envelope and the axis panel.
        {"the current-sample boxes show the envelope in force",
         [](Walk& w) { return w.SampleBoxesShowTheEnvelopeInForce(); }},
        {"the axis panel's list and totals are what \"OK\" applies",
         [](Walk& w) { return w.PanelListIsWhatOKApplies(); }},
        // The search and the error model.
        {"the reconstruction and the error model shown are in force",
         [](Walk& w) { return w.ReconstructionAndErrorModelInForce(); }},
        {"the level lists take the envelope's colour in the scheme in use",
         [](Walk& w) { return w.LevelListsInTheSchemesColour(); }},
        // The interpolation map.
        {"the map's marks are the stations and targets loaded",
         [](Walk& w) { return w.MapMarksAreTheSitesLoaded(); }},
        // The axis panel's session: what is shown, open and usable is in force, or cleared.
        {"every figure and curve shown is in force or cleared",
         [](Walk& w) { return w.FiguresInForceOrCleared(); }},
        {"a calibration window or chart is open only on results in force",
         [](Walk& w) { return w.CalibrationWindowsOnResultsInForce(); }},
        {"\"Quendrix 3.0\" is usable only while the error model is in force",
         [](Walk& w) { return w.CalibrationButtonsOnResultsInForce(); }},
        // Parameter boxes and "Return".
        {"a parameter box shows the parameter in use",
         [](Walk& w) { return w.ParameterBoxesShowTheParameterInUse(); }},
        {"a press on \"Return\" returns the calibration or says why",
         [](Walk& w) { return w.ReturnReturnsOrSaysWhy(); }},
    };
    return checks;
}

// ---- the walk over the seeds -----------------------------------------------------------------

int EnvNumber(const char* name, int fallback) {
    // An unset or empty variable gives the fallback. Otherwise atoi reads it, so text that is not
    // a number gives 0 and "12x" gives 12.
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::vector<unsigned> Seeds() {
    // Picked from a few hundred so that between them they meet, within the steps of a CI run,
    // every join the invariants watch: the interpolation tool's Close and settings, the
    // calibration's captions, range and saves, the matrix files, the envelope and the axis panel.
    std::vector<unsigned> seeds{3, 8, 1015, 1029, 2003, 2024, 2042, 2057, 2059, 2067, 2086, 2145};
    // Each further seed is 5000 plus its index: 3 extra seeds give 5000, 5001 and 5002. A count of
    // zero or less adds none, since the loop does not run.
    const int extra = EnvNumber("STRATIV_WALK_SEEDS", 0);
    for (int k = 0; k < extra; ++k)
        seeds.push_back(5000u + unsigned(k));
    return seeds;
}

// The walk fixture made value-parameterised, so each seed becomes one test instance that runs the
// same walk.
class JoinWalk : public Walk, public ::testing::WithParamInterface<unsigned> {};

TEST_P(JoinWalk, EveryStepKeepsEveryInvariant) {
    // The step count comes from the environment, with the default otherwise. The operation and
    // invariant tables are the static ones built above, the same for every seed.
    Run(GetParam(), EnvNumber("STRATIV_WALK_STEPS", WalkStepsDefault), Operations(), Invariants());
}

// Each instance is named after its seed, for example Seed2024, so a failing seed can be run alone
// by a gtest filter on that name.
INSTANTIATE_TEST_SUITE_P(Seeds, JoinWalk, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

} // namespace
