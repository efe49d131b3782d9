/*
 * Checks a list of untyped pointers: index errors, edits that shift items, resizing and sorting.
 * Tests start from a list of small numbers, act on it and compare the whole content through
 * Values, so a lost item or a wrong shift shows even where the edited slot is right. Errors go
 * through ExpectError, which compares the message text as well as the class.
 */
#include "platform/rtl/list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "tests/platform/rtl/rtl_test_support.h"

namespace {

// Items are small integers stored as pointers, so that lists print readably.
void* P(intptr_t value) { return reinterpret_cast<void*>(value); }

// Undoes the cast of P, so a null item comes back as 0.
std::vector<intptr_t> Values(const TList& list) {
    std::vector<intptr_t> result;
    for (Integer i = 0; i < list.Count(); ++i) result.push_back(reinterpret_cast<intptr_t>(list[i]));
    return result;
}

void Fill(TList& list, std::initializer_list<intptr_t> values) {
    for (intptr_t v : values) list.Add(P(v));
}

TEST(List, BadIndexesRaiseWithTheIndex) {
    TList list;
    Fill(list, {1, 2, 3});
    // The actions run in turn on one shared list, and the check after the loop expects 1 2 3
    // still: a refused call must change nothing. With three items Insert may go up to index 3, so
    // 4 is the first bad one.
    const struct {
        const char* what;
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {"Get -1", [&] { list.Get(-1); }, "List index out of bounds (-1)"},
        {"Get Count", [&] { list.Get(3); }, "List index out of bounds (3)"},
        {"Put", [&] { list.Put(7, nullptr); }, "List index out of bounds (7)"},
        {"Delete", [&] { list.Delete(3); }, "List index out of bounds (3)"},
        {"Insert past the end", [&] { list.Insert(4, nullptr); }, "List index out of bounds (4)"},
        {"Move", [&] { list.Move(-2, 0); }, "List index out of bounds (-2)"},
        {"SetCount", [&] { list.SetCount(-1); }, "List count out of bounds (-1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError<EListError>(c.action, c.message);
    }
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 2, 3}));
    TList empty;
    ExpectError<EListError>([&] { empty.First(); }, "List index out of bounds (0)");
    // The last index of an empty list is Count - 1 = -1, hence a different number than for First.
    ExpectError<EListError>([&] { empty.Last(); }, "List index out of bounds (-1)");
}

TEST(List, EditsKeepTheOrder) {
    TList list;
    Fill(list, {1, 2, 3, 4});
    list.Insert(0, P(9));  // 9 1 2 3 4
    list.Insert(5, P(8));  // 9 1 2 3 4 8
    list.Delete(2);        // 9 1 3 4 8
    // In 9 1 3 4 8 the item 4 sits at index 3, which Remove returns. Extract returns the item
    // itself, and null when it is absent.
    EXPECT_EQ(list.Remove(P(4)), 3);
    EXPECT_EQ(list.Remove(P(4)), -1);
    EXPECT_EQ(list.Extract(P(9)), P(9));
    EXPECT_EQ(list.Extract(P(9)), nullptr);
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 3, 8}));
    // The target index counts after the item is taken out: 1 leaves 3 8, and index 2 then puts it
    // at the end.
    list.Move(0, 2);
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{3, 8, 1}));
    list.Move(2, 0);
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 3, 8}));
    EXPECT_EQ(list.IndexOf(P(8)), 2);
    EXPECT_EQ(list.IndexOf(P(5)), -1);
    EXPECT_EQ(list.First(), P(1));
    EXPECT_EQ(list.Last(), P(8));
    list.Put(1, P(6));
    EXPECT_EQ(list.Items(1), P(6));
}

TEST(List, CountGrowsWithNullsAndShrinksFromTheEnd) {
    TList list;
    Fill(list, {1, 2});
    list.SetCount(5);
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 2, 0, 0, 0}));
    list.Put(3, P(4));
    list.SetCount(4);
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 2, 0, 4}));
    list.SetCount(1);
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(List, SortOrdersByTheCompareFunction) {
    TList list;
    Fill(list, {5, 3, 9, 1, 3, 7, 2});
    list.Sort([](void* a, void* b) {
        // The difference fits an int because the items are small; with wide values the cast could
        // flip the sign.
        return static_cast<int>(reinterpret_cast<intptr_t>(a) - reinterpret_cast<intptr_t>(b));
    });
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 2, 3, 3, 5, 7, 9}));
}

TEST(List, SortSurvivesACompareThatContradictsItself) {
    // One answer for each pair is no valid order, so the resulting sequence is left open. Sorting
    // the values again checks just that Sort returns and that none of the 100 items is lost or
    // doubled.
    for (int answer : {-1, 1}) {
        TList list;
        for (intptr_t i = 1; i <= 100; ++i) list.Add(P(i));
        list.Sort([answer](void*, void*) { return answer; });
        std::vector<intptr_t> values = Values(list);
        std::sort(values.begin(), values.end());
        std::vector<intptr_t> expected(100);
        for (intptr_t i = 0; i < 100; ++i) expected[i] = i + 1;
        EXPECT_EQ(values, expected) << "compare always " << answer;
    }
}

}  // namespace
