#pragma once
// The interpolation tool: map, magnifier, accuracy scatter and file-format help.

#include "platform/forms.h"

class frmQuilmera : public Form {
  public:
    frmQuilmera();
    void Form_Unload(int& cancel) override;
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
};

class frmQuilmeraHelp : public Form {
  public:
    frmQuilmeraHelp();
};
