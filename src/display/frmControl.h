#pragma once
// The axis control panel: which EOFs the plots show on their X, Y and Z axes, which EOFs the
// envelope analysis uses, and the share of the total variance of every EOF. While it is open the
// main window is disabled, as for a dialog, without disabling the other windows.

#include "data/core/records.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>
#include <optional>
#include <vector>

class frmControl : public Form {
  public:
    frmControl();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Combo1_Click(int index);
    void Check1_Click();
    void Command1_Click(); // "Add >>"
    void Command2_Click(); // "<< Delete"
    void Command3_Click(); // "Reflect"
    void Command4_Click(); // "OK"
    void List1_GotFocus();
    void List2_GotFocus();
    void VScroll1_Change();

    // Redraws the contribution table, the envelope list and the totals.
    void ShowKiyo();
    // The EOFs "OK" applies, in their order: the display axes of the axis boxes (X and Y in 2-D,
    // X, Y and Z in 3-D), then, with "Set more axes" ticked, the EOFs added to the list. The
    // envelope list and its totals show them, and "OK" and "Reflect" apply them.
    std::vector<int> AxesToApply() const;
    // Lists the axes in use with `displayAxes` (2 or 3) display axes at the head: those, and with
    // "Set more axes" the extra ones, and sets the tick, the boxes and FixedAxisCount to match.
    // The load does it, and so does the 2-D/3-D choice, which may find the panel loaded hidden
    // with the lists of the other dimension; the choice builds the envelope on the axes it
    // leaves, so they count as applied (AppliedAxes); the load counts them only the first time.
    void ListAxesInUse(int displayAxes, bool countAsApplied);

    Frame *Frame1, *Frame2, *Frame3;
    std::array<ComboBox*, 4> Combo1{};   // 1 X, 2 Y, 3 Z
    std::array<::Label*, 4> AxisLabel{}; // 1 "X-Axis", 2 "Y-Axis"; 3 is Label4
    ::Label* Label4;                     // "Z-Axis"
    CheckBox* Check1;                    // "Set more axes"
    ListBox *List1, *List2;
    CommandButton *Command1, *Command2, *Command3, *Command4;
    PictureBox* Picture3;
    std::array<PictureBox*, 3> Picture1;
    ScrollBar* VScroll1;
    PictureBox* Picture2;

  private:
    // The envelope list made to read AxesToApply, and its totals (Picture3, from four EOFs on).
    void showAxesToApply();
    // The fall-back without extra EOFs, the axis arrays and the envelope, as "Reflect" applies them.
    // False when that left the axes as they were last applied: nothing was recomputed then.
    bool applyChoices();
    // The envelope list and AxisCount as last applied, kept from the first edit after it; a close
    // other than "OK" puts them back, so nothing unapplied reaches the axis arrays.
    void keepApplied();
    void applied() { appliedList_.reset(); }
    struct AppliedList {
        std::vector<QString> items;
        i16 axisCount = 0;
    };
    std::optional<AppliedList> appliedList_;

    // The axes in use now.
    static AxisSet axesInUse();
    // The load ticks "Set more axes" to show the state in use, which is not a user's choice.
    bool loading_ = false;
};

// Copies the EOF numbers of the panel's envelope list into SelectedAxes and DisplayAxes (with
// "Set more axes") and switches the main window's automatic axis change to match. The display
// axes restart from the head of the list, unless `place` keeps display axes that step through the
// same EOFs where they are (a panel closed without applying).
enum class StepPlace { Restart, KeepIfSameEOFs };
void ApplyAxisList();
void ApplyAxisList(const ListBox& list, StepPlace place = StepPlace::Restart);
void ApplyAxisList(const std::vector<int>& eofs, StepPlace place = StepPlace::Restart);
