#pragma once
// The program-wide records: one instance each for the whole run, read and written directly by
// every window and shared procedure; no data set is passed as an argument.
//
// Conventions: counts and indices are 16-bit signed integers; tables are sized to their counts
// with index 0 reserved (data occupy 1..count; element 0 is empty or holds a total or count
// where a field says so); two-dimensional tables are indexed (row, column).

#include <QString>

#include <Eigen/Core>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

using i16 = std::int16_t;
// Row-major so that one site or sample is contiguous.
using Table = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using TableF = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using Names = std::vector<QString>;

// Missing value in every climate, reconstruction, pair and index table.
constexpr double Missing = -9999.0;

struct Rgb {
    i16 R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

// The modern sites.
struct ReferenceDataSet {
    i16 RefSiteCount = 0;
    i16 RefTaxonCount = 0;
    Names RefSiteNames;  // 0..RefSiteCount, element 0 empty
    Names RefTaxonNames; // 0..RefTaxonCount, element 0 the header's corner cell
    bool RefHasTextLabels = false;
    Table RefData;        // (site, taxon); row 0 and column 0 are 0
    Table RefProportions; // pre-treated copy; column 0 the site total with "%" conversion
    QString RefFileName;
};

// The core samples.
struct FossilDataSet {
    i16 FossilSampleCount = 0;
    i16 FossilTaxonCount = 0;
    Names FossilDepths;     // 0..FossilSampleCount, element 0 empty
    Names FossilTaxonNames; // 0..FossilTaxonCount, element 0 the header's corner cell
    bool FossilEvenSpacing = false;
    Table FossilData;
    Table FossilProportions;
    std::vector<bool> FossilSampleEmpty; // 0..FossilSampleCount
    float DepthScaleTop = 0;
    float DepthScaleHeight = 0;
    QString FossilFileName;
    Names TaxonNameMismatches; // element 0 the number of accepted differences, as text
};

// Which set is the base of the EOF analysis and how it is pre-treated. The pre-treatment
// choices themselves live in the controls of the pre-treatment dialog.
struct PcaSetup {
    bool EOFOnReference = false;
    bool EOFOnFossil = false;
    bool UseCorrelation = true;
    bool MinorTaxaEnhanced = false;
    i16 EOFRowCount = 0;
    i16 EOFTaxonCount = 0;
    i16 EigenOrder = 1000;
};

// What has been computed or drawn; a linked view is redrawn only under its flag.
struct WindowFlags {
    bool EOFDone = false;
    bool FossilProjected = false;
    bool EnvelopeDone = false;
    bool PollenDiagramShown = false;
    bool EOFDiagramShown = false;
    bool ReconstructionDone = false;
    bool ErrorModelDone = false;
    bool CalibDone = false;
    bool HistDone = false;
    bool EccShown = false;
    bool ClimateLoaded = false;
    // The climate table in use was made by an interpolation run (its sites are the run's targets,
    // its accuracy pairs the calibration's station pairs), however it came into use.
    bool ClimateInterpolated = false;
    // ... and the tool that made it is still open and has not handed it over by "Return to Strativ":
    // a change of the tool's settings withdraws the table, since it no longer matches what they show.
    bool RunClimatePending = false;
    bool CalibWindowOpen = false;
    bool AccuracyWindowActive = false;
    bool RangeSyncInProgress = false;
    bool InterpolationMapActive = false;
};

// Results of the EOF analysis and of the projection.
struct EOFResult {
    Table EOFMatrix;    // (taxon, taxon)
    Table EOFAugmented; // work copy handed to the solver
    Table EOFEigen;     // 0..N+1 by 0..N: eigenvector k in rows 1..N, eigenvalue in row N+1
    Table EOFLoadings;  // (taxon, EOF)
    std::vector<float> EOFPercent;
    std::vector<float> EOFCumPercent;
    // The statistics the reference scores were made with, which the fossil projection reuses.
    // Row 0 by taxon: the mean (TaxonMeans) and standard deviation (TaxonSDs) of RefData, under
    // both matrices. Row 1 by taxon: the divisor that turns a taxon's deviations from its mean into
    // the projected input (TaxonSDs) and the mean of that input over the sites (TaxonMeans, 0 up to
    // round-off). The divisor is the standard deviation under "Correlation" (standardised data)
    // and 1 under "Variance / Covariance" (the deviations themselves, whose principal axes the
    // eigenvectors of a covariance matrix are); 0 for a taxon without spread, whose input is 0.
    // Row 2 by EOF: the mean and standard deviation of the raw scores, which scale every EOF's
    // scores to mean 0 and standard deviation 1 over the sites.
    Table TaxonMeans;         // 0..2 by 0..N
    Table TaxonSDs;           // 0..2 by 0..N
    Table RefRawScores;       // (site, EOF): (input - row 1 mean) times the eigenvectors
    Table RefScores;          // (site, EOF)
    Table FossilStandardised; // (sample, taxon): the fossil input, by the reference rows 0 and 1
    Table FossilRawScores;    // (sample, EOF)
    Table FossilScores;       // (sample, EOF)
};

// What the rotating EOF display shows.
// The EOFs the envelope and the analogue distances take from the axis arrays, as the axis panel
// compares them: MoreAxes, SelectedAxes 1..AxisCount and the three display axes SelectedAxes 1..3.
struct AxisSet {
    bool moreAxes = false;
    std::vector<int> axes;
    std::array<i16, 3> display{};
    bool operator==(const AxisSet&) const = default;
};

struct DisplayState {
    std::vector<i16> DisplayAxes{0, 1, 2, 3};
    std::vector<i16> SelectedAxes{0, 1, 2, 3};
    i16 AxisCount = 2;
    bool MoreAxes = false;
    i16 FixedAxisCount = 0;
    // The axes the envelope and the reconstruction were last built on by the axis panel's
    // "Reflect" or "OK" or by the 2-D/3-D choice; kept over the panel's unloads, so that a
    // change that took effect without them (the "Set more axes" tick, a choice in an axis box,
    // then a close by the close box) is built on at the next "OK". None before the panel's
    // first load.
    std::optional<AxisSet> AppliedAxes;
    i16 CurrentTaxon = 1;
    i16 CurrentSite = 1;
    i16 CurrentSample = 1;
    i16 CurrentParam = 1;
    double ScoreRange = 4;
    double LoadingRange = 0;
    i16 ScoreTickStep = 0;
    i16 LoadingTickStep = 0;
    std::array<double, 3> ViewAngles{0, 0, 0};
    float RotationStep = 0.01f;
    i16 LabelFontSize = 7;
    std::vector<float> TaxonScreenX, TaxonScreenY, TaxonScreenZ;
    std::vector<float> SiteScreenX, SiteScreenY, SiteScreenZ, SiteStereoX;
    std::vector<float> SampleScreenX, SampleScreenY, SampleScreenZ;
};

// What the marks of an envelope were computed from: the EOFs, in the order of the axis list; the
// tolerance; and the scores of the reference sites and of the fossil samples on those EOFs, as
// the projections read them ((site or sample, entry 1..n of Axes); row and column 0 are 0).
struct EnvelopeInputs {
    std::vector<int> Axes;
    float Tolerance = 0;
    Table RefScores, FossilScores;
};

// The envelope of the reference sites and the samples outside it.
struct EnvelopeState {
    Table EnvelopeDirections; // (component, direction)
    i16 EnvelopeDirectionCount = 0;
    float EnvelopeTolerance = 0.1f;          // the tightness shown (slider / 10); Inputs holds the one used
    std::vector<bool> SiteOnEnvelope;        // 0..RefSiteCount
    std::vector<bool> FossilOutsideEnvelope; // 0..FossilSampleCount
    // What the marks were computed from; none before the first computation and after a reset.
    // Marks are in force only while every one of these equals what is in use now (the EOFs in
    // use, EnvelopeTolerance as the tightness slider sets it, the scores): otherwise no view shows
    // them and no file writes them (EnvelopeInForce).
    std::optional<EnvelopeInputs> Inputs;
};

// The shared colour model: palette, dot colours and the colour scale.
struct ColourScheme {
    float ColourBreaks[3][4] = {}; // (channel, corner)
    float ColourThreshold = 0;
    float ZEnhance = 0;
    i16 CellRGB[3] = {};
    bool ColourChanged = false;
    bool GreyMode = false;
    Rgb ColourAxis, ColourSite, ColourHighlight, ColourFossil, ColourDiagram, ColourRecon;
    i16 DotR[2] = {}, DotG[2] = {}, DotB[2] = {};
};

// The inputs of an interpolation run: the tool's settings as numbers, and the stations and
// targets the run estimated from and at.
struct InterpolationRunInputs {
    bool NearestStation = false; // "Minimum distance"; otherwise inverse-distance weighting
    int Exponent = -2;
    double Radius = 3;
    QString StationFile;
    int StationCount = 0, TargetCount = 0;
    bool operator==(const InterpolationRunInputs&) const = default;
};

// Observed climate of the reference sites, from the reconstruction window's climate import or
// from the interpolation tool.
struct ClimateTable {
    Table RefClimate; // (site, parameter), 0..RefSiteCount by 0..ClimateParamCount; Missing where unknown
    Names ClimateParamNames; // 0 the header's corner cell, 1..ClimateParamCount the parameter names
    i16 ClimateParamCount = 0;
    Names ClimSiteIds; // 0..RefSiteCount: the row labels of the climate file
    bool ClimIdIsText = false;
    QString ClimFileName; // the last climate file read to its end
    // 0 the number of accepted site-label differences as text, then each as "[label]/[name]";
    // sized 0..RefSiteCount, since every site may differ.
    Names SiteNameMismatches;
    // A NewResultStamp taken when the table is installed (read from a file or handed back by an
    // interpolation run); 0 for none. A search or an error model records the stamp of the table
    // it read, so that it is in force only on that table.
    std::uint64_t Stamp = 0;
    // The run a table handed back by the interpolation tool was estimated by; none for a table
    // read from a file. The tool may run again or change its settings after the hand-over, so the
    // files written from this table name the run from here, not from the tool's last run.
    std::optional<InterpolationRunInputs> Run;
};

// How the minor taxa are enhanced before the distances and the EOF analysis.
enum class Enhancement { None, SquareRoot, Log };

// The settings of the reconstruction window that the search reads.
struct AnalogueSettings {
    bool eofScores = false;                      // distance on EOF scores instead of taxon proportions
    Enhancement enhancement = Enhancement::None; // applied to the proportions only
    int maxAnalogues = 8;                        // K: the nearest usable sites kept
    int slotColumns = 20;                        // width of AnalogueSite (at least K)
    int minAnalogues = 0;                        // used even when farther than the threshold
    double threshold = 0.2;                      // AnalogueThreshold
    bool inverseWeighting = true;
    bool squareRootWeights = false; // weights 1 / sqrt(d) ("Distance") instead of 1 / d
    int threads = 0;                // 0: every core
    bool operator==(const AnalogueSettings&) const = default;
};

using TableI16 = Eigen::Matrix<i16, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The analogue reconstruction of every climate parameter for every fossil sample, and the
// leave-one-out estimates of the reference sites. Every search allocates its fields afresh.
struct ReconstructionResult {
    Table ReconValues;    // (sample, parameter); Missing without analogue; column 0 the analogues used
    Table ReconErrorLow;  // (sample, parameter): smallest observed value among the analogues used
    Table ReconErrorHigh; // largest observed value among them
    std::vector<i16> AnalogueCount;            // 0..FossilSampleCount
    TableI16 AnalogueSite;                     // (sample, slot 0..slider maximum); 0 in a slot without a site
    TableF AnalogueDistance;                   // (sample, slot 0..K); 9999 in a slot without a site
    std::vector<float> ParAxisMin, ParAxisMax; // 0..ClimateParamCount
    i16 AnalogueColumnCount = 0;               // analogues used for the last fossil sample
    double AnalogueThreshold = 0;
    Table RefClimateEstimate; // (site, parameter): leave-one-out estimates; column 0 the analogues used
    // The EOFs the distances of the last search summed over (distance on EOF values); none for
    // distances on taxon proportions, which do not depend on the axes.
    std::optional<std::vector<int>> SearchAxes;
    // Which search filled the sample fields and which error model RefClimateEstimate (stamps of
    // NewResultStamp, 0 for none): the results built on them record these.
    std::uint64_t SearchStamp = 0, ErrorModelStamp = 0;
    // The rest of what each was computed from: the analogue settings (the thread count left 0, as
    // it changes no result), the EOFs of the error model's distances (as SearchAxes for the
    // search) and the Stamp of the climate table read. Each is in force only while all of these
    // are what the reconstruction window shows (ReconstructionInForce, ErrorModelInForce).
    AnalogueSettings SearchSettings, ErrorModelSettings;
    std::optional<std::vector<int>> ErrorModelAxes;
    std::uint64_t SearchClimate = 0, ErrorModelClimate = 0;
};

// A single-precision table of three indices, each from 0.
class Table3F {
  public:
    Table3F() = default;
    Table3F(int n0, int n1, int n2) { Allocate(n0, n1, n2); }
    // Sizes n0 x n1 x n2, all zero.
    void Allocate(int n0, int n1, int n2) {
        n0_ = n0;
        n1_ = n1;
        n2_ = n2;
        data_.assign(std::size_t(n0) * std::size_t(n1) * std::size_t(n2), 0.0f);
    }
    bool Empty() const { return data_.empty(); }
    int Size(int dimension) const { return dimension == 0 ? n0_ : dimension == 1 ? n1_ : n2_; }
    bool Contains(int i, int j, int k) const {
        return i >= 0 && i < n0_ && j >= 0 && j < n1_ && k >= 0 && k < n2_;
    }
    float& operator()(int i, int j, int k) { return data_[index(i, j, k)]; }
    float operator()(int i, int j, int k) const { return data_[index(i, j, k)]; }

  private:
    std::size_t index(int i, int j, int k) const {
        return (std::size_t(i) * std::size_t(n1_) + std::size_t(j)) * std::size_t(n2_) + std::size_t(k);
    }
    int n0_ = 0, n1_ = 0, n2_ = 0;
    std::vector<float> data_;
};

// Number of rows of each pair file of the calibration.
constexpr int CalibPairRows = 10000;

// The climate-axis grid of the reconstruction and calibration windows, the calibration's pair
// files and its matrix layers.
struct CalibrationGrid {
    i16 HorizSteps = 0;
    double StepWidth = 0;
    // (pair file 0..1, row 0..CalibPairRows, column 0..2): column 1 the estimate, 2 the observation.
    Table3F CalibPairs{2, CalibPairRows + 1, 3};
    // (layer 0..8, grid column, grid row), allocated by the reconstruction window's "Quendrix 3.0".
    Table3F CalibMatrix;
    // By grid column 0..250: the row of the column's mode and of its average (median) row, -9999
    // for a column whose total is 0.
    std::vector<i16> CalibModeRow = std::vector<i16>(251, -9999);
    std::vector<i16> CalibAverageRow = std::vector<i16>(251, -9999);
    // (grid column 0..250, coefficient 0..1): the probability level of each confidence region.
    TableF CalibRegionLevels = TableF::Zero(251, 2);
    // Value of grid node 0 and the absolute width of the calibration range, set with StepWidth
    // when the calibration window accepts a range.
    float GridOrigin = 0;
    float CalibRangeWidth = 0;
    // The range ends the grid was last set from (node 25 and node 225), with GridOrigin.
    double RangeMin = 0, RangeMax = 0;
    // The least-squares line Y = FitSlope x X + FitIntercept of each pair file (0..1), its
    // correlation, and the residual spread about it (pair file 1 only; the generated error model
    // overwrites index 1 of slope, intercept and spread).
    std::array<float, 2> FitSlope{}, FitIntercept{}, FitCorrelation{}, FitResidualSD{};
};

// What the calibration matrix handed to the reconstruction window ("Return") was computed with.
// The reconstruction window's files and pictures read the grid and the settings from here, not
// from either window's controls, which may have moved on since. Valid while CalibDone is set.
struct ReturnedCalibration {
    double RangeMin = 0, RangeMax = 0; // the climate values of grid nodes 25 and 225
    double StepWidth = 0;              // climate units per grid node
    QString Coefficient1 = QStringLiteral("68.2"), Coefficient2 = QStringLiteral("95.4"); // in %
    int Smoothing = 10;  // smoothing level in % of the range
    int ModelSpread = 5; // spread of the generated model in % of the range
    // What it was computed from: the climate parameter whose pairs it calibrated and the error
    // model they came from (its stamp); its own stamp, which a histogram built on it records; and
    // the correlations of its two pair files, its caption in the reconstruction window.
    i16 Param = 0;
    std::uint64_t ErrorModel = 0, Stamp = 0;
    QString Caption;
};

// The histogram matrix of the calibrated reconstruction over the fossil sequence.
struct HistogramMatrix {
    i16 VertSteps = 0;
    Table3F HistMatrix;             // (layer 0..1, column 0..HorizSteps, level 0..VertSteps)
    std::vector<i16> HistLevelFrom; // 0..VertSteps: column of each level's mode cell, -9999 when none
    std::vector<i16> HistLevelTo;   // 0..VertSteps: column of each level's average cell, -9999 when none
    // What it was built from besides VertSteps (the levels of its picture): the parameter and
    // smoothing level of the curve, the search that reconstructed it and the calibration (stamps).
    i16 Param = 0;
    int Smoothing = 0;
    std::uint64_t Search = 0, Calibration = 0;
};

// The running mean of the reconstruction curve, 0..FossilSampleCount, rebuilt by every redraw of
// the curve; the histogram build uses the same arrays as its work space.
struct SmoothedCurve {
    std::vector<float> SmoothedDepth;
    std::vector<float> SmoothedValue;
};

// The interpolation tool's climate stations and target sites (the reference sites with
// coordinates), 0..count. Value columns follow the station file: 1 longitude, 2 latitude,
// 3 altitude, 4 temperature and 5 precipitation lapse rate (per 100 m), 6.. climate parameters.
struct InterpolationTables {
    QString StationFileName; // the station file the tables were read from
    Names TargetNames;
    std::vector<double> TargetLon, TargetLat, TargetAlt;
    Names StationNames;                  // 0..StationCount
    Table StationValues;                 // (station, column) as read; Missing where blank
    Table TargetLapse;                   // (target, column): lapse rate that applies there
    Table StationLapse;                  // (station, column): the same for each station
    Table TargetEstimates;               // (target, column 6..): interpolated; Missing out of range
    Table StationEstimates;              // (station, column 6..): leave-one-out estimates
    std::vector<i16> NearestStation;     // working: nearest station of each site, -9999 none
    Names ColumnNames;                   // 0..ColumnCount, element 0 empty
    std::vector<bool> ColumnNonNegative; // 0..ColumnCount: precipitation columns, never below 0
    i16 ColumnCount = 0;
    i16 StationCount = 0;
    i16 TargetCount = 0;
    std::vector<float> StationLon, StationLat, StationAlt; // 0..StationCount
    bool StationsLoaded = false;
    bool TargetsLoaded = false;
    // What the estimates of the last run were computed from; none before a run, after an import
    // and once a change of the tool's settings has withdrawn the run. The estimates, and the table
    // handed back from them, are in force only while this equals what the tool shows.
    std::optional<InterpolationRunInputs> Run;
};

// The estimate/observation pairs of the interpolation tool's accuracy window: the leave-one-out
// estimate (X) and the observation (Y) of each station, by pair (1..ScatterPairCount) and
// station-table column.
struct AccuracyScatter {
    i16 ScatterPairCount = 0;
    i16 ScatterColumn = 0;
    TableF ScatterPointX, ScatterPointY;
};

// The horizontal layout of the pollen diagram. The fossil import sizes it; the diagram window's
// layout fills it.
struct DiagramLayout {
    std::vector<float> TaxonColumnX; // 0..FossilTaxonCount + 1: x of each fossil taxon's column
    float DiagramScaleX = 0.5f;      // picture units per percent unit (scale slider / 10)
    i16 ColumnGap = 20;              // percent units between two columns
    float LastColumnMax = 0;         // width of the last column: its taxon's largest percentage
    i16 DiagramEOF = 1;              // the EOF whose scores the diagram window's pane draws
};

// The pair of the EOF-climate correlation window: the selected cell (its scatter) and the cell
// last under the pointer.
struct EccSelection {
    i16 EccAxis = 1, EccParam = 1;
    i16 EccCellAxis = 0, EccCellParam = 0;
};

// The last CONISS clustering of the fossil samples, created anew by every run and kept until the
// next. All arrays run 0..FossilSampleCount (the profile also 0..EOFTaxonCount); index 0 is
// unused. Slots 1..c of the working arrays are the clusters still open, in sample order; the merge
// arrays hold one entry per merge step 1..n - 1.
struct ConissClustering {
    TableF ConissProfile;                   // working: (cluster, taxon) the cluster's mean profile
    std::vector<float> ConissClusterPos;    // working: the cluster's position on the sample axis
    std::vector<double> ConissClusterLevel; // working: the cluster's level, 0 for a single sample
    std::vector<double> ConissPairDistance; // working: distance between clusters j and j + 1
    std::vector<float> ConissMergeUpper;    // by step: position of the earlier merged cluster
    std::vector<float> ConissMergeLower;    // by step: position of the later merged cluster
    std::vector<float> ConissMergeLevel;    // by step: level of the cluster formed
};

// The calibration chart: the column-normalised probability of the calibration at twice the grid's
// resolution, filled only by the calibration window's "More details" and read by the chart window
// and its printout. Chart column 2n and row 2r are grid column n and row r; odd indices lie halfway.
// Every array is 0 at start and is rewritten only in the ranges noted, so the rest stays 0.
struct CalibrationChartRecord {
    // (chart column 0..501, chart row 0..501): columns 50..451, rows 0..500 written; never negative.
    TableF ChartProbability = TableF::Zero(502, 502);
    // (chart column, chart row): 0 outside both regions, 1 inside one, 2 inside both, 3 the mode
    // cell; columns 50..450, rows 0..500 written.
    TableF ChartConfidenceClass = TableF::Zero(502, 502);
    // By chart column 50..450: first row of the column's largest probability, -9999 when the
    // column's total is 0.
    std::vector<i16> ChartModeRow = std::vector<i16>(501, 0);
    // By chart column 0..500: first row where the running sum passes half the column's total,
    // -9999 when the total is 0.
    std::vector<i16> ChartAverageRow = std::vector<i16>(501, 0);
    // (chart column 0..500, coefficient 0..1): the final probability level of each region.
    TableF ChartRegionLevels = TableF::Zero(501, 2);
};

// What the calibration window keeps beyond its own life (it is unloaded and loaded again with
// its design values, while these stay until the operation that computes them runs again).
struct CalibWindowFields {
    QString AcceptedRangeMin, AcceptedRangeMax; // the range texts last accepted
    double RowSampleWeight = 0, ColumnSampleWeight = 0;
    // What each pair file (0, 1) holds: its pairs are rows 1..Rows of CalibPairs, and its names
    // and source travel with them, so that no caption outlives the pairs it named. Whatever puts
    // pairs in sets all of it at once; no pairs, no names.
    struct PairFile {
        int Rows = 0;
        QString XName, YName, Source;
    };
    std::array<PairFile, 2> PairFiles;
    bool PairFit1 = false; // pair file 1's own line is fitted (two pairs, X varying)
    // (grid column 0..200, grid row 0..200) over the calibration range: the matrix that the
    // common output file writes, filled by its caller.
    TableF CommonOutMatrix = TableF::Zero(201, 201);
};

inline ReferenceDataSet Ref;
inline FossilDataSet Fossil;
inline PcaSetup Pca;
inline WindowFlags Flags;
inline EOFResult Eof;
inline DisplayState View;
inline EnvelopeState Envelope;
inline ColourScheme Colours;
inline ClimateTable Climate;
inline CalibrationGrid Grid;
inline ReconstructionResult Recon;
inline HistogramMatrix Hist;
inline SmoothedCurve Smoothed;
inline InterpolationTables Interp;
inline DiagramLayout Diagram;
inline AccuracyScatter Accuracy;
inline ConissClustering Coniss;
inline EccSelection Ecc;
inline CalibrationChartRecord CalibrationChart;
inline CalibWindowFields CalibFields;
inline ReturnedCalibration Returned;

// Back to the values every record has before the main window loads (a new run; tests).
void ResetAllRecords();

// A stamp no earlier result of the run carries: a result records the stamps of the results it
// was built on, and is in force only while those are the ones in use.
std::uint64_t NewResultStamp();
