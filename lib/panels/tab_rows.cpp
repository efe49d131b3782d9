/*
 * Splits tab lengths into rows and pads the rows to an even width, using numbers alone and no
 * control state. The row starts from the first step are the input of the second.
 */
#include "lib/panels/tab_rows.h"

#include <cstddef>

using std::size_t;

namespace {

// A tab longer than `available` still gets a row, alone: 120 and 40 with 100 available give starts
// 0 and 1.
std::vector<int> GreedyStarts(const std::vector<int>& lengths, int available) {
    std::vector<int> starts;
    int rowLength = 0;
    for (int i = 0; i < int(lengths.size()); ++i) {
        if (starts.empty() || (rowLength > 0 && rowLength + lengths[size_t(i)] > available)) {
            starts.push_back(i);
            rowLength = 0;
        }
        rowLength += lengths[size_t(i)];
    }
    return starts;
}

}  // namespace

std::vector<int> TabRowStarts(const std::vector<int>& lengths, int available) {
    const std::vector<int> greedy = GreedyStarts(lengths, available);
    if (greedy.size() < 2) return greedy;
    // Greedy rows leave the last row short; rows are refilled from the end,
    // each with at most an even share of the tabs, as long as that moves a
    // row's start earlier.
    std::vector<int> starts = greedy;
    // Seven tabs of 40 with 210 available start greedily at 0 and 5. The share is 7 / 2 = 3, so
    // the last row takes tabs 6, 5 and 4 and the starts become 0 and 4.
    const int perRow = int(lengths.size()) / int(greedy.size());
    int row = int(greedy.size()) - 1;
    int count = 0, rowLength = 0;
    for (int i = int(lengths.size()) - 1; i >= 0 && row > 0; --i) {
        const int length = lengths[size_t(i)];
        if (count > 0 && (rowLength + length > available || count + 1 > perRow)) {
            if (i + 1 >= greedy[size_t(row)]) break;
            starts[size_t(row)] = i + 1;
            --row;
            count = 0;
            rowLength = 0;
        }
        ++count;
        rowLength += length;
    }
    return starts;
}

std::vector<int> StretchTabRows(const std::vector<int>& lengths, const std::vector<int>& starts, int available) {
    std::vector<int> stretched = lengths;
    for (size_t row = 0; row < starts.size(); ++row) {
        const int first = starts[row];
        const int end = row + 1 < starts.size() ? starts[row + 1] : int(lengths.size());
        const int count = end - first;
        if (count <= 0) continue;
        int total = 0;
        for (int i = first; i < end; ++i) total += lengths[size_t(i)];
        // Four tabs of 40 in 210 lack 50: each gains 12 and the last 2 more, giving 52, 52, 52,
        // 54. A single overlong tab has a negative shortfall and shrinks to fit.
        const int shortfall = available - total;
        for (int i = first; i < end; ++i) stretched[size_t(i)] += shortfall / count;
        stretched[size_t(end - 1)] += shortfall % count;
    }
    return stretched;
}
