#pragma once
// CONISS zonation of the fossil samples: a cluster analysis in which only clusters that are
// neighbours in sample order may merge, so that every cluster is a run of consecutive samples and
// the clusters read as zones beside the pollen diagram.
//
// At every step the two neighbouring clusters with the smallest squared Euclidean distance
// between their profiles merge (compared in single precision, the earliest pair winning a tie).
// The merged cluster takes the plain mean of the two profiles and of the two positions, whatever
// their sizes, and its level is the merge distance plus the levels of both members, so a merge
// never lies below either member.

#include "data/core/records.h"

#include <functional>
#include <vector>

// Clusters samples 1..n, each with the profile proportions(i, 1..m) and the position
// positions[i] on the sample axis, into `out` (every array created anew, see ConissClustering).
// Cells beyond the size of `proportions` count as 0, missing positions as 10 x i.
// `progress`, when given, is called with the merge step s = 1..n - 1 as each step begins.
void ClusterConiss(const Table& proportions, int n, int m, const std::vector<float>& positions,
                   ConissClustering& out, const std::function<void(int)>& progress = {});

// Clusters the current fossil samples (FossilProportions over the EOFTaxonCount taxa, placed on the
// diagram's sample axis) into the record Coniss.
void ComputeConiss(const std::function<void(int)>& progress = {});

// The level of the last merge of the clustering in `c`, the highest of all; 0 when it has fewer
// than two samples and so no merge.
double ConissTopLevel(const ConissClustering& c = Coniss);
