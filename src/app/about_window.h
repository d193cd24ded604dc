#pragma once
// The About windows of the program and of the calibration window share one layout: the tool's
// title and version, a picture, credit and citation labels, and "OK".

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

class AboutWindow : public Form {
  public:
    AboutWindow(const QString& caption, const QString& title);
    void Form_Load() override;
    void Command1_Click();

    TextBox* Text1;
    PictureBox* Picture1;
    ::Label *Label1, *Label2, *Label3;
    CommandButton* Command1;

  protected:
    virtual QString credits() const = 0;
    virtual QString citation() const = 0;

  private:
    void drawEmblem();
};

class frmAbout1 : public AboutWindow {
  public:
    frmAbout1();
    void Form_MouseMove(int button, int shift, double x, double y) override;

  protected:
    QString credits() const override;
    QString citation() const override;
};

class frmAbout2 : public AboutWindow {
  public:
    frmAbout2();

  protected:
    QString credits() const override;
    QString citation() const override;
};
