#pragma once
// The per-kind settings of a column's cells and in-place editor, and the
// grid's own defaults for columns made from data-set fields. A setter given
// a different value stores it and reports the change to the owner (the
// column, or the grid).
#include <functional>
#include <memory>

#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid_lookup_editor.h"
#include "lib/grid/grid_settings.h"
#include "platform/classes/persistent.h"

class TQzCustomGridColumn;
class TQzPicture;

// What the per-kind groups share: the change handler and storing only a
// different value.
class TQzGridInpSettings : public TPersistent {
    QZ_OBJECT(TQzGridInpSettings, TPersistent)
public:
    std::function<void()> OnChange;

protected:
    TQzGridInpSettings() = default;
    template <class T>
    void Store(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    virtual void Changed() {
        if (OnChange) OnChange();
    }
    // Reports a change of an owned reference as the group's own.
    TNotifyEvent ReferenceChanged() {
        return TNotifyEvent([this](TObject*) { Changed(); });
    }
};

// The values a check-box cell stores for its three states.
class TQzGridInpCheckBox : public TQzGridInpSettings {
    QZ_OBJECT(TQzGridInpCheckBox, TQzGridInpSettings)
public:
    TQzGridInpCheckBox();

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { Store(FAllowGrayed, value); }
    const String& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const String& value) { Store(FValueChecked, value); }
    const String& ValueUnChecked() const { return FValueUnChecked; }
    void SetValueUnChecked(const String& value) { Store(FValueUnChecked, value); }
    const String& ValueGrayed() const { return FValueGrayed; }
    void SetValueGrayed(const String& value) { Store(FValueGrayed, value); }
    // The texts of the three states in a list of values to filter by.
    TQzMemoryLabel* DisCheckedId() const { return FDisCheckedId.get(); }
    void SetDisCheckedId(TQzMemoryLabel* value) { FDisCheckedId->Assign(value); }
    TQzMemoryLabel* DisUnCheckedId() const { return FDisUnCheckedId.get(); }
    void SetDisUnCheckedId(TQzMemoryLabel* value) { FDisUnCheckedId->Assign(value); }
    TQzMemoryLabel* DisGrayedId() const { return FDisGrayedId.get(); }
    void SetDisGrayedId(TQzMemoryLabel* value) { FDisGrayedId->Assign(value); }
    // Stored by a double click on the cell; keeps the first ValueChecked.
    const String& ValueDblClick() const { return FValueDblClick; }
    void SetValueDblClick(const String& value) { Store(FValueDblClick, value); }

    // Copies the values of another check-box group, then reports once.
    void Assign(const TPersistent* source) override;

private:
    bool FAllowGrayed = false;
    String FValueChecked = "1";
    String FValueUnChecked = "0";
    String FValueGrayed = "2";
    std::unique_ptr<TQzMemoryLabel> FDisCheckedId;
    std::unique_ptr<TQzMemoryLabel> FDisUnCheckedId;
    std::unique_ptr<TQzMemoryLabel> FDisGrayedId;
    String FValueDblClick = "1";
};

// The groups the grid keeps as defaults for columns made from data-set
// fields: a change of the grid's own group reaches the shown columns while
// the columns are generated.
class TQzGridInpShared : public TQzGridInpSettings {
    QZ_OBJECT(TQzGridInpShared, TQzGridInpSettings)
public:
    // `grid` is set for the grid's own group, nil for a column's.
    TQzCustomGrid* Grid() const { return FGrid; }

protected:
    explicit TQzGridInpShared(TQzCustomGrid* grid) : FGrid(grid) {}
    void Changed() override;
    // The column's group of this kind.
    virtual TQzGridInpShared* OfColumn(TQzCustomGridColumn* column) const = 0;
    // Runs `copy` inside one grid update, then reports once.
    void AssignInUpdate(const std::function<void()>& copy);

private:
    TQzCustomGrid* FGrid;
    bool FAssigning = false;
};

// Picture cells. For a column the graphic class and its detection live in
// the column's picture holder.
class TQzGridInpImage : public TQzGridInpShared {
    QZ_OBJECT(TQzGridInpImage, TQzGridInpShared)
public:
    // `picture` is the column's holder, nil for the grid's group.
    TQzGridInpImage(TQzCustomGrid* grid, TQzPicture* picture);

    // By class name; a blank name means none. Matched ignoring case among
    // the registered graphic classes.
    String GraphicClass() const;
    void SetGraphicClass(const String& value);
    bool AutoDetect() const;
    void SetAutoDetect(bool value);
    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool value) { Store(FAutoDisplay, value); }
    TQzQualityGraphic Quality() const { return FQuality; }
    void SetQuality(TQzQualityGraphic value) { Store(FQuality, value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { Store(FTransparent, value); }

    void Assign(const TPersistent* source) override;

protected:
    TQzGridInpShared* OfColumn(TQzCustomGridColumn* column) const override;

private:
    TQzPicture* FPicture;
    String FGraphicClass = "TBitmap";
    bool FAutoDetect = true;
    bool FAutoDisplay = false;
    TQzQualityGraphic FQuality = qugVeryLow;
    bool FTransparent = false;
};

// Memo and rich-text cells share their settings.
class TQzGridInpText : public TQzGridInpShared {
    QZ_OBJECT(TQzGridInpText, TQzGridInpShared)
public:
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value) { Store(FAlignment, value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { Store(FWordWrap, value); }
    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool value) { Store(FAutoDisplay, value); }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { Store(FWantReturns, value); }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { Store(FWantTabs, value); }

    void Assign(const TPersistent* source) override;

protected:
    using TQzGridInpShared::TQzGridInpShared;

private:
    TQzAlignment FAlignment = aliLeft;
    bool FWordWrap = true;
    bool FAutoDisplay = false;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

class TQzGridInpMemo : public TQzGridInpText {
    QZ_OBJECT(TQzGridInpMemo, TQzGridInpText)
public:
    explicit TQzGridInpMemo(TQzCustomGrid* grid) : TQzGridInpText(grid) {}

protected:
    TQzGridInpShared* OfColumn(TQzCustomGridColumn* column) const override;
};

class TQzGridInpRichEdit : public TQzGridInpText {
    QZ_OBJECT(TQzGridInpRichEdit, TQzGridInpText)
public:
    explicit TQzGridInpRichEdit(TQzCustomGrid* grid) : TQzGridInpText(grid) {}

protected:
    TQzGridInpShared* OfColumn(TQzCustomGridColumn* column) const override;
};

// Cells showing a package image by its number.
class TQzGridInpPkgImage : public TQzGridInpSettings {
    QZ_OBJECT(TQzGridInpPkgImage, TQzGridInpSettings)
public:
    TQzGridInpPkgImage() = default;

    TQzImageState ImageState() const { return FImageState; }
    void SetImageState(TQzImageState value) { Store(FImageState, value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { Store(FTransparent, value); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value) { Store(FStretch, value); }
    const String& PkgName() const { return FPkgName; }
    void SetPkgName(const String& value) { Store(FPkgName, value); }

    void Assign(const TPersistent* source) override;

private:
    TQzImageState FImageState = istAll;
    bool FTransparent = false;
    bool FStretch = false;
    String FPkgName;
};

// What a lookup cell hands its lookup combo box.
class TQzGridInpLookup : public TQzGridInpSettings {
    QZ_OBJECT(TQzGridInpLookup, TQzGridInpSettings)
public:
    TQzGridInpLookup() = default;

    TQzExternalControlLayout ExtLayout() const { return FExtLayout; }
    void SetExtLayout(TQzExternalControlLayout value) { Store(FExtLayout, value); }
    Integer ExtSpacing() const { return FExtSpacing; }
    void SetExtSpacing(Integer value) { Store(FExtSpacing, value); }
    Integer DataFixed() const { return FDataFixed; }
    void SetDataFixed(Integer value) { Store(FDataFixed, value); }
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer value) { Store(FDropDownCount, value); }
    // Stored as it is: the lookup takes it when it next opens.
    TQzDbLookupOptions Options() const { return FOptions; }
    void SetOptions(TQzDbLookupOptions value) { FOptions = value; }

    // Copies all but Options.
    void Assign(const TPersistent* source) override;

private:
    TQzExternalControlLayout FExtLayout = eclBottomLeft;
    Integer FExtSpacing = 0;
    Integer FDataFixed = 0;
    Integer FDropDownCount = 7;
    TQzDbLookupOptions FOptions;
};

// A button drawn in a cell or on the filter bar: a glyph, a background and
// a frame per state.
class TQzGridButton : public TQzGridInpSettings {
    QZ_OBJECT(TQzGridButton, TQzGridInpSettings)
public:
    TQzGridButton();

    TQzMemoryImage* ImageUp() const { return FImageUp.get(); }
    void SetImageUp(TQzMemoryImage* value) { FImageUp->Assign(value); }
    TQzMemoryImage* ImageOver() const { return FImageOver.get(); }
    void SetImageOver(TQzMemoryImage* value) { FImageOver->Assign(value); }
    TQzMemoryImage* ImageDown() const { return FImageDown.get(); }
    void SetImageDown(TQzMemoryImage* value) { FImageDown->Assign(value); }
    TQzSetBackGround* SetBGUp() const { return FSetBGUp.get(); }
    void SetSetBGUp(TQzSetBackGround* value) { FSetBGUp->Assign(value); }
    TQzSetBackGround* SetBGOver() const { return FSetBGOver.get(); }
    void SetSetBGOver(TQzSetBackGround* value) { FSetBGOver->Assign(value); }
    TQzSetBackGround* SetBGDown() const { return FSetBGDown.get(); }
    void SetSetBGDown(TQzSetBackGround* value) { FSetBGDown->Assign(value); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
    // The frame while the mouse is over the button.
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value) { Store(FBorderStyle, value); }
    // At least 1.
    Integer BoxWidth() const { return FBoxWidth; }
    void SetBoxWidth(Integer value) { Store(FBoxWidth, value < 1 ? 1 : value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { Store(FTransparent, value); }
    Integer ButtonWidth() const { return FWidth; }
    void SetButtonWidth(Integer value) { Store(FWidth, value); }
    Integer ButtonHeight() const { return FHeight; }
    void SetButtonHeight(Integer value) { Store(FHeight, value); }

    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzMemoryImage> FImageUp;
    std::unique_ptr<TQzMemoryImage> FImageOver;
    std::unique_ptr<TQzMemoryImage> FImageDown;
    std::unique_ptr<TQzSetBackGround> FSetBGUp;
    std::unique_ptr<TQzSetBackGround> FSetBGOver;
    std::unique_ptr<TQzSetBackGround> FSetBGDown;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    TQzBorderStyle FBorderStyle = bosSingle;
    Integer FBoxWidth = 1;
    bool FTransparent = true;
    Integer FWidth = 13;
    Integer FHeight = 13;
};

// A column's cell button, with its size published.
class TQzGridInpButton : public TQzGridButton {
    QZ_OBJECT(TQzGridInpButton, TQzGridButton)
public:
    TQzGridInpButton();
};

// The look of the editors the grid makes itself.
class TQzGridInplaceEdit : public TQzGridSettings {
    QZ_OBJECT(TQzGridInplaceEdit, TQzGridSettings)
public:
    explicit TQzGridInplaceEdit(TQzCustomGrid* grid);

    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value) { Store(FMargin, value); }

private:
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    Integer FMargin = 1;
};
