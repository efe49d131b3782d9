#pragma once
// The settings groups of the grid that the model reads: the column header,
// the band headers and the ordering. A setter given a different value stores
// it and calls the change handler the grid set (relayout and repaint);
// those marked "layout" also tell the grid that its layout changed, except
// while the form is being read.
#include <functional>

#include "lib/grid/grid_types.h"
#include "platform/classes/persistent.h"

class TQzCustomGrid;

class TQzGridSettings : public TPersistent {
    QZ_OBJECT(TQzGridSettings, TPersistent)
public:
    explicit TQzGridSettings(TQzCustomGrid* grid) : FGrid(grid) {}
    TQzCustomGrid* Grid() const { return FGrid; }
    std::function<void()> OnChange;
    // Copies every published value of a group of the same class, then
    // reports one change.
    void Assign(const TPersistent* source) override;

protected:
    // Stores a different value and reports the change.
    template <class T>
    void Store(T& field, T value, bool layout = false) {
        if (field == value) return;
        field = value;
        if (layout) LayoutChanged();
        Changed();
    }
    void Changed() const {
        if (OnChange) OnChange();
    }
    void LayoutChanged() const;
    TPersistent* GetOwner() const override;

private:
    TQzCustomGrid* FGrid;
};

class TQzGridHeaderCfg : public TQzGridSettings {
    QZ_OBJECT(TQzGridHeaderCfg, TQzGridSettings)
public:
    using TQzGridSettings::TQzGridSettings;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { Store(FLinesStyle, value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value, true); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value, true); }
    Integer DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(Integer value) { Store(FDefaultWidth, value); }
    bool Moveables() const { return FMoveables; }
    void SetMoveables(bool value) { Store(FMoveables, value); }
    bool Resizables() const { return FResizables; }
    void SetResizables(bool value) { Store(FResizables, value); }
    bool Grouping() const { return FGrouping; }
    void SetGrouping(bool value) { Store(FGrouping, value); }
    bool MultiRow() const { return FMultiRow; }
    void SetMultiRow(bool value) { Store(FMultiRow, value); }
    Integer MinLines() const { return FMinLines; }
    void SetMinLines(Integer value) { Store(FMinLines, value < 0 ? 0 : value); }
    Integer MaxLines() const { return FMaxLines; }
    void SetMaxLines(Integer value) { Store(FMaxLines, value < 0 ? 0 : value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { Store(FWordWrap, value); }
    bool FirstUpper() const { return FFirstUpper; }
    void SetFirstUpper(bool value) { Store(FFirstUpper, value); }
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value) { Store(FMarginTopBottom, value); }

private:
    bool FVisible = true;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    bool FVertLines = true;
    bool FHorzLines = true;
    Integer FDefaultWidth = 64;
    bool FMoveables = true;
    bool FResizables = true;
    bool FGrouping = true;
    bool FMultiRow = false;
    Integer FMinLines = 0;
    Integer FMaxLines = 0;
    bool FWordWrap = true;
    bool FFirstUpper = false;
    Integer FMarginTopBottom = 1;
};

class TQzGridBandsCfg : public TQzGridSettings {
    QZ_OBJECT(TQzGridBandsCfg, TQzGridSettings)
public:
    using TQzGridSettings::TQzGridSettings;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { Store(FLinesStyle, value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value, true); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value, true); }
    Integer DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(Integer value) { Store(FDefaultWidth, value); }
    bool Moveables() const { return FMoveables; }
    void SetMoveables(bool value) { Store(FMoveables, value); }
    bool Resizables() const { return FResizables; }
    void SetResizables(bool value) { Store(FResizables, value); }
    Integer MinLines() const { return FMinLines; }
    void SetMinLines(Integer value) { Store(FMinLines, value < 0 ? 0 : value); }
    Integer MaxLines() const { return FMaxLines; }
    void SetMaxLines(Integer value) { Store(FMaxLines, value < 0 ? 0 : value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { Store(FWordWrap, value); }

private:
    bool FVisible = false;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    bool FVertLines = true;
    bool FHorzLines = true;
    Integer FDefaultWidth = 64;
    bool FMoveables = true;
    bool FResizables = true;
    Integer FMinLines = 0;
    Integer FMaxLines = 0;
    bool FWordWrap = true;
};

class TQzGridOrder : public TQzGridSettings {
    QZ_OBJECT(TQzGridOrder, TQzGridSettings)
public:
    using TQzGridSettings::TQzGridSettings;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    bool OnlyAsc() const { return FOnlyAsc; }
    void SetOnlyAsc(bool value) { Store(FOnlyAsc, value); }
    bool Swap3D() const { return FSwap3D; }
    void SetSwap3D(bool value) { Store(FSwap3D, value); }
    // A plain field: with it, a column orders only while Visible is set.
    bool OnlyIfVisible = true;

private:
    bool FVisible = false;
    bool FOnlyAsc = false;
    bool FSwap3D = false;
};

class TQzGridRowsCfg : public TQzGridSettings {
    QZ_OBJECT(TQzGridRowsCfg, TQzGridSettings)
public:
    using TQzGridSettings::TQzGridSettings;

    bool Resizables() const { return FResizables; }
    void SetResizables(bool value) { Store(FResizables, value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value, true); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value, true); }
    Integer MinHeight() const { return FMinHeight; }
    void SetMinHeight(Integer value) { Store(FMinHeight, value); }
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value) { Store(FMarginTopBottom, value); }
    bool DesignRowFit() const { return FDesignRowFit; }
    void SetDesignRowFit(bool value) { Store(FDesignRowFit, value); }

private:
    bool FResizables = true;
    bool FVertLines = true;
    bool FHorzLines = true;
    Integer FMinHeight = 0;
    Integer FMarginTopBottom = 1;
    bool FDesignRowFit = false;
};
