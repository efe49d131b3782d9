/*
 * Each group belongs to one grid and holds two kinds of settings. Plain values pass through Store,
 * which compares, writes and then notifies; colours, fonts, backgrounds and images are objects the
 * group owns, and their setters call Assign on the owned object instead of replacing it. A change
 * therefore travels from a setter to Store, from there to LayoutChanged if the setter asks for it,
 * and last to OnChange. Each constructor has to create the owned objects before a getter or setter
 * for them is used.
 */
#pragma once
// The settings groups of the grid that the model reads: the column header,
// the band headers, the rows and the ordering. A setter given a different
// value stores it and calls the change handler the grid set (relayout and
// repaint); those marked "layout" also tell the grid that its layout
// changed, except while the form is being read. The set and image
// references a group owns report their changes the same way.
#include <functional>
#include <memory>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_types.h"
#include "platform/classes/persistent.h"

// Only pointers to the grid appear in this header, so a forward declaration is enough; code that
// calls into the grid needs the full type.
class TQzCustomGrid;

// Base of the groups: it keeps the link to the grid and the one route by which changes are
// reported. A derived setter for a plain value should go through Store, because a direct write to
// the field tells nobody.
class TQzGridSettings : public TPersistent {
    QZ_OBJECT(TQzGridSettings, TPersistent)
public:
    // Only the pointer is kept here and nothing is called on the grid. OnChange is still empty at
    // this point, so changes stay silent until a handler is assigned.
    explicit TQzGridSettings(TQzCustomGrid* grid) : FGrid(grid) {}
    TQzCustomGrid* Grid() const { return FGrid; }
    // Holds a single handler: assigning another one replaces the first.
    std::function<void()> OnChange;
    // Copies every published value of a group of the same class, owned
    // references included, then reports one change.
    void Assign(const TPersistent* source) override;

protected:
    // Stores a different value and reports the change.
    template <class T>
    void Store(T& field, T value, bool layout = false) {
        // Setting the present value again ends here without a report. That saves a relayout and
        // also stops a handler that writes the same value back from looping. For example,
        // SetDefaultWidth(64) on a header group still at its initial 64 does nothing.
        if (field == value) return;
        // The field is written before anyone is told, so a handler that reads the group back sees
        // the new value.
        field = value;
        // The layout notice goes out before the change handler, so the grid already knows its
        // layout is stale when the handler runs.
        if (layout) LayoutChanged();
        Changed();
    }
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    void Changed() const {
        if (OnChange) OnChange();
    }
    // Does not stand in for Changed: Store calls both when a setting affects the layout.
    void LayoutChanged() const;
    TPersistent* GetOwner() const override;
    // Owned references on a library default set ("Dft_..."), named
    // "<Default>" when `named`, and images on a "System" image (none for
    // -1), each reporting its changes as the group's.
    std::unique_ptr<TQzSetColor> NewSetColor(const char* fallback, bool named);
    // The caller receives ownership through the unique_ptr, so the group has to keep the result in
    // a member for the reference to live on.
    std::unique_ptr<TQzSetFont> NewSetFont(const char* fallback, bool named);
    std::unique_ptr<TQzSetBackGround> NewSetBackGround(const char* fallback, bool named);
    std::unique_ptr<TQzMemoryImage> NewImage(Integer systemId);

private:
    // Not owned: the group never deletes the grid, and the pointer is only good while the grid
    // exists.
    TQzCustomGrid* FGrid;
};

// Settings of the column titles. Visibility and the two line switches are stored as layout
// changes; the other plain values, widths and line counts included, only call the change handler.
class TQzGridHeaderCfg : public TQzGridSettings {
    QZ_OBJECT(TQzGridHeaderCfg, TQzGridSettings)
public:
    // The owned references have no initializer below, so this constructor must fill them all: the
    // setters dereference them without a test.
    explicit TQzGridHeaderCfg(TQzCustomGrid* grid);

    bool Visible() const { return FVisible; }
    // The third argument marks a layout change, so a real switch calls LayoutChanged and then
    // Changed.
    void SetVisible(bool value) { Store(FVisible, value, true); }
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { Store(FLinesStyle, value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value, true); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value, true); }
    // A getter in spite of its name: "Set" belongs to the property's name, which is why the setter
    // is called SetSetBackGround. The same pattern holds for the other owned references.
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    // The pointer passed in is not kept, so the caller still owns its object, and pointers
    // obtained earlier from the getter stay valid. No Store is involved; the owned object reports
    // the change.
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
    // The title of the column the rows are ordered by.
    TQzSetColor* SetColOrdAct() const { return FSetColOrdAct.get(); }
    void SetSetColOrdAct(TQzSetColor* value) { FSetColOrdAct->Assign(value); }
    TQzSetBackGround* SetBGOrdAct() const { return FSetBGOrdAct.get(); }
    void SetSetBGOrdAct(TQzSetBackGround* value) { FSetBGOrdAct->Assign(value); }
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
    // Negative counts are raised to 0 before the comparison. On a new group, -3 becomes 0, equals
    // the stored 0 and reports nothing.
    void SetMinLines(Integer value) { Store(FMinLines, value < 0 ? 0 : value); }
    Integer MaxLines() const { return FMaxLines; }
    // MinLines is not consulted, so the two limits can be set in either order.
    void SetMaxLines(Integer value) { Store(FMaxLines, value < 0 ? 0 : value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { Store(FWordWrap, value); }
    bool FirstUpper() const { return FFirstUpper; }
    void SetFirstUpper(bool value) { Store(FFirstUpper, value); }
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value) { Store(FMarginTopBottom, value); }

private:
    // These initializers bypass Store, so building a group reports nothing for them.
    bool FVisible = true;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    bool FVertLines = true;
    bool FHorzLines = true;
    // The group is the sole owner; the getters lend plain pointers that end with the group and
    // must not be deleted.
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColLines;
    std::unique_ptr<TQzSetColor> FSetColOrdAct;
    std::unique_ptr<TQzSetBackGround> FSetBGOrdAct;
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

// Settings of the band headers, parallel to those of the column titles but without the ordering
// look, grouping, multiple rows, first-letter capitals and vertical margin. The class shares no
// code with the header group beyond the base, so a rule changed in one has to be changed in the
// other by hand.
class TQzGridBandsCfg : public TQzGridSettings {
    QZ_OBJECT(TQzGridBandsCfg, TQzGridSettings)
public:
    explicit TQzGridBandsCfg(TQzCustomGrid* grid);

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
    // Clamped like the header's counts: -1 is stored as 0.
    void SetMinLines(Integer value) { Store(FMinLines, value < 0 ? 0 : value); }
    Integer MaxLines() const { return FMaxLines; }
    void SetMaxLines(Integer value) { Store(FMaxLines, value < 0 ? 0 : value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { Store(FWordWrap, value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }

private:
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColLines;
    // Bands start hidden, unlike the column titles, so the first SetVisible(true) is a real change
    // and reports a new layout.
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

// Settings of the ordering display: whether it shows, the arrow images and how they are used. Only
// Visible counts as a layout change.
class TQzGridOrder : public TQzGridSettings {
    QZ_OBJECT(TQzGridOrder, TQzGridSettings)
public:
    explicit TQzGridOrder(TQzCustomGrid* grid);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    bool OnlyAsc() const { return FOnlyAsc; }
    void SetOnlyAsc(bool value) { Store(FOnlyAsc, value); }
    // The arrows in the ordering column's title.
    TQzMemoryImage* ImageAsc() const { return FImageAsc.get(); }
    // Goes to the owned image's Assign, so the report comes from the image and not from Store.
    void SetImageAsc(TQzMemoryImage* value) { FImageAsc->Assign(value); }
    TQzMemoryImage* ImageDes() const { return FImageDes.get(); }
    void SetImageDes(TQzMemoryImage* value) { FImageDes->Assign(value); }
    bool Swap3D() const { return FSwap3D; }
    void SetSwap3D(bool value) { Store(FSwap3D, value); }
    // A plain field: with it, a column orders only while Visible is set.
    bool OnlyIfVisible = true;

private:
    bool FVisible = false;
    bool FOnlyAsc = false;
    std::unique_ptr<TQzMemoryImage> FImageAsc;
    std::unique_ptr<TQzMemoryImage> FImageDes;
    bool FSwap3D = false;
};

// Look and sizing of the data rows. As in the header group, only the line switches are layout
// changes; heights and margins just call the change handler.
class TQzGridRowsCfg : public TQzGridSettings {
    QZ_OBJECT(TQzGridRowsCfg, TQzGridSettings)
public:
    explicit TQzGridRowsCfg(TQzCustomGrid* grid);

    bool Resizables() const { return FResizables; }
    void SetResizables(bool value) { Store(FResizables, value); }
    // Rows at even and odd places in their parent; the second only where
    // a display package defines it.
    TQzSetBackGround* SetBGLines1() const { return FSetBGLines1.get(); }
    void SetSetBGLines1(TQzSetBackGround* value) { FSetBGLines1->Assign(value); }
    TQzSetBackGround* SetBGLines2() const { return FSetBGLines2.get(); }
    void SetSetBGLines2(TQzSetBackGround* value) { FSetBGLines2->Assign(value); }
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetColor* SetColText1() const { return FSetColText1.get(); }
    void SetSetColText1(TQzSetColor* value) { FSetColText1->Assign(value); }
    TQzSetColor* SetColText2() const { return FSetColText2.get(); }
    void SetSetColText2(TQzSetColor* value) { FSetColText2->Assign(value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value, true); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value, true); }
    Integer MinHeight() const { return FMinHeight; }
    // Stored as given, without the clamping that the line counts of the headers get.
    void SetMinHeight(Integer value) { Store(FMinHeight, value); }
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value) { Store(FMarginTopBottom, value); }
    bool DesignRowFit() const { return FDesignRowFit; }
    void SetDesignRowFit(bool value) { Store(FDesignRowFit, value); }

protected:
    // The tree's rows start without lines and without resizing.
    void SetPlainDefaults();

private:
    bool FResizables = true;
    std::unique_ptr<TQzSetBackGround> FSetBGLines1;
    std::unique_ptr<TQzSetBackGround> FSetBGLines2;
    std::unique_ptr<TQzSetColor> FSetColLines;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColText1;
    std::unique_ptr<TQzSetColor> FSetColText2;
    bool FVertLines = true;
    bool FHorzLines = true;
    Integer FMinHeight = 0;
    Integer FMarginTopBottom = 1;
    bool FDesignRowFit = false;
};

// The same settings as the grid's rows with other starting values; it adds no state of its own.
class TQzTreeRowsCfg : public TQzGridRowsCfg {
    QZ_OBJECT(TQzTreeRowsCfg, TQzGridRowsCfg)
public:
    // The base constructor has finished by the time the body runs, so the plain defaults replace
    // the initial values set there.
    explicit TQzTreeRowsCfg(TQzCustomGrid* grid) : TQzGridRowsCfg(grid) { SetPlainDefaults(); }
};
