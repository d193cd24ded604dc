#include "calibration/frmCalib.h"

void frmCalib::Command10_Click() {}
void frmCalib::TransferData() {}
void frmCalib::ReturnData() {}
void frmCalib::Command1_Click(int) {}
void frmCalib::DrawScatter(int) {}
void frmCalib::Regression(int) {}
void frmCalib::DrawFittingLine(int) {}
void frmCalib::chRangeRedraw() {}
void frmCalib::Check1_Click() {}
bool frmCalib::GaussianModel() {
    return false;
}
bool frmCalib::GenerateModelLayer() {
    return false;
}
void frmCalib::DescreteModel() {}
void frmCalib::MultipleMatrix(int, int, int, int, float) {}
void frmCalib::Check4_Click() {}
void frmCalib::Slider4_Change() {}
void frmCalib::Smoothing() {}
void frmCalib::NormalizeH() {}
void frmCalib::NormalizeV() {}
void frmCalib::Slider3_Change() {}
void frmCalib::Slider3_MouseMove() {}
void frmCalib::Slider5_Change() {}
void frmCalib::Slider6_Change() {}
void frmCalib::Check5_Click() {}
void frmCalib::ComputeConfidenceRegions() {}
void frmCalib::FitSusono() {}
void frmCalib::CalibShowMode() {}
void frmCalib::CalibShowAve() {}
void frmCalib::Check2_Click() {}
void frmCalib::Check6_Click() {}
void frmCalib::Slider1_Change() {}
void frmCalib::Slider2_Change() {}
void frmCalib::Slider1_MouseMove() {}
void frmCalib::Slider2_MouseMove() {}
void frmCalib::Label4_Change(int) {}
void frmCalib::Label4_Click(int) {}
void frmCalib::Label4_DblClick(int) {}
void frmCalib::Command3_Click() {}
void frmCalib::Picture2_Click(int) {}
void frmCalib::ResetRange() {}
void frmCalib::ResetData(int) {}
void frmCalib::ResetModel() {}
void frmCalib::ResetFromSmoothing() {}
void frmCalib::ResetFromNormalizeH() {}
void frmCalib::ResetFromNormalizeV() {}
void frmCalib::ResetCoefficient() {}
void frmCalib::SaveProbabilityMatrix() {}
void frmCalib::SaveConfidenceMatrix() {}
void frmCalib::mnuCommonOutput_Click() {}
void frmCalib::SaveMartixProb_Click() {}
void frmCalib::SaveMatrixConfi_Click() {}
void frmCalib::ShowDetail(int) {}
void frmCalib::DetailProb_Click() {}
void frmCalib::DetailConfi_Click() {}
void frmCalib::Rainbow(float&, float, float, int) {}
void frmCalib::ResetColour() {}
void frmCalib::Check7_Click() {}
void frmCalib::Copy_Click() {}
void frmCalib::CopyFigure(int) {}
void frmCalib::Picture1_MouseDown(int, int, int, double, double) {}
void frmCalib::Picture2_MouseDown(int, int, int, double, double) {}
void frmCalib::Picture1_MouseMove(int, int, int, double, double) {}
void frmCalib::Picture2_MouseMove(int, int, int, double, double) {}
void frmCalib::PrintOptions_Click() {}
void frmCalib::PrintAll_Click() {}
bool WriteCommonOutput(const QString&, const QString&, float, float, float) {
    return false;
}
