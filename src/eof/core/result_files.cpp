/*
 * Builds the text of the three result files (component loadings, reference scores and fossil
 * scores) from the program-wide records as CSV bytes. Each file opens with the same head (title,
 * stamp, reference file name), then the counts and the pre-treatment, then the "EOF No.:" and
 * "Contribution:" lines, then one line per taxon, site or sample. The scores and loadings are read
 * from the Eof tables left by ComputeEOFs and ProjectFossil. Values beyond the size of a table or
 * name list are written as 0 or an empty name. The optional progress callback is called once per
 * written row.
 */
#include "eof/core/result_files.h"

#include "data/core/text_writer.h"
#include "display/core/envelope.h"

namespace {

void head(CsvWriter& w, const char* title, const QString& stamp) {
    w.text(QString::fromLatin1(title)).endLine();
    w.text(QStringLiteral("Date/Time: ")).text(stamp).endLine();
    w.text(QStringLiteral("Reference data file: ")).text(Ref.RefFileName).endLine();
}

void pretreatmentLines(CsvWriter& w, const PretreatmentSettings& s) {
    w.text(QStringLiteral("Data pre-treatment: "))
        .text(s.convertToProportions ? QStringLiteral("Proportion") : QStringLiteral("Raw data"))
        .endLine();
    w.text(QStringLiteral("Enhancing minor taxa: "))
        .text(!s.enhance     ? QStringLiteral("N/A")
              : s.logEnhance ? QStringLiteral("Log")
                             : QStringLiteral("Square root"))
        .endLine();
    w.text(QStringLiteral("Type of matrix: "))
        .text(s.correlation ? QStringLiteral("Correlation") : QStringLiteral("Variance/Covariance"))
        .endLine();
}

// "EOF No.:" and "Contribution:" lines, each optionally after an empty first item.
void eofLines(CsvWriter& w, int n, bool leadingEmpty) {
    // The fossil file passes true, so the label falls in column 2 and the numbers start in column
    // 3, above the scores that follow its Depth and Envelope columns.
    if (leadingEmpty) w.empty();
    w.text(QStringLiteral("EOF No.:"));
    for (int k = 1; k <= n; ++k)
        w.number(k);
    w.endLine();
    if (leadingEmpty) w.empty();
    w.text(QStringLiteral("Contribution:"));
    for (int k = 1; k <= n; ++k)
        w.number(k < int(Eof.EOFPercent.size()) ? Eof.EOFPercent[k] : 0.0f);
    w.endLine();
}

void countLine(CsvWriter& w, const char* label, int count) {
    w.text(QString::fromLatin1(label)).number(count).endLine();
}

// Score columns 1..n of one row, never beyond the table.
void scoreRow(CsvWriter& w, const Table& t, int row, int n) {
    // Column 0 of a table holds no score, so a table with 4 columns has scores in columns 1..3
    // only; with n = 5, columns 4 and 5 are written as 0.
    const int cols = std::min<int>(n, int(t.cols()) - 1);
    for (int k = 1; k <= n; ++k)
        w.number(k <= cols && row < t.rows() ? t(row, k) : 0.0);
}

} // namespace

QByteArray LoadingFileText(const QString& stamp, const RowProgress& progress) {
    const int n = Pca.EOFTaxonCount;
    CsvWriter w;
    // About 20 bytes per written value, over n + 8 lines of n + 1 items.
    w.reserve(qsizetype(n + 8) * (n + 1) * 20);
    head(w, "Strativ 1.0 output file (component loading)", stamp);
    countLine(w, "No. of reference taxa: ", Ref.RefTaxonCount);
    countLine(w, "No. of reference sites: ", Ref.RefSiteCount);
    eofLines(w, n, false);
    for (int t = 1; t <= n; ++t) {
        if (progress) progress(t);
        // Names are 1-based like the rows; a taxon with no name gets an empty item.
        w.text(t < int(Ref.RefTaxonNames.size()) ? Ref.RefTaxonNames[t] : QString());
        scoreRow(w, Eof.EOFLoadings, t, n);
        w.endLine();
    }
    return w.bytes();
}

QByteArray ReferenceScoreFileText(const QString& stamp, const PretreatmentSettings& s,
                                  const RowProgress& progress) {
    // The columns here follow the reference taxon count.
    const int n = Ref.RefTaxonCount;
    CsvWriter w;
    w.reserve(qsizetype(Ref.RefSiteCount + 12) * (n + 1) * 20);
    head(w, "Strativ 1.0 output file (component score for reference dataset)", stamp);
    pretreatmentLines(w, s);
    countLine(w, "No. of reference taxa: ", Ref.RefTaxonCount);
    countLine(w, "No. of reference sites: ", Ref.RefSiteCount);
    eofLines(w, n, false);
    for (int i = 1; i <= Ref.RefSiteCount; ++i) {
        // The progress values continue after the taxon count, to match sSaveScore's maximum of
        // sites plus taxa. For example, with 10 taxa and 30 sites the bar moves through 11..40 of
        // 40.
        if (progress) progress(Ref.RefTaxonCount + i);
        w.text(i < int(Ref.RefSiteNames.size()) ? Ref.RefSiteNames[i] : QString());
        scoreRow(w, Eof.RefScores, i, n);
        w.endLine();
    }
    return w.bytes();
}

QByteArray FossilScoreFileText(const QString& stamp, const PretreatmentSettings& s,
                               const RowProgress& progress) {
    const int n = Pca.EOFTaxonCount;
    CsvWriter w;
    w.reserve(qsizetype(Fossil.FossilSampleCount + 17) * (n + 2) * 20);
    head(w, "Strativ 1.0 output file (component score for fossil dataset)", stamp);
    w.text(QStringLiteral("Fossil data file: ")).text(Fossil.FossilFileName).endLine();
    pretreatmentLines(w, s);
    countLine(w, "No. of reference taxa: ", Ref.RefTaxonCount);
    countLine(w, "No. of reference sites: ", Ref.RefSiteCount);
    countLine(w, "No. of fossil taxa: ", Fossil.FossilTaxonCount);
    countLine(w, "No. of fossil samples: ", Fossil.FossilSampleCount);

    w.text(QStringLiteral("Taxa name inconsistency: "));
    const Names& mm = Fossil.TaxonNameMismatches;
    // Item 0 of the list holds the number of mismatched names as text, and the names follow in
    // items 1..c. The loop also stops at the end of the list.
    const int c = mm.empty() ? 0 : mm[0].toInt();
    for (int i = 1; i <= c && i < int(mm.size()); ++i)
        w.text(mm[i]);
    w.endLine();
    w.text(QStringLiteral("Tightness of envelope: ")).number(Envelope.EnvelopeTolerance).endLine();
    eofLines(w, n, true);

    w.text(QStringLiteral("Depth")).text(QStringLiteral("Envelope"));
    for (int k = 1; k <= n; ++k) {
        bool selected = false;
        // An EOF column is marked "Yes" when its number is one of the selected axes 1..AxisCount.
        for (int a = 1; a <= View.AxisCount && a < int(View.SelectedAxes.size()); ++a)
            if (View.SelectedAxes[a] == k) {
                selected = true;
                break;
            }
        w.text(selected ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    w.endLine();

    // Only an envelope on the EOFs listed above tests a sample; without one, none is tested.
    const EnvelopeMarksInForce envelope;
    for (int i = 1; i <= Fossil.FossilSampleCount; ++i) {
        // Progress runs from 1 to the sample count, which is fSaveScore's maximum.
        if (progress) progress(i);
        w.text(i < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[i] : QString());
        // Without an envelope in force, the envelope column holds "?".
        if (!envelope.InForce())
            w.text(QStringLiteral("?"));
        else
            w.text(envelope.SampleOutside(i) ? QStringLiteral("Out") : QStringLiteral("In"));
        scoreRow(w, Eof.FossilScores, i, n);
        w.endLine();
    }
    return w.bytes();
}
