#pragma once
// TQzTextBlob: the content adapter of the memo and the rich edit, written
// once for both: the one road by which bars, dialogs and hosts load, save
// and clear the control's content. How another blob or a string list comes
// in and goes out is each adapter's own (the hooks below). Its methods are
// in text_blob_methods.h, instantiated once per control.
#include "lib/foundation/values/blob.h"

class TStrings;

template <class TControl>
class TQzTextBlob : public TQzBlob {
public:
    explicit TQzTextBlob(TControl& control) : FControl(control) {}

    // Each of these starts an edit of the control first.
    void Clear() override;
    // A file that cannot be read changes nothing.
    void LoadFromFile(const String& fileName) override;
    // Another blob or a string list replaces the content; nil only empties it.
    void Assign(const TPersistent* source) override;

    bool IsEmpty() const override;
    // The lines, without starting an edit.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

protected:
    void AssignTo(TPersistent* dest) const override;

    // The emptied control's lines take the content of `blob` or `strings`.
    virtual void TakeBlob(TQzBlob& blob) = 0;
    virtual void TakeStrings(const TStrings& strings) = 0;
    // `strings` take the control's lines.
    virtual void GiveStrings(TStrings& strings) const = 0;

    TControl& FControl;
};
