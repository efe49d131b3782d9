#pragma once
// How the tabs of a multi-line strip are split into rows: greedily first,
// then balanced from the last row backwards, then each row stretched to
// fill the strip. Lengths are measured along the strip.
#include <vector>

// The index of the first tab of each row, in strip order. One row when the
// tabs fit into `available`.
std::vector<int> TabRowStarts(const std::vector<int>& lengths, int available);

// The lengths with every row of `starts` stretched to exactly `available`:
// each tab grows by the row's shortfall divided by its tab count, and the
// row's last tab also takes the remainder.
std::vector<int> StretchTabRows(const std::vector<int>& lengths, const std::vector<int>& starts, int available);
