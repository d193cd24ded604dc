#pragma once
// The magnifier: an enlarged square of the interpolation map around a clicked point, with the
// map's marks, read-out and highlight. A click inside it centres it again.

#include "platform/forms.h"
#include "platform/picture.h"

class frmQuilmeraMag : public Form {
  public:
    frmQuilmeraMag();
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;

    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Picture2_MouseMove(int button, int shift, double x, double y);

    PictureBox* Picture2; // square, in degrees once DrawMagnifier has set its scale

  private:
    void closed(); // the map is drawn again without the magnifier's frame
    bool closedDone_ = false;
};

// Draws the magnifier on the square of side 2 f r degrees centred on (x, y), r the search radius,
// and shows it. A radius not above 0 gives no square: nothing is drawn or shown.
void DrawMagnifier(float x, float y, float f);
