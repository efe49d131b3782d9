#pragma once
// TQzMask: the Mask property of every value control (edits, labels,
// status-bar panels, grid columns). It keeps the mask text, the maximum
// length and the decimals and year digits, which it takes from itself, from
// the active application's locale or from the form companion by Take.
// Descendants bind it to one kind of owner and re-parse on every change.
#include "lib/foundation/packages/locale.h"
#include "lib/foundation/values/data_type.h"
#include "platform/classes/persistent.h"
#include "platform/classes/type_names.h"

class TComponent;

enum TQzMaskTake { mtaNone, mtaApplication, mtaForm };
QZ_ENUM_NAMES(TQzMaskTake, mtaNone, mtaApplication, mtaForm)

// What a form companion offers masks whose Take is mtaForm.
class TQzMaskFormSettings {
public:
    virtual ~TQzMaskFormSettings() = default;
    virtual Integer MaskDecimals() const = 0;
    virtual TQzDateYear MaskDateYear() const = 0;
    virtual Integer MaskDateYearFix() const = 0;
};

class TQzMask : public TPersistent {
    QZ_OBJECT(TQzMask, TPersistent)
public:
    explicit TQzMask(TComponent* owner);
    ~TQzMask() override;

    TComponent* Owner() const { return FOwner; }

    TQzMaskTake Take() const { return FTake; }
    void SetTake(TQzMaskTake value);
    Integer Size() const { return FSize; }
    void SetSize(Integer value);
    // The effective values, by Take.
    Integer Decimals() const;
    void SetDecimals(Integer value);
    TQzDateYear DateYear() const;
    void SetDateYear(TQzDateYear value);
    const String& Text() const { return FText; }
    void SetText(const String& value);

    // The year a date typed without its year takes; 0 for none.
    Integer FixedYear() const;
    // The mask, read for the owner's data type and effective DateYear, has a
    // day, month or year.
    bool HasDatePart() const;
    // Takes the data type, then the text, size and effective settings of
    // another mask; Take stays.
    void Assign(const TPersistent* source) override;

    // True while the owner loads or updates: setters then only store.
    virtual bool IsLoading() const { return false; }
    // The form companion of the owner's form (the owner a control); nil
    // for another owner or a form without one.
    virtual const TQzMaskFormSettings* FormSettings() const;
    virtual TQzDataType GetDataType() const { return dtyString; }
    virtual void SetDataType(TQzDataType value) {}
    virtual bool NotSummary() const { return true; }
    // A complete new mask. Descendants parse it for their owner first (which
    // may raise), then call this, then refresh the owner.
    virtual void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals);

    // Decimals and DateYear are written only while the mask keeps its own.
    bool StoresOwnSettings() const { return FTake == mtaNone; }

protected:
    TPersistent* GetOwner() const override;

private:
    TQzMask(const TQzMask&) = delete;
    TQzMask& operator=(const TQzMask&) = delete;

    TComponent* FOwner;
    TQzMaskTake FTake = mtaNone;
    Integer FSize = 0;
    Integer FDecimals = 0;
    TQzDateYear FDateYear = dyeYear4;
    String FText;
};
