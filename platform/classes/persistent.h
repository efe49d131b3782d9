#pragma once
// TPersistent: an object that can be assigned from another and streamed.
#include "platform/rtl/object.h"

class TFiler;

class TPersistent : public TObject {
    QZ_OBJECT(TPersistent, TObject)
public:
    // Copies `source` into this object. A class that knows how overrides it and
    // calls the inherited one for anything else; the last resort asks the source
    // (AssignTo) and raises "Cannot assign a %s to a %s" when nobody knows how.
    virtual void Assign(const TPersistent* source);
    // The dotted path of this object inside its owner, as form files name it.
    virtual String GetNamePath() const;

protected:
    virtual void AssignTo(TPersistent* dest) const;
    virtual void DefineProperties(TFiler& filer) {}
    virtual TPersistent* GetOwner() const { return nullptr; }

    friend class TReader;
    friend class TWriter;
    friend class TComponentStreaming;
};
