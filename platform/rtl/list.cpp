/*
 * Keeps the pointers in a vector and reports bad indexes and sizes as EListError through
 * ListError. The list never deletes what the pointers refer to, so that stays with its user. Sort
 * hands SortByExchange two callbacks over the vector, and the sort itself sees nothing but
 * indexes.
 */
#include "platform/rtl/list.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TList)

namespace {
[[noreturn]] void ListError(const char* what, Integer value) {
    throw EListError(String("List ") + what + " out of bounds (" + std::to_string(value) + ")");
}
}  // namespace

void TList::CheckIndex(Integer index) const {
    if (index < 0 || index >= Count()) ListError("index", index);
}

Integer TList::Add(void* item) {
    if (Count() >= MaxListSize) ListError("count", Count() + 1);
    FItems.push_back(item);
    return Count() - 1;
}

void TList::Insert(Integer index, void* item) {
    // An index equal to Count() is allowed and appends, which is why CheckIndex does not serve
    // here.
    if (index < 0 || index > Count()) ListError("index", index);
    if (Count() >= MaxListSize) ListError("count", Count() + 1);
    FItems.insert(FItems.begin() + index, item);
}

void TList::Delete(Integer index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
}

Integer TList::Remove(void* item) {
    const Integer index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* item) { return Remove(item) >= 0 ? item : nullptr; }

Integer TList::IndexOf(void* item) const {
    const auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : static_cast<Integer>(found - FItems.begin());
}

void TList::Clear() {
    FItems.clear();
    FItems.shrink_to_fit();
}

// newIndex counts after the removal: Move(0, 2) on A B C D leaves B C D, then B C A D. Both
// indexes are checked before the first change, so a bad one leaves the list intact.
void TList::Move(Integer curIndex, Integer newIndex) {
    if (curIndex == newIndex) return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    void* item = FItems[curIndex];
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, item);
}

void TList::Sort(const TListSortCompare& compare) {
    SortByExchange(
        Count(), [&](Integer a, Integer b) { return compare(FItems[a], FItems[b]); },
        [&](Integer a, Integer b) { std::swap(FItems[a], FItems[b]); });
}

void TList::SetCount(Integer value) {
    if (value < 0 || value > MaxListSize) ListError("count", value);
    FItems.resize(value, nullptr);
}

void* TList::Get(Integer index) const {
    CheckIndex(index);
    return FItems[index];
}

void TList::Put(Integer index, void* item) {
    CheckIndex(index);
    FItems[index] = item;
}

// A heap sort: it only ever looks at indexes it computed itself from count,
// so a compare function that contradicts itself cannot lead it astray.
void SortByExchange(Integer count, const std::function<int(Integer, Integer)>& compare,
                    const std::function<void(Integer, Integer)>& exchange) {
    // Restores the heap below root, whose children are at 2 * root + 1 and 2 * root + 2: the
    // larger child moves up until root is no smaller.
    const auto siftDown = [&](Integer root, Integer end) {
        for (;;) {
            Integer child = 2 * root + 1;
            if (child >= end) return;
            if (child + 1 < end && compare(child, child + 1) < 0) ++child;
            if (compare(root, child) >= 0) return;
            exchange(root, child);
            root = child;
        }
    };
    // Starts at the last item that has a child: index 1 for a count of 5, and -1 for 0 or 1, which
    // skips the loop.
    for (Integer start = count / 2 - 1; start >= 0; --start) siftDown(start, count);
    // The largest item stands at 0; it goes to its final place at end, and the heap shrinks to
    // exclude it.
    for (Integer end = count - 1; end > 0; --end) {
        exchange(0, end);
        siftDown(0, end);
    }
}
