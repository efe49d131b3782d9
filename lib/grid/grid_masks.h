#pragma once
// The two masks of a column: the cells' mask and the summary cells' mask.
// A new mask is parsed for the column before it is stored, so a mask that
// does not suit the column changes nothing.
#include "lib/foundation/masks/mask.h"

class TQzCustomGridColumn;

class TQzGridMask : public TQzMask {
    QZ_OBJECT(TQzGridMask, TQzMask)
public:
    explicit TQzGridMask(TQzCustomGridColumn& column);

    bool IsLoading() const override;
    TQzDataType GetDataType() const override;
    void SetDataType(TQzDataType value) override;
    void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) override;

protected:
    TQzCustomGridColumn& Column() const { return FColumn; }
    // The grid hears of the new mask unless it is inside an update.
    void TellGrid() const;

private:
    TQzCustomGridColumn& FColumn;
};

// Counting summaries read their numbers as integers.
class TQzGridMaskSummary : public TQzGridMask {
    QZ_OBJECT(TQzGridMaskSummary, TQzGridMask)
public:
    explicit TQzGridMaskSummary(TQzCustomGridColumn& column) : TQzGridMask(column) {}

    TQzDataType GetDataType() const override;
    void SetDataType(TQzDataType) override {}
    bool NotSummary() const override { return false; }
    void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) override;
};
