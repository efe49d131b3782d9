#pragma once
// References by name to the colour, font and background sets of the active
// application's display package. A reference resolves its name lazily,
// caches the set it found and falls back on a default set (default_sets.h)
// when the name is "<Default>" or not found. The default sets are references
// themselves: they look their own name up first, so a display package can
// redefine them, and carry their own colour or font otherwise.
#include <memory>

#include "platform/classes/persistent.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/events.h"

class TFont;
class TQzPkgDisplay;
class TQzPkgDisplaySet;
class TQzPkgDisplaySets;
class TQzPkgDisplaySetColor;
class TQzPkgDisplaySetFont;
class TQzPkgDisplaySetBackGround;
class TQzPkgDisplaySetsColor;
class TQzPkgDisplaySetsFont;
class TQzPkgDisplaySetsBackGround;
struct TQzSetRefKind;

// What the three kinds share. Every reference of a kind, default sets
// included, is registered with its kind while it lives.
class TQzSetReference : public TPersistent {
    QZ_OBJECT(TQzSetReference, TPersistent)
public:
    ~TQzSetReference() override;
    TQzSetReference(const TQzSetReference&) = delete;
    TQzSetReference& operator=(const TQzSetReference&) = delete;

    const String& Name() const { return FName; }
    // Another letter case of the same name is only stored; any other name
    // drops the resolution and fires OnChange.
    void SetName(const String& value);
    // An active application exists and the name is not blank.
    bool IsDefined() const;
    bool Resolved() const { return FResolved; }
    // The last resolution; kept when the flag is cleared, so that a refresh
    // tells whether the reference had a set.
    TQzPkgDisplaySet* CachedSet() const { return FSet; }
    // Clearing the flag of a default set clears it on every reference that
    // falls back on it too.
    void SetResolved(bool value);

    TNotifyEvent OnChange;

protected:
    // A nil `defaultSet` means the kind's global default.
    TQzSetReference(TQzSetRefKind& kind, TQzSetReference* defaultSet, bool useDefaultName);
    // A default set of the kind: its own name, no fallback.
    TQzSetReference(TQzSetRefKind& kind, const String& name);

    // The set the name resolves to, or the fallback's; nil without an
    // active application or when nothing resolves.
    TQzPkgDisplaySet* ResolveSet();
    TQzSetReference* DefaultRef() const { return FDefaultSet; }
    void ChangeDefaultSet(TQzSetReference* value);
    void ChangeUseDefaultName(bool value);
    // Resolved with `set` from the start.
    void ResolveWith(TQzPkgDisplaySet* set);
    // Assign between references of one class.
    void AssignReference(const TQzSetReference& source);
    void DefineProperties(TFiler& filer) override;

private:
    friend struct TQzSetRefKind;
    bool NameStored(const TPersistent* ancestor) const;
    void FireChange();

    TQzSetRefKind& FKind;
    String FName;
    bool FResolved = false;
    TQzPkgDisplaySet* FSet = nullptr;
    TQzSetReference* FDefaultSet = nullptr;
    bool FUseDefaultName = false;
    size_t FSlot = 0;               // the place in the kind's list
    bool FServesAsDefault = false;  // some reference has fallen back on it
};

class TQzSetColor : public TQzSetReference {
    QZ_OBJECT(TQzSetColor, TQzSetReference)
public:
    explicit TQzSetColor(TQzSetColor* defaultSet = nullptr, bool useDefaultName = false);

    TQzSetColor* DefaultSet() const;
    // Nil means the kind's global default; drops the resolution and fires OnChange.
    void SetDefaultSet(TQzSetColor* value);
    TQzPkgDisplaySetColor* GetSet();
    // The resolved set's colour, else the default set's.
    virtual TColor GetColor();

    void Assign(const TPersistent* source) override;

protected:
    explicit TQzSetColor(const String& name);
};

class TQzSetFont : public TQzSetReference {
    QZ_OBJECT(TQzSetFont, TQzSetReference)
public:
    explicit TQzSetFont(TQzSetFont* defaultSet = nullptr, bool useDefaultName = false);
    // A reference that draws `set` itself (the set pickers).
    static std::unique_ptr<TQzSetFont> CreateForSet(TQzPkgDisplaySetFont* set);

    TQzSetFont* DefaultSet() const;
    TQzPkgDisplaySetFont* GetSet();
    // The resolved set's font, else the default set's.
    virtual TFont* GetFont();

    // The owning control's scaling: text is drawn at MulDiv(Size, ScaleNum, ScaleDen).
    Integer ScaleNum() const { return FScaleNum; }
    void SetScaleNum(Integer value) { FScaleNum = value; }
    Integer ScaleDen() const { return FScaleDen; }
    void SetScaleDen(Integer value) { FScaleDen = value; }

    void Assign(const TPersistent* source) override;

protected:
    explicit TQzSetFont(const String& name);

private:
    Integer FScaleNum = 1;
    Integer FScaleDen = 1;
};

class TQzSetBackGround : public TQzSetReference {
    QZ_OBJECT(TQzSetBackGround, TQzSetReference)
public:
    explicit TQzSetBackGround(TQzSetBackGround* defaultSet = nullptr, bool useDefaultName = false);
    static std::unique_ptr<TQzSetBackGround> CreateForSet(TQzPkgDisplaySetBackGround* set);

    TQzSetBackGround* DefaultSet() const;
    void SetDefaultSet(TQzSetBackGround* value);
    // The name becomes "<Default>" (true) or '' (false); no event.
    void SetDefaultName(bool value);
    TQzPkgDisplaySetBackGround* GetSet();
    // The resolved set's Color (neither Color1 nor Color2), else the default set's.
    virtual TColor GetColor();
    // Nothing resolves, or the set is a plain fill (Style 0).
    bool IsPlain();

    void Assign(const TPersistent* source) override;

protected:
    explicit TQzSetBackGround(const String& name);
};

class TQzDefaultSetColor : public TQzSetColor {
    QZ_OBJECT(TQzDefaultSetColor, TQzSetColor)
public:
    TQzDefaultSetColor(const String& name, TColor color);
    // The redefinition in the display package, else the own colour.
    TColor GetColor() override;
    TColor OwnColor() const { return FColor; }

private:
    TColor FColor;
};

class TQzDefaultSetFont : public TQzSetFont {
    QZ_OBJECT(TQzDefaultSetFont, TQzSetFont)
public:
    // `font` stays its creator's.
    TQzDefaultSetFont(const String& name, TFont* font);
    TFont* GetFont() override;
    TFont* OwnFont() const { return FFont; }

private:
    TFont* FFont;
};

class TQzDefaultSetBackGround : public TQzSetBackGround {
    QZ_OBJECT(TQzDefaultSetBackGround, TQzSetBackGround)
public:
    TQzDefaultSetBackGround(const String& name, TColor color);
    TColor GetColor() override;
    TColor OwnColor() const { return FColor; }

private:
    TColor FColor;
};

// Clearing and refreshing resolutions, when sets appear, change or go. The
// invalidations only clear flags; a refresh resolves every reference whose
// flag is clear, inside one global update, and fires OnChange where a set
// was or is now found. Nothing is refreshed while the application is being
// destroyed. The ...OfSet forms take the record as its base class: a record
// is forgotten from its base destructor, when only that part still stands.
// The Unresolved forms reach the references that found nothing and those
// that fell back although their own name finds a set now.
void InvalidateColorSetRefs(const TQzPkgDisplaySetsColor* sets);
void InvalidateColorSetRefsOfSet(const TQzPkgDisplaySet* set);
void InvalidateUnresolvedColorSetRefs();
void RefreshColorSetRefs();

void InvalidateFontSetRefs(const TQzPkgDisplaySetsFont* sets);
void InvalidateFontSetRefsOfSet(const TQzPkgDisplaySet* set);
void InvalidateUnresolvedFontSetRefs();
void RefreshFontSetRefs();

void InvalidateBackGroundSetRefs(const TQzPkgDisplaySetsBackGround* sets);
void InvalidateBackGroundSetRefsOfSet(const TQzPkgDisplaySet* set);
void InvalidateUnresolvedBackGroundSetRefs();
void RefreshBackGroundSetRefs();

// Forget every resolution of the kind (a new setup may change them all).
void InvalidateAllColorSetRefs();
void InvalidateAllFontSetRefs();
void InvalidateAllBackGroundSetRefs();

// Lets the set lists of the display packages tell the references of their
// changes; start-up calls it (lib/installation).
void InstallSetRefNotices();
