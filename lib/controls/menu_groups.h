#pragma once
// The look and layout settings of one menu grid (the children of an item as
// shown in a bar, a popup or a submenu window) and the panel-button groups of
// a menu. Every setter stores only a changed value and then tells the owner
// through OnChange; set and image references are changed by Assign into the
// owned object, whose own change reaches the same callback.
#include <memory>

#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/drawing/draw_shape_types.h"
#include "lib/drawing/draw_text_types.h"
#include "lib/groups/group_support.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/graphics/bevel_style.h"
#include "platform/classes/persistent.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/events.h"

class TQzMemoryImage;
class TQzMemoryLabel;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

enum TQzAlignmentBanner { albLeft, albRight, albTop, albBottom };
QZ_ENUM_NAMES(TQzAlignmentBanner, albLeft, albRight, albTop, albBottom)

// Frame width of a border style: none 0, single and 3D one pixel.
inline int MenuBorderWidth(TQzBorderStyle style) { return style == bosNone ? 0 : 1; }

// What every group shares: the change callback and the setter pattern.
class TQzMenuGroup : public TPersistent {
    QZ_OBJECT(TQzMenuGroup, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    template <class V>
    void Store(V& field, const V& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    // Routes an owned reference's own change to this group.
    template <class R>
    R* Own(std::unique_ptr<R>& slot, R* created) {
        slot.reset(created);
        slot->OnChange = [this](TObject*) { Changed(); };
        return created;
    }
};

// Lines between items (clear at first) and separators (solid at first): a
// pen whose lines are shortened by Margin at both ends.
class TQzMenuLines : public TQzPen {
    QZ_OBJECT(TQzMenuLines, TQzPen)
public:
    TQzMenuLines() : TQzPen(pesClear) {}
    int Margin() const { return FMargin; }
    void SetMargin(int value) {
        if (StoreChanged(FMargin, value)) Changed();
    }

protected:
    explicit TQzMenuLines(TQzPenStyle style) : TQzPen(style) {}

private:
    int FMargin = 4;
};

class TQzMenuSeparators : public TQzMenuLines {
    QZ_OBJECT(TQzMenuSeparators, TQzMenuLines)
public:
    TQzMenuSeparators() : TQzMenuLines(pesSolid) {}
};

// A band with a text along one side of the grid.
class TQzMenuBanner : public TQzMenuGroup {
    QZ_OBJECT(TQzMenuBanner, TQzMenuGroup)
public:
    TQzMenuBanner();
    ~TQzMenuBanner() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    const String& Text() const { return FText; }
    void SetText(const String& value) { Store(FText, value); }
    TQzMemoryLabel* TextId() const { return FTextId.get(); }
    void SetTextId(TQzMemoryLabel* value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value) { Store(FFontStyle, value); }
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value) { Store(FBorderStyle, value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzAlignmentBanner Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignmentBanner value) { Store(FAlignment, value); }
    TQzAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TQzAlignment value) { Store(FTextAlignment, value); }
    int MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(int value) { Store(FMarginLeftRight, value); }
    int MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(int value) { Store(FMarginTopBottom, value); }
    // 0: as long as the text.
    int Width() const { return FWidth; }
    void SetWidth(int value) { Store(FWidth, value); }
    int Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(int value) { Store(FSpacing3D, value); }

private:
    bool FVisible = false;
    String FText;
    std::unique_ptr<TQzMemoryLabel> FTextId;
    TQzFontStyle FFontStyle = fosNormal;
    TQzBorderStyle FBorderStyle = bosNone;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    TQzAlignmentBanner FAlignment = albLeft;
    TQzAlignment FTextAlignment = aliLeft;
    int FMarginLeftRight = 2;
    int FMarginTopBottom = 2;
    int FWidth = 0;
    int FSpacing3D = 1;
};

// The image column: size and placement of item images, the check and radio
// marks, the band behind the column and the look of a selected image.
class TQzMenuImages : public TQzGroupImages {
    QZ_OBJECT(TQzMenuImages, TQzGroupImages)
public:
    // A bar root shows no image column unless told to.
    TQzMenuImages(TObject* owner, bool visible);
    ~TQzMenuImages() override;

    bool DefaultVisible() const { return FDefaultVisible; }
    TQzMemoryImage* Checked() const { return FChecked.get(); }
    void SetChecked(TQzMemoryImage* value);
    TQzMemoryImage* RadioCheck() const { return FRadioCheck.get(); }
    void SetRadioCheck(TQzMemoryImage* value);
    TQzSetBackGround* SetBGBand() const { return FSetBGBand.get(); }
    void SetSetBGBand(TQzSetBackGround* value);
    TQzBevelStyle SelBvStyle() const { return FSelBvStyle; }
    void SetSelBvStyle(TQzBevelStyle value) { Store(FSelBvStyle, value); }
    bool SelShadow() const { return FSelShadow; }
    void SetSelShadow(bool value) { Store(FSelShadow, value); }
    bool BGSelected() const { return FBGSelected; }
    void SetBGSelected(bool value) { Store(FBGSelected, value); }
    bool BandBreaks() const { return FBandBreaks; }
    void SetBandBreaks(bool value) { Store(FBandBreaks, value); }

protected:
    // "Visible" is written when it differs from the ancestor's value or,
    // without ancestor, from the default of the grid's place.
    void DefineProperties(TFiler& filer) override;

private:
    template <class V>
    void Store(V& field, const V& value) {
        if (StoreChanged(field, value)) Changed();
    }

    bool FDefaultVisible;
    std::unique_ptr<TQzMemoryImage> FChecked;
    std::unique_ptr<TQzMemoryImage> FRadioCheck;
    std::unique_ptr<TQzSetBackGround> FSetBGBand;
    TQzBevelStyle FSelBvStyle = bes3DTop;
    bool FSelShadow = false;
    bool FBGSelected = false;
    bool FBandBreaks = true;
};

// Captions of the items: font, effect, colours, the selection look and the
// shortcut column.
class TQzMenuTexts : public TQzSmallText {
    QZ_OBJECT(TQzMenuTexts, TQzSmallText)
public:
    explicit TQzMenuTexts(TObject* owner);
    ~TQzMenuTexts() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    TQzBevelStyle SelBvStyle() const { return FSelBvStyle; }
    void SetSelBvStyle(TQzBevelStyle value) { Store(FSelBvStyle, value); }
    int SpacingShortCuts() const { return FSpacingShortCuts; }
    void SetSpacingShortCuts(int value) { Store(FSpacingShortCuts, value); }
    TQzSetColor* SetColShortCut() const { return FSetColShortCut.get(); }
    void SetSetColShortCut(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value);
    bool SelectedEmptyCaption() const { return FSelectedEmptyCaption; }
    void SetSelectedEmptyCaption(bool value) { Store(FSelectedEmptyCaption, value); }

private:
    template <class V>
    void Store(V& field, const V& value) {
        if (StoreChanged(field, value)) Changed();
    }

    bool FVisible = true;
    TQzBevelStyle FSelBvStyle = besNone;
    int FSpacingShortCuts = 6;
    std::unique_ptr<TQzSetColor> FSetColShortCut;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    bool FSelectedEmptyCaption = true;
};

// The settings of the grid in which an item's children are shown.
class TQzMenuSubMenu : public TQzMenuGroup {
    QZ_OBJECT(TQzMenuSubMenu, TQzMenuGroup)
public:
    // `barRoot`: the grid of a main or panel menu's bar.
    explicit TQzMenuSubMenu(bool barRoot);
    ~TQzMenuSubMenu() override;

    TQzMenuBanner* Banner() const { return FBanner.get(); }
    TQzMenuLines* Lines() const { return FLines.get(); }
    TQzMenuSeparators* Separators() const { return FSeparators.get(); }
    TQzMenuImages* Images() const { return FImages.get(); }
    TQzMenuTexts* Texts() const { return FTexts.get(); }
    int MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(int value) { Store(FMarginTopBottom, value); }
    int MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(int value) { Store(FMarginLeftRight, value); }
    int SpacingBreaksVert() const { return FSpacingBreaksVert; }
    void SetSpacingBreaksVert(int value) { Store(FSpacingBreaksVert, value); }
    int SpacingBreaksHorz() const { return FSpacingBreaksHorz; }
    void SetSpacingBreaksHorz(int value) { Store(FSpacingBreaksHorz, value); }
    int SpacingSeparators() const { return FSpacingSeparators; }
    void SetSpacingSeparators(int value) { Store(FSpacingSeparators, value); }
    bool Scroll() const { return FScroll; }
    void SetScroll(bool value) { Store(FScroll, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    bool IntegralSize() const { return FIntegralSize; }
    void SetIntegralSize(bool value) { Store(FIntegralSize, value); }
    int MarginItemTopBottom() const { return FMarginItemTopBottom; }
    void SetMarginItemTopBottom(int value) { Store(FMarginItemTopBottom, value); }
    int MarginItemLeftRight() const { return FMarginItemLeftRight; }
    void SetMarginItemLeftRight(int value) { Store(FMarginItemLeftRight, value); }
    bool ShowShortCuts() const { return FShowShortCuts; }
    void SetShowShortCuts(bool value) { Store(FShowShortCuts, value); }
    bool ShowArrows() const { return FShowArrows; }
    void SetShowArrows(bool value) { Store(FShowArrows, value); }
    int MarginArrows() const { return FMarginArrows; }
    void SetMarginArrows(int value) { Store(FMarginArrows, value); }

protected:
    // "ShowShortCuts" and "ShowArrows", written when they differ from the
    // ancestor's or, without one, from True.
    void DefineProperties(TFiler& filer) override;

private:
    std::unique_ptr<TQzMenuBanner> FBanner;
    std::unique_ptr<TQzMenuLines> FLines;
    std::unique_ptr<TQzMenuSeparators> FSeparators;
    std::unique_ptr<TQzMenuImages> FImages;
    std::unique_ptr<TQzMenuTexts> FTexts;
    int FMarginTopBottom = 2;
    int FMarginLeftRight = 2;
    int FSpacingBreaksVert = 2;
    int FSpacingBreaksHorz = 2;
    int FSpacingSeparators = 2;
    bool FScroll = false;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    bool FIntegralSize = false;
    int FMarginItemTopBottom = 0;
    int FMarginItemLeftRight = 0;
    bool FShowShortCuts = true;
    bool FShowArrows = true;
    int FMarginArrows = 9;
};

// A group of panel buttons: the scroll buttons (back, forward) or the buttons
// of a maximized MDI child (minimize, restore, close).
class TQzMenuButtonsGroup : public TQzMenuGroup {
    QZ_OBJECT(TQzMenuButtonsGroup, TQzMenuGroup)
public:
    TQzMenuButtonsGroup();
    ~TQzMenuButtonsGroup() override;

    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value) { Store(FBorderStyle, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzPen* Pen() const { return FPen.get(); }
    bool DefaultDraw() const { return FDefaultDraw; }
    void SetDefaultDraw(bool value) { Store(FDefaultDraw, value); }
    // The outlines by button: 0 back (up or left), 1 forward (down or
    // right) for a direction group; 0 minimize, 1 restore, 2 close for MDI.
    TQzBasicShape* Button(int index) const { return FButtons[index].get(); }

private:
    TQzBorderStyle FBorderStyle = bos3D;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzPen> FPen;
    bool FDefaultDraw = true;
    std::unique_ptr<TQzBasicShape> FButtons[3];
};

// The button zone of a menu: its frame, margins, button size and spacings,
// the scroll group and (main and panel menus) the MDI group.
class TQzMenuPanelButtons : public TQzMenuGroup {
    QZ_OBJECT(TQzMenuPanelButtons, TQzMenuGroup)
public:
    TQzMenuPanelButtons();
    ~TQzMenuPanelButtons() override;

    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value) { Store(FBorderStyle, value); }
    int MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(int value) { Store(FMarginLeftRight, value); }
    int MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(int value) { Store(FMarginTopBottom, value); }
    int SizeButtons() const { return FSizeButtons; }
    void SetSizeButtons(int value) { Store(FSizeButtons, value); }
    int SpacingGroups() const { return FSpacingGroups; }
    void SetSpacingGroups(int value) { Store(FSpacingGroups, value); }
    int SpacingButtons() const { return FSpacingButtons; }
    void SetSpacingButtons(int value) { Store(FSpacingButtons, value); }
    // Painted only when defined.
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzPen* Pen() const { return FPen.get(); }
    TQzMenuButtonsGroup* ButtonsDirection() const { return FButtonsDirection.get(); }
    TQzMenuButtonsGroup* ButtonsMdi() const { return FButtonsMdi.get(); }

private:
    TQzBorderStyle FBorderStyle = bosNone;
    int FMarginLeftRight = 1;
    int FMarginTopBottom = 1;
    int FSizeButtons = 18;
    int FSpacingGroups = 4;
    int FSpacingButtons = 2;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzPen> FPen;
    std::unique_ptr<TQzMenuButtonsGroup> FButtonsDirection;
    std::unique_ptr<TQzMenuButtonsGroup> FButtonsMdi;
};
