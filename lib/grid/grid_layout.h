#pragma once
// Where a grid keeps its layout between runs: named values under its form's
// key. The form companion's settings store is one; tests use others.
#include "platform/rtl/types.h"

class TQzCForm;

class TQzGridLayoutStore {
public:
    virtual ~TQzGridLayoutStore() = default;
    virtual Integer ReadInteger(const String& name, Integer defaultValue) const = 0;
    virtual String ReadString(const String& name, const String& defaultValue) const = 0;
    virtual bool ReadBoolean(const String& name, bool defaultValue) const = 0;
    virtual void WriteInteger(const String& name, Integer value) = 0;
    virtual void WriteString(const String& name, const String& value) = 0;
    virtual void WriteBoolean(const String& name, bool value) = 0;
};

// The settings store of a form companion, in its form-wide section.
class TQzFormLayoutStore : public TQzGridLayoutStore {
public:
    explicit TQzFormLayoutStore(TQzCForm& companion) : FCompanion(companion) {}
    Integer ReadInteger(const String& name, Integer defaultValue) const override;
    String ReadString(const String& name, const String& defaultValue) const override;
    bool ReadBoolean(const String& name, bool defaultValue) const override;
    void WriteInteger(const String& name, Integer value) override;
    void WriteString(const String& name, const String& value) override;
    void WriteBoolean(const String& name, bool value) override;

private:
    TQzCForm& FCompanion;
};
