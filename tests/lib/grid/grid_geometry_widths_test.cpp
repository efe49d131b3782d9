// The width arithmetic of the layout on its own: bands across the client
// width, the columns of a band row across their band, and the passes that
// give width back to the minimums.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lib/grid/grid_geometry_widths.h"

namespace {

using TEdges = std::vector<std::pair<Integer, Integer>>;

// Works for band and column spans alike, as it needs only their Left and Right.
template <class T>
TEdges EdgesOf(const std::vector<T>& spans) {
    TEdges edges;
    for (const T& span : spans) edges.emplace_back(span.Left, span.Right);
    return edges;
}

struct TBandCase {
    const char* Name;
    std::vector<TQzBandSpan> Bands;
    Integer X0, Width, ContentRight;
    bool Adjust;
    TEdges Expected;
    // Both are -1 where no scrolling area is reported: in the fitted cases, and in the unfitted
    // one whose bands are all fixed.
    Integer ScrollLeft, ScrollRight;
};

TQzBandSpan ScrollBand(Integer width, Integer minPx = 0, Integer indent = 0) {
    // The fields are filled by position, and a band span takes the indent before the minimum, the
    // other way round from a column span.
    return {false, width, indent, minPx, 0, 0, 0};
}
TQzBandSpan FixedBand(Integer width) { return {true, width, 0, 0, 0, 0, 0}; }

struct TColumnCase {
    const char* Name;
    std::vector<TQzColumnSpan> Columns;
    Integer X0, Width;
    TEdges Expected;
};

TQzColumnSpan Flex(Integer width, Integer minPx = 0, Integer indent = 0) {
    // Here the minimum comes before the indent, unlike in a band span.
    return {false, width, minPx, indent, 0, 0, 0};
}
TQzColumnSpan FixedWidth(Integer width, Integer minPx = 0) { return {true, width, minPx, 0, 0, 0, 0}; }

}  // namespace

TEST(GridGeometryWidths, RoundsHalvesToTheEvenNeighbour) {
    // An exact half goes to the even neighbour, so 2.5 goes down but 3.5 goes up; anything past
    // the half, like 2.51, rounds as usual.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(7.5), 8);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
}

TEST(GridGeometryWidths, GivesBackTheExcessInPassesNeverBelowTheMinimums) {
    std::vector<TQzGivingWidth> pieces{{10, 8, 0, false}, {10, 8, 0, false}, {100, 0, 0, false}, {5, 9, 0, false}};
    // With the last piece raised from 5 to 9 the widths add up to 129, which is 60 too many for
    // 69. The first two can give only 2 each, so the third gives the other 56 and ends at 44.
    FitAndGiveBack(pieces, 60 + 9);
    EXPECT_EQ(pieces[0].Fit, 8);
    EXPECT_EQ(pieces[1].Fit, 8);
    EXPECT_EQ(pieces[2].Fit, 44);
    // A piece narrower than its minimum is raised to it and gives nothing.
    EXPECT_EQ(pieces[3].Fit, 9);
}

TEST(GridGeometryWidths, GivingBackStopsWhenNothingCanGiveWay) {
    std::vector<TQzGivingWidth> pieces{{30, 20, 0, false}, {30, 25, 0, false}};
    // The minimums add up to 45, so the wanted 10 cannot be reached; the call must still end, with
    // both pieces at their minimum.
    FitAndGiveBack(pieces, 10);
    EXPECT_EQ(pieces[0].Fit, 20);
    EXPECT_EQ(pieces[1].Fit, 25);
}

TEST(GridGeometryWidths, BandsTable) {
    // Cumulative shares of 100 among three equal bands put the edges at 33 and 66, fractions
    // dropped, and the last band takes the remaining 34. An indent is set aside first: (230 - 30)
    // / 2 = 100 each, and the first band gets its 30 on top. In the unfitted case wider than the
    // room, the right-fixed band is pinned at 340 to 400 and overlaps the scrolling band there, so
    // the scrolling area ends at 340.
    const std::vector<TBandCase> cases{
        {"proportional", {ScrollBand(100, 10), ScrollBand(200, 10)}, 0, 600, 600, true, {{0, 200}, {200, 600}}, -1, -1},
        {"cumulative shares",
         {ScrollBand(1), ScrollBand(1), ScrollBand(1)},
         0,
         100,
         100,
         true,
         {{0, 33}, {33, 66}, {66, 100}},
         -1,
         -1},
        {"left fixed keeps its width",
         {FixedBand(50), ScrollBand(100), ScrollBand(100)},
         0,
         450,
         450,
         true,
         {{0, 50}, {50, 250}, {250, 450}},
         -1,
         -1},
        {"minimum taken from the other band",
         {ScrollBand(100, 150), ScrollBand(100, 10)},
         0,
         200,
         200,
         true,
         {{0, 150}, {150, 200}},
         -1,
         -1},
        {"indent of the first band",
         {ScrollBand(100, 0, 30), ScrollBand(100)},
         0,
         230,
         230,
         true,
         {{0, 130}, {130, 230}},
         -1,
         -1},
        {"all fixed end at the right edge",
         {FixedBand(50), FixedBand(60)},
         10,
         290,
         300,
         true,
         {{10, 60}, {60, 300}},
         -1,
         -1},
        {"too narrow: the width grows to the minimums",
         {ScrollBand(50, 120), ScrollBand(50, 80)},
         0,
         100,
         100,
         true,
         {{0, 120}, {120, 200}},
         -1,
         -1},
        {"unfitted: right-fixed run at the right edge",
         {ScrollBand(100), FixedBand(50)},
         0,
         400,
         400,
         false,
         {{0, 350}, {350, 400}},
         0,
         350},
        {"unfitted: wider than the room",
         {FixedBand(40), ScrollBand(300), ScrollBand(300), FixedBand(60)},
         0,
         400,
         400,
         false,
         {{0, 40}, {40, 340}, {340, 640}, {340, 400}},
         40,
         340},
        {"unfitted: all fixed", {FixedBand(40), FixedBand(50)}, 5, 400, 405, false, {{5, 45}, {45, 95}}, -1, -1},
    };
    for (const TBandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The layout writes its edges into the spans, so it works on a copy of the constant case.
        std::vector<TQzBandSpan> bands = c.Bands;
        // Starting at 0 shows that an expected -1 was really set by the call.
        Integer scrollLeft = 0, scrollRight = 0;
        LayoutBandSpans(bands, c.X0, c.Width, c.ContentRight, c.Adjust, scrollLeft, scrollRight);
        EXPECT_EQ(EdgesOf(bands), c.Expected);
        EXPECT_EQ(scrollLeft, c.ScrollLeft);
        EXPECT_EQ(scrollRight, c.ScrollRight);
    }
}

TEST(GridGeometryWidths, ColumnRunsTable) {
    // With four equal shares of 10 the edges fall at 2.5, 5 and 7.5, which round to 2, 5 and 8. In
    // the second tight case the flexible column's minimum of 40 leaves 80 of the 120; the fixed
    // ones would get 40 each, but the first may not go below 50, so the other is left with 30. An
    // indentation goes to the first column on top of its share: (120 - 20) / 2 + 20 = 70.
    const std::vector<TColumnCase> cases{
        {"proportional", {Flex(50), Flex(150)}, 0, 400, {{0, 100}, {100, 400}}},
        {"shares round halves to even", {Flex(1), Flex(1), Flex(1), Flex(1)}, 0, 10, {{0, 2}, {2, 5}, {5, 8}, {8, 10}}},
        {"fixed width kept", {FixedWidth(30), Flex(100), Flex(100)}, 0, 230, {{0, 30}, {30, 130}, {130, 230}}},
        {"all fixed: the last ends at the band edge", {FixedWidth(30), FixedWidth(40)}, 0, 100, {{0, 30}, {30, 100}}},
        {"tight: fixed shares what the minimum leaves",
         {FixedWidth(100, 20), Flex(100, 40)},
         0,
         100,
         {{0, 60}, {60, 100}}},
        {"tight: fixed never below its minimum",
         {FixedWidth(100, 50), FixedWidth(100, 10), Flex(100, 40)},
         0,
         120,
         {{0, 50}, {50, 80}, {80, 120}}},
        {"first column covers the indentation", {Flex(50, 0, 20), Flex(50)}, 0, 120, {{0, 70}, {70, 120}}},
        {"too narrow: the width grows to the minimums", {Flex(100, 80), Flex(100, 80)}, 10, 100, {{10, 90}, {90, 170}}},
    };
    for (const TColumnCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TQzColumnSpan> columns = c.Columns;
        LayoutColumnRun(columns, c.X0, c.Width);
        // Comparing both edges of every column also catches gaps and overlaps that widths alone
        // would hide.
        EXPECT_EQ(EdgesOf(columns), c.Expected);
    }
}
