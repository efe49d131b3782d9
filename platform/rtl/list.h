#pragma once
// TList: an ordered list of untyped pointers, the building block of the
// library's own lists of controls, timers and links.
#include <functional>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

// <0 when item1 sorts before item2, 0 when equal, >0 after.
using TListSortCompare = std::function<int(void* item1, void* item2)>;

// The largest Count or Capacity a list accepts.
constexpr Integer MaxListSize = 0x7FFFFFFF / 16;

class TList : public TObject {
    QZ_OBJECT(TList, TObject)
public:
    TList() = default;

    Integer Add(void* item);
    void Insert(Integer index, void* item);
    void Delete(Integer index);
    // Deletes the first occurrence of item; returns its index, or -1.
    Integer Remove(void* item);
    // Like Remove, but returns the item (nullptr when it was not in the list).
    void* Extract(void* item);
    Integer IndexOf(void* item) const;
    virtual void Clear();
    // Takes the item at curIndex out and puts it back at newIndex.
    void Move(Integer curIndex, Integer newIndex);
    // Not stable; a compare function that is not consistent gives some order,
    // never a crash.
    void Sort(const TListSortCompare& compare);

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Growing adds nullptr items; shrinking drops the last ones.
    void SetCount(Integer value);

    void* Get(Integer index) const;
    void Put(Integer index, void* item);
    void* Items(Integer index) const { return Get(index); }
    void SetItems(Integer index, void* item) { Put(index, item); }
    void* operator[](Integer index) const { return Get(index); }

    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }

private:
    void CheckIndex(Integer index) const;

    std::vector<void*> FItems;
};

// Sorts `count` items in place through two callbacks that address them by
// index, so that it serves any container. It stays within 0..count-1 whatever
// `compare` answers.
void SortByExchange(Integer count, const std::function<int(Integer, Integer)>& compare,
                    const std::function<void(Integer, Integer)>& exchange);
