/*
 * Declares the store behind the drop-down's look: a base class, seven groups, and a top-level
 * object that owns the groups. Values enter through the setters, from code or from a file by way
 * of the published properties, and leave through the getters or a group's AssignTo. All the
 * objects share one lookup pointer, which the base keeps and returns as their owner. Plain values
 * get their initial state beside the member, while fonts, colours, backgrounds and the image are
 * created by the constructors in the source file.
 */
#pragma once
// The look and behaviour of a lookup combo box's drop-down grid, read only
// when the list drops down: each group is assigned to the matching settings
// of the new grid, and the top-level values go to the grid itself. Setters
// only store.
#include <memory>

#include "lib/drawing/draw_text_types.h"
#include "lib/foundation/graphics/bevel_style.h"
#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid_types.h"
#include "platform/classes/persistent.h"

// Forward declarations are enough, because these types are used here only through pointers. It is
// also why classes that own such objects define their destructors in the source file.
class TQzDbLookupComboBox;
class TQzMemoryImage;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

// What every group shares: the lookup it belongs to, and a plain store.
class TQzDbLookupSettings : public TPersistent {
    QZ_OBJECT(TQzDbLookupSettings, TPersistent)
public:
    // The pointer is stored unchecked and is not owned.
    explicit TQzDbLookupSettings(TQzDbLookupComboBox* lookup) : FLookup(lookup) {}
    TQzDbLookupComboBox* Lookup() const { return FLookup; }

protected:
    TPersistent* GetOwner() const override;

private:
    // Has no setter, so a settings object stays with the lookup it was built for.
    TQzDbLookupComboBox* FLookup;
};

class TQzDbLookupComboBoxDownListHeaderCfg : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListHeaderCfg, TQzDbLookupSettings)
public:
    explicit TQzDbLookupComboBoxDownListHeaderCfg(TQzDbLookupComboBox* lookup);
    ~TQzDbLookupComboBoxDownListHeaderCfg() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // This is a getter in spite of its name, and SetSetBackGround is the matching setter. SetFont,
    // SetColText and SetColLines follow the same pattern.
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { FLinesStyle = value; }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { FVertLines = value; }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { FHorzLines = value; }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }

protected:
    // Protected, so outside code does not call it directly; it does its work when the group is
    // assigned to a grid's header settings.
    void AssignTo(TPersistent* dest) const override;

private:
    // Must equal the default in the property table, as must the other plain members with an
    // initial value, because a value equal to the default is left out of files.
    bool FVisible = true;
    // Filled by the constructor and not replaced afterwards; changes go into the existing object.
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    bool FVertLines = true;
    bool FHorzLines = true;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColLines;
    bool FWordWrap = true;
};

class TQzDbLookupComboBoxDownListIndicator : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListIndicator, TQzDbLookupSettings)
public:
    explicit TQzDbLookupComboBoxDownListIndicator(TQzDbLookupComboBox* lookup);
    ~TQzDbLookupComboBoxDownListIndicator() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { FLinesStyle = value; }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    // Returns a different object from SetBackGround, so changing one leaves the other alone.
    TQzSetBackGround* SetBGSelect() const { return FSetBGSelect.get(); }
    void SetSetBGSelect(TQzSetBackGround* value);
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value);
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { FVertLines = value; }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { FHorzLines = value; }
    TQzMemoryImage* RowImage() const { return FRowImage.get(); }
    // A real setter: the property is called RowImage, without a Set of its own, so a single Set is
    // enough here.
    void SetRowImage(TQzMemoryImage* value);
    TQzGridIndicatorSelectStyle SelectStyle() const { return FSelectStyle; }
    void SetSelectStyle(TQzGridIndicatorSelectStyle value) { FSelectStyle = value; }

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    bool FVisible = true;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBGSelect;
    std::unique_ptr<TQzSetColor> FSetColLines;
    bool FVertLines = true;
    bool FHorzLines = true;
    std::unique_ptr<TQzMemoryImage> FRowImage;
    TQzGridIndicatorSelectStyle FSelectStyle = gisNone;
};

class TQzDbLookupComboBoxDownListInpImage : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListInpImage, TQzDbLookupSettings)
public:
    // With no owned sets to create, the constructor can stay inline and the destructor can be left
    // to the compiler.
    explicit TQzDbLookupComboBoxDownListInpImage(TQzDbLookupComboBox* lookup) : TQzDbLookupSettings(lookup) {}

    TQzQualityGraphic Quality() const { return FQuality; }
    void SetQuality(TQzQualityGraphic value) { FQuality = value; }
    bool AutoDetect() const { return FAutoDetect; }
    // Leaves FGraphicClass alone. The flag and the class name are held side by side, and both are
    // passed to the grid whatever the flag says.
    void SetAutoDetect(bool value) { FAutoDetect = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    const String& GraphicClass() const { return FGraphicClass; }
    // Accepts any string; whether it names a known class is not checked here.
    void SetGraphicClass(const String& value) { FGraphicClass = value; }

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    TQzQualityGraphic FQuality = qugVeryLow;
    bool FAutoDetect = true;
    bool FTransparent = false;
    String FGraphicClass = "TBitmap";
};

class TQzDbLookupComboBoxDownListInpMemo : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListInpMemo, TQzDbLookupSettings)
public:
    // Inline for the same reason as in the image group: the members are plain values with initial
    // states of their own.
    explicit TQzDbLookupComboBoxDownListInpMemo(TQzDbLookupComboBox* lookup) : TQzDbLookupSettings(lookup) {}

    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value) { FAlignment = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    TQzAlignment FAlignment = aliLeft;
    bool FWordWrap = true;
};

class TQzDbLookupComboBoxDownListRowsCfg : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListRowsCfg, TQzDbLookupSettings)
public:
    explicit TQzDbLookupComboBoxDownListRowsCfg(TQzDbLookupComboBox* lookup);
    ~TQzDbLookupComboBoxDownListRowsCfg() override;

    bool Resizables() const { return FResizables; }
    void SetResizables(bool value) { FResizables = value; }
    // Getter for the first of two separate backgrounds. Both are created alike in the constructor,
    // so they differ only once one of them is changed.
    TQzSetBackGround* SetBGLines1() const { return FSetBGLines1.get(); }
    void SetSetBGLines1(TQzSetBackGround* value);
    TQzSetBackGround* SetBGLines2() const { return FSetBGLines2.get(); }
    void SetSetBGLines2(TQzSetBackGround* value);
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value);
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { FVertLines = value; }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { FHorzLines = value; }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    // Separate from SetColText and SetColText2; a change to one of the three colours does not
    // spread to the others.
    TQzSetColor* SetColText1() const { return FSetColText1.get(); }
    void SetSetColText1(TQzSetColor* value);
    TQzSetColor* SetColText2() const { return FSetColText2.get(); }
    void SetSetColText2(TQzSetColor* value);
    Integer MinHeight() const { return FMinHeight; }
    // Stored as given, negatives included, unlike the top-level SetWidth.
    void SetMinHeight(Integer value) { FMinHeight = value; }

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    bool FResizables = false;
    // Members are built in the order of declaration, and the constructor's list follows it. Keep
    // the two in step when adding one.
    std::unique_ptr<TQzSetBackGround> FSetBGLines1;
    std::unique_ptr<TQzSetBackGround> FSetBGLines2;
    std::unique_ptr<TQzSetColor> FSetColLines;
    bool FVertLines = true;
    bool FHorzLines = true;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColText1;
    std::unique_ptr<TQzSetColor> FSetColText2;
    Integer FMinHeight = 0;
};

class TQzDbLookupComboBoxDownListText : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListText, TQzDbLookupSettings)
public:
    explicit TQzDbLookupComboBoxDownListText(TQzDbLookupComboBox* lookup);
    ~TQzDbLookupComboBoxDownListText() override;

    // Another getter with the property's own prefix; SetSetBGSelected writes it.
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    // Both members are objects, so this group has no plain values and its property table has no
    // defaults to keep in step.
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzSetColor> FSetColSelected;
};

class TQzDbLookupComboBoxDownListTextEmpty : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownListTextEmpty, TQzDbLookupSettings)
public:
    explicit TQzDbLookupComboBoxDownListTextEmpty(TQzDbLookupComboBox* lookup);
    ~TQzDbLookupComboBoxDownListTextEmpty() override;

    // Returns the group's own font, which stays the same object for as long as the group lives.
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    // Not shared with the rows or header group, so restyling the empty text leaves the other texts
    // as they are.
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
};

class TQzDbLookupComboBoxDownList : public TQzDbLookupSettings {
    QZ_OBJECT(TQzDbLookupComboBoxDownList, TQzDbLookupSettings)
public:
    // Passes the same lookup to the base and to the groups, so a group's owner is the lookup and
    // there is no pointer from a group back to this object.
    explicit TQzDbLookupComboBoxDownList(TQzDbLookupComboBox* lookup);
    ~TQzDbLookupComboBoxDownList() override;

    Integer Width() const { return FWidth; }
    // Never holds a negative width: -5 is stored as 0, while 0 and 120 stay as they are.
    void SetWidth(Integer value) { FWidth = value < 0 ? 0 : value; }
    TQzExternalControlLayout ExtLayout() const { return FExtLayout; }
    void SetExtLayout(TQzExternalControlLayout value) { FExtLayout = value; }
    Integer ExtSpacing() const { return FExtSpacing; }
    // Not clamped, so a spacing of -2 stays -2.
    void SetExtSpacing(Integer value) { FExtSpacing = value; }
    TQzBevelStyle BevelInner() const { return FBevelInner; }
    void SetBevelInner(TQzBevelStyle value) { FBevelInner = value; }
    TQzBevelStyle BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TQzBevelStyle value) { FBevelOuter = value; }
    Integer BorderWidth() const { return FBorderWidth; }
    // Takes any number as well; of the integers here, only the width has a lower limit.
    void SetBorderWidth(Integer value) { FBorderWidth = value; }
    // A getter, while SetText and SetIndicator further down are setters. The property's own name
    // decides: SetBackGround already begins with Set, Text does not.
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetBackGround* SetBGBorder() const { return FSetBGBorder.get(); }
    void SetSetBGBorder(TQzSetBackGround* value);
    TQzSetBackGround* SetBGCorner() const { return FSetBGCorner.get(); }
    void SetSetBGCorner(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    // Hands out the live group and not a copy, so a change made through the pointer changes these
    // settings. The group stays owned here and must not be deleted by the caller.
    TQzDbLookupComboBoxDownListHeaderCfg* HeaderCfg() const { return FHeaderCfg.get(); }
    void SetHeaderCfg(TQzDbLookupComboBoxDownListHeaderCfg* value);
    TQzDbLookupComboBoxDownListIndicator* Indicator() const { return FIndicator.get(); }
    void SetIndicator(TQzDbLookupComboBoxDownListIndicator* value);
    TQzDbLookupComboBoxDownListInpImage* InpImage() const { return FInpImage.get(); }
    void SetInpImage(TQzDbLookupComboBoxDownListInpImage* value);
    TQzDbLookupComboBoxDownListInpMemo* InpMemo() const { return FInpMemo.get(); }
    void SetInpMemo(TQzDbLookupComboBoxDownListInpMemo* value);
    TQzDbLookupComboBoxDownListRowsCfg* RowsCfg() const { return FRowsCfg.get(); }
    void SetRowsCfg(TQzDbLookupComboBoxDownListRowsCfg* value);
    TQzDbLookupComboBoxDownListText* Text() const { return FText.get(); }
    void SetText(TQzDbLookupComboBoxDownListText* value);
    TQzDbLookupComboBoxDownListTextEmpty* TextEmpty() const { return FTextEmpty.get(); }
    void SetTextEmpty(TQzDbLookupComboBoxDownListTextEmpty* value);
    bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool value) { FAutoFocus = value; }
    bool Tracking() const { return FTracking; }
    void SetTracking(bool value) { FTracking = value; }
    bool Sequenced() const { return FSequenced; }
    // A plain store like the other two flags; none of the three affects another.
    void SetSequenced(bool value) { FSequenced = value; }

private:
    Integer FWidth = 0;
    TQzExternalControlLayout FExtLayout = eclBottomLeft;
    Integer FExtSpacing = 1;
    TQzBevelStyle FBevelInner = besNone;
    // The one bevel that starts visible in its settings: besSingle here against besNone for the
    // inner one, both matching the property table.
    TQzBevelStyle FBevelOuter = besSingle;
    Integer FBorderWidth = 0;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBGBorder;
    std::unique_ptr<TQzSetBackGround> FSetBGCorner;
    std::unique_ptr<TQzSetColor> FSetColBox;
    // The group types are complete by this point because they are declared above. They have to
    // stay ahead of this class for the inline getters' types to be known.
    std::unique_ptr<TQzDbLookupComboBoxDownListHeaderCfg> FHeaderCfg;
    std::unique_ptr<TQzDbLookupComboBoxDownListIndicator> FIndicator;
    std::unique_ptr<TQzDbLookupComboBoxDownListInpImage> FInpImage;
    std::unique_ptr<TQzDbLookupComboBoxDownListInpMemo> FInpMemo;
    std::unique_ptr<TQzDbLookupComboBoxDownListRowsCfg> FRowsCfg;
    std::unique_ptr<TQzDbLookupComboBoxDownListText> FText;
    std::unique_ptr<TQzDbLookupComboBoxDownListTextEmpty> FTextEmpty;
    bool FAutoFocus = false;
    bool FTracking = false;
    // Starts as true, so a new object and a file that does not mention the property give the same
    // result.
    bool FSequenced = true;
};
