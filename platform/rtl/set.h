#pragma once
// TSet<E>: a set of the values of an unscoped enumeration (at most 256 of them),
// as form files and properties use them.
#include <bitset>
#include <initializer_list>

template <class E, unsigned Size = 256>
class TSet {
public:
    TSet() = default;
    TSet(std::initializer_list<E> values) {
        for (E v : values) Include(v);
    }

    bool Contains(E v) const { return FBits.test(static_cast<unsigned>(v)); }
    TSet& Include(E v) {
        FBits.set(static_cast<unsigned>(v));
        return *this;
    }
    TSet& Exclude(E v) {
        FBits.reset(static_cast<unsigned>(v));
        return *this;
    }
    bool Empty() const { return FBits.none(); }
    void Clear() { FBits.reset(); }

    // The set as the bit mask that binary streams and ordinal properties carry.
    unsigned long long Bits() const { return FBits.to_ullong(); }
    static TSet FromBits(unsigned long long bits) {
        TSet s;
        s.FBits = std::bitset<Size>(bits);
        return s;
    }

    TSet operator+(const TSet& o) const {
        TSet r;
        r.FBits = FBits | o.FBits;
        return r;
    }
    TSet operator-(const TSet& o) const {
        TSet r;
        r.FBits = FBits & ~o.FBits;
        return r;
    }
    TSet operator*(const TSet& o) const {
        TSet r;
        r.FBits = FBits & o.FBits;
        return r;
    }
    TSet& operator+=(const TSet& o) {
        FBits |= o.FBits;
        return *this;
    }
    TSet& operator-=(const TSet& o) {
        FBits &= ~o.FBits;
        return *this;
    }
    friend bool operator==(const TSet&, const TSet&) = default;

private:
    std::bitset<Size> FBits;
};
