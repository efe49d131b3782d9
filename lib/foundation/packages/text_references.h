#pragma once
// How controls refer to a label, a message or a text: by strings package name
// and number (TQzMemoryLabel, TQzMemoryMessage, TQzMemoryText). A reference
// may carry a default that applies while its own value is incomplete. Each
// reference caches its resolution; the strings packages invalidate and
// refresh the caches when their contents change.
#include "lib/foundation/packages/strings_package.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

// What the three reference kinds share.
class TQzMemoryString : public TPersistent {
    QZ_OBJECT(TQzMemoryString, TPersistent)
public:
    ~TQzMemoryString() override;

    TQzStringKind Kind() const { return FKind; }
    const String& PkgName() const { return FPkgName; }
    // A change of letter case only keeps the resolution and fires nothing.
    void SetPkgName(const String& value);
    // -1: no entry of its own; -2: the default.
    Integer Id() const { return FId; }
    void SetId(Integer value);
    const String& DefaultPkgName() const { return FDefaultPkgName; }
    Integer DefaultId() const { return FDefaultId; }
    bool UseDefault() const { return FUseDefault; }

    // An active application exists and the reference names an entry of its
    // own (a package name and an Id of 0 or more) or uses its default.
    bool IsDefined() const;
    // Another reference of the same kind, with its resolution as it stands;
    // one on its default (-2) makes this one use its own default.
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

protected:
    TQzMemoryString(TQzStringKind kind, const String& defaultPkgName, bool useDefault, Integer defaultId);

    // The entry the reference resolves to; null without an active
    // application or when nothing is found.
    TQzPkgStringsEntry* Resolve();
    // Changes of values and resolutions arrive here; fires OnChange.
    virtual void Change();
    void ClearResolution();
    // "PkgName" and "Id".
    void DefineProperties(TFiler& filer) override;

    String FPkgName;
    Integer FId = -1;
    String FDefaultPkgName;
    Integer FDefaultId = -1;
    bool FUseDefault = false;

private:
    friend struct TQzStringRefs;

    TQzPkgStringsEntry* Lookup() const;
    bool PkgNameStored(const TPersistent* ancestor) const;
    bool IdStored(const TPersistent* ancestor) const;

    const TQzStringKind FKind;
    bool FResolved = false;
    TQzPkgStringsEntry* FEntry = nullptr;
};

class TQzMemoryLabel : public TQzMemoryString {
    QZ_OBJECT(TQzMemoryLabel, TQzMemoryString)
public:
    // With `useDefault` the reference starts on its default (Id -2).
    TQzMemoryLabel(const String& defaultPkgName, bool useDefault, Integer defaultId)
        : TQzMemoryString(skLabel, defaultPkgName, useDefault, defaultId) {}

    // A new default, taken at once (Id -2).
    void SetDefault(const String& pkgName, Integer id);
    // Both at once; nothing when both are equal (the name compared exactly).
    void SetLabel(const String& pkgName, Integer id);

    TQzPkgStringsLabel* GetLabel() { return static_cast<TQzPkgStringsLabel*>(Resolve()); }
    // '' when nothing resolves.
    String GetCaption();
    String GetHint();
};

class TQzMemoryMessage : public TQzMemoryString {
    QZ_OBJECT(TQzMemoryMessage, TQzMemoryString)
public:
    TQzMemoryMessage(const String& defaultPkgName, bool useDefault, Integer defaultId)
        : TQzMemoryString(skMessage, defaultPkgName, useDefault, defaultId) {}

    TQzPkgStringsMessage* GetMessage() { return static_cast<TQzPkgStringsMessage*>(Resolve()); }
    String GetText();
};

class TQzMemoryText : public TQzMemoryString {
    QZ_OBJECT(TQzMemoryText, TQzMemoryString)
public:
    TQzMemoryText(const String& defaultPkgName, bool useDefault, Integer defaultId)
        : TQzMemoryString(skText, defaultPkgName, useDefault, defaultId) {}

    TQzPkgStringsText* GetTextItem() { return static_cast<TQzPkgStringsText*>(Resolve()); }
    String GetText();
};

// Forget the resolutions into a list, of an entry, or of the references that
// found nothing, so that they resolve again.
void InvalidateLabelRefs(const TQzPkgStringsLabels& list);
void InvalidateMessageRefs(const TQzPkgStringsMessages& list);
void InvalidateTextRefs(const TQzPkgStringsTexts& list);
void InvalidateLabelRefsOfLabel(const TQzPkgStringsLabel& entry);
void InvalidateMessageRefsOfMessage(const TQzPkgStringsMessage& entry);
void InvalidateTextRefsOfText(const TQzPkgStringsText& entry);
void InvalidateUnresolvedLabelRefs();
void InvalidateUnresolvedMessageRefs();
void InvalidateUnresolvedTextRefs();
// Resolves again, in one global update, every defined reference of the kind
// whose resolution was forgotten; fires OnChange where an entry was or now
// is found.
void RefreshLabelRefs();
void RefreshMessageRefs();
void RefreshTextRefs();
// The three invalidate-unresolved and the three refresh routines in one
// global update.
void RefreshAllStringRefs();

// The same, for the kind of a list or an entry.
void InvalidateStringRefs(const TQzPkgStringsList& list);
void InvalidateStringRefsOfEntry(const TQzPkgStringsEntry& entry);
void InvalidateUnresolvedStringRefs(TQzStringKind kind);
// Forget every resolution of the kind (a new setup may change them all).
void InvalidateAllStringRefs(TQzStringKind kind);
void RefreshStringRefs(TQzStringKind kind);
