#pragma once
// The interpolation tool: map, magnifier, accuracy scatter and file-format help.

#include "platform/controls.h"
#include "platform/forms.h"

class frmQuilmera : public Form {
  public:
    frmQuilmera();
    void Form_Unload(int& cancel) override;

    CommandButton* Command1; // "Return to Strativ"
};

class frmQuilmeraMag : public Form {
  public:
    frmQuilmeraMag();
};

class frmQuilmeraCorrel : public Form {
  public:
    frmQuilmeraCorrel();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;

    ComboBox* Combo1; // climate parameter of the accuracy scatter
};

class frmQuilmeraHelp : public Form {
  public:
    frmQuilmeraHelp();
};

// Marks the analogues of the current fossil sample on the map and the magnifier, while the map
// is active and a reconstruction is shown.
void ShowAnaloguesOnMap();
