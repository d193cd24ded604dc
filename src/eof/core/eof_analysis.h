#pragma once
// The EOF (principal component) analysis of the reference set and the projection of the fossil
// set onto its axes, over the program-wide records.

#include "data/core/records.h"

#include <functional>

// Called with 1..N as the work advances (one step per eigenvector or per EOF).
using Progress = std::function<void(int step)>;

// Correlation (Pca.UseCorrelation) or variance/covariance matrix of RefData over
// Pca.EOFRowCount sites and Pca.EOFTaxonCount taxa, eigenvectors, loadings, percentages, base
// statistics and reference scores, into Eof. Does not draw and sets no flag.
void ComputeEOFs(const Progress& progress = {});

// All eigenvectors of the symmetric matrix in Eof.EOFAugmented(1..N, 1..N) into Eof.EOFEigen
// (vector k in rows 1..N of column k, its eigenvalue in row N+1), in decreasing order of
// eigenvalue; equal eigenvalues keep a fixed order; round-off below 0 is stored as 0; the sign of
// each vector makes its first non-zero component positive. A row and column that are all 0 give
// that unit vector with eigenvalue 0, after every other vector, in row order.
void ComputeEigenvectors(int n, const Progress& progress = {});

// Fossil scores from Fossil.FossilData with the reference statistics kept by ComputeEOFs.
void ProjectFossil(const Progress& progress = {});
