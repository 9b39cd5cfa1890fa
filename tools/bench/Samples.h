#pragma once
#include <vector>

namespace bench {

// Order statistics of a set of timings (any unit); empty sets give 0.
double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double fraction);

}  // namespace bench
