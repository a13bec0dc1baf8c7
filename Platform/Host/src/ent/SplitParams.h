#pragma once
// Sorting the cut parameters of getSplitCurves.
#include <algorithm>
#include <cmath>
#include <vector>

namespace qnent {

// The parameters strictly inside (lo, hi), sorted, without repeats; those
// within eps of an end or of each other are dropped.
inline std::vector<double> interiorParams(const std::vector<double>& params, double lo, double hi, double eps) {
  std::vector<double> out;
  for (double t : params)
    if (std::isfinite(t) && t > lo + eps && t < hi - eps) out.push_back(t);
  std::sort(out.begin(), out.end());
  std::vector<double> uniq;
  for (double t : out)
    if (uniq.empty() || t - uniq.back() > eps) uniq.push_back(t);
  return uniq;
}

}  // namespace qnent
