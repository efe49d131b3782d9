#pragma once
// The three named lists of a display package (colour, font and background
// sets) and their set records. A list keeps its records in insertion order
// and finds them by name through a 53-bucket hash that is rebuilt lazily
// after insertions and removals. Where two records share a name (only files
// and form data can add them) the one added last is found.
#include <memory>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/rtl/types.h"

class TFont;
class TObject;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzPkgDisplay;
class TQzPkgDisplaySets;

// What every set record holds. Destroying a record removes it from its list.
class TQzPkgDisplaySet {
public:
    virtual ~TQzPkgDisplaySet();
    TQzPkgDisplaySet(const TQzPkgDisplaySet&) = delete;
    TQzPkgDisplaySet& operator=(const TQzPkgDisplaySet&) = delete;

    TQzPkgDisplaySets* Sets() const { return FSets; }
    const String& Name() const { return FName; }
    const String& Caption() const { return FCaption; }
    // Compared with letter case.
    void SetCaption(const String& value);
    // A caption from a strings package; when it resolves it replaces Caption.
    TQzMemoryLabel& CaptionId() const { return *FCaptionId; }

protected:
    explicit TQzPkgDisplaySet(TQzPkgDisplaySets* sets);
    // What the references resolved to this set show changed.
    void LookChanged();
    // Stores a changed value under the package lock, then LookChanged.
    template <class T>
    void StoreLook(T& field, T value);

private:
    friend class TQzPkgDisplaySets;
    void CaptionIdChanged(TObject* sender);

    TQzPkgDisplaySets* FSets;
    TQzPkgDisplaySet* FNext = nullptr;  // the next record of the same bucket
    String FName;
    String FCaption;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
};

class TQzPkgDisplaySetColor : public TQzPkgDisplaySet {
public:
    explicit TQzPkgDisplaySetColor(TQzPkgDisplaySets* sets) : TQzPkgDisplaySet(sets) {}
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

private:
    TColor FColor = clNone;
};

class TQzPkgDisplaySetFont : public TQzPkgDisplaySet {
public:
    explicit TQzPkgDisplaySetFont(TQzPkgDisplaySets* sets);
    ~TQzPkgDisplaySetFont() override;
    // Its changes count as changes of the set.
    TFont& Font() const { return *FFont; }

private:
    void FontChanged(TObject* sender);
    std::unique_ptr<TFont> FFont;
};

class TQzPkgDisplaySetBackGround : public TQzPkgDisplaySet {
public:
    explicit TQzPkgDisplaySetBackGround(TQzPkgDisplaySets* sets);
    ~TQzPkgDisplaySetBackGround() override;

    // 0 is a plain fill of Color; the painter knows the others.
    Byte Style() const { return FStyle; }
    void SetStyle(Byte value);
    TColor Color1() const { return FColor1; }
    void SetColor1(TColor value);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Its changes count as changes of the set.
    TQzMemoryImage& Image() const { return *FImage; }
    // The image is drawn over Color without its transparent colour.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

private:
    void ImageChanged(TObject* sender);

    Byte FStyle = 0;
    TColor FColor1 = clWhite;
    TColor FColor2 = clBtnFace;
    TColor FColor = clBtnFace;
    std::unique_ptr<TQzMemoryImage> FImage;
    bool FTransparent = false;
};

// The kinds of set, each with its list in every display package.
enum TQzSetKind { sekColor, sekFont, sekBackGround };

// How the set references of one kind learn that sets appeared, changed or
// went: they forget their resolutions into a list, to one record, of those
// that found nothing, or all of them, and resolve the forgotten ones again.
// The references install them at start-up (lib/installation); until then no
// reference listens.
struct TQzSetRefNotices {
    void (*InvalidateRefs)(const TQzPkgDisplaySets* sets);
    void (*InvalidateRefsOfSet)(const TQzPkgDisplaySet* set);
    void (*InvalidateUnresolvedRefs)();
    void (*InvalidateAllRefs)();
    void (*RefreshRefs)();
};
void SetSetRefNotices(TQzSetKind kind, const TQzSetRefNotices& notices);
const TQzSetRefNotices& SetRefNotices(TQzSetKind kind);

// What a list does that depends on its kind of set.
struct TQzSetListKind {
    TQzSetKind Kind;
    // "System" message raised by Add for a name already present.
    Integer DuplicateMsgId;
    std::unique_ptr<TQzPkgDisplaySet> (*NewSet)(TQzPkgDisplaySets* sets);
};

// What the three lists share.
class TQzPkgDisplaySets {
public:
    ~TQzPkgDisplaySets();
    TQzPkgDisplaySets(const TQzPkgDisplaySets&) = delete;
    TQzPkgDisplaySets& operator=(const TQzPkgDisplaySets&) = delete;

    TQzPkgDisplay* Display() const { return FDisplay; }
    const TQzSetListKind& Kind() const { return FKind; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TQzPkgDisplaySet* Set(Integer index) const;
    // Nil for a blank name or when none matches.
    TQzPkgDisplaySet* FindSet(const String& name);
    void RebuildHash();
    // Frees every record; references resolved into the list resolve again.
    void Clear();
    // The notices of the list's kind: forget the resolutions into the list or
    // of the references that found nothing; resolve the forgotten ones again.
    void InvalidateRefs() const;
    void InvalidateUnresolvedRefs() const;
    void RefreshRefs() const;

protected:
    TQzPkgDisplaySets(TQzPkgDisplay* display, const TQzSetListKind& kind);
    // Outside loading a name already present raises the kind's message.
    TQzPkgDisplaySet* AddSet(const String& name);

private:
    friend class TQzPkgDisplaySet;
    friend class TQzPkgDisplay;
    void Remove(TQzPkgDisplaySet* set);
    // Takes over the records of `other`, which is left empty.
    void TakeOver(TQzPkgDisplaySets& other);

    TQzPkgDisplay* FDisplay;
    const TQzSetListKind& FKind;
    std::vector<TQzPkgDisplaySet*> FItems;  // owned
    std::vector<TQzPkgDisplaySet*> FBuckets;
    bool FHashValid = false;
    // While the whole list goes, its records need not forget their
    // references one by one.
    bool FClearing = false;
};

// The typed lists. Add raises "System" message 15 (font), 16 (background) or
// 17 (colour) for a name the loaded package already holds.
template <class TSet>
class TQzPkgDisplaySetsOf : public TQzPkgDisplaySets {
public:
    TSet* Items(Integer index) const { return static_cast<TSet*>(Set(index)); }
    TSet* FindByName(const String& name) { return static_cast<TSet*>(FindSet(name)); }
    TSet* Add(const String& name) { return static_cast<TSet*>(AddSet(name)); }

protected:
    using TQzPkgDisplaySets::TQzPkgDisplaySets;
};

class TQzPkgDisplaySetsColor : public TQzPkgDisplaySetsOf<TQzPkgDisplaySetColor> {
public:
    explicit TQzPkgDisplaySetsColor(TQzPkgDisplay* display);
};

class TQzPkgDisplaySetsFont : public TQzPkgDisplaySetsOf<TQzPkgDisplaySetFont> {
public:
    explicit TQzPkgDisplaySetsFont(TQzPkgDisplay* display);
};

class TQzPkgDisplaySetsBackGround : public TQzPkgDisplaySetsOf<TQzPkgDisplaySetBackGround> {
public:
    explicit TQzPkgDisplaySetsBackGround(TQzPkgDisplay* display);
};
