#pragma once
// The pre-treatment dialog. After its first OK it stays loaded and hidden for the rest of the
// run: its controls are the pre-treatment settings that other windows read.

#include "eof/core/pretreatment.h"
#include "platform/controls.h"
#include "platform/forms.h"

class frmCorrelVar : public Form {
  public:
    frmCorrelVar();
    void Check1_Click();
    void Command1_Click(); // OK: pre-treats the reference set and runs the EOF analysis
    void Form_Unload(int& cancel) override;

    Frame *Frame1, *Frame2, *Frame3, *Frame5;
    OptionArray Option1; // 0 "Correlation", 1 "Variance / Covariance"
    OptionArray Option2; // 0 "Convert to % values", 1 "Don't convert"
    CheckBox* Check1;    // "Enhance minor taxa"
    OptionArray Option3; // 0 "Square root", 1 "Log"
    CommandButton* Command1;
};

// The pre-treatment choices as the dialog's controls hold them (loading it hidden with its
// design values when it was never shown).
PretreatmentSettings CurrentPretreatment();
// A value with the dialog's current enhancement applied.
double EnhanceValue(double x);
