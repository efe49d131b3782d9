#pragma once
// The parts a page control is made of: its tab items and their collection,
// the settings groups of its tabs, tab images and scroll buttons.
#include <memory>

#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/runtime/collections.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/shape_groups.h"

class TCanvas;
class TQzCustomPageControl;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzTabsTexts;

// One tab of a page control. The page control's layout writes the tab's
// rectangle: its place in the client area before the single-line scroll.
class TQzTabControl : public TQzCollectionItem {
    QZ_OBJECT(TQzTabControl, TQzCollectionItem)
public:
    explicit TQzTabControl(TCollection* collection);
    ~TQzTabControl() override;

    // The Value text, or the item's index as text when that is empty.
    String Value() const;
    const String& ValueText() const { return FValue; }
    void SetValue(const String& value);
    bool Visible() const { return FVisible; }
    // Hiding the page control's usable tab moves the selection on.
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    const TQzMultiLine& Description() const { return FDescription; }
    void SetDescription(const TQzMultiLine& value);
    TQzMemoryLabel* DescriptionId() const { return FDescriptionId.get(); }
    void SetDescriptionId(TQzMemoryLabel* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    bool Active() const;
    // True selects this tab; False leaves the selection as it is.
    void SetActive(bool value);
    Integer PageId() const { return FPageId; }
    // Outside an update of the page control a negative Id is stored as 0.
    void SetPageId(Integer value);
    TQzTabsTexts* Text() const { return FText.get(); }
    void SetText(TQzTabsTexts* value);
    bool ParentText() const { return FParentText; }
    void SetParentText(bool value);
    bool ParentTextColor() const { return FParentTextColor; }
    void SetParentTextColor(bool value);

    // The caption: the label of DescriptionId when it names one, else Description.
    String GetDescription() const;
    // Visible, and a privilege level of 1 or 2.
    bool IsShown() const;
    // Enabled, and a privilege level of 1 or 2.
    bool IsSelectable() const;
    bool IsReadOnly() const;

    TRect TabRect() const { return FRect; }
    void SetTabRect(const TRect& rect) { FRect = rect; }
    TQzCustomPageControl* PageControl() const;

    // The size of the tab's image and caption.
    void MeasureTab(int& width, int& height);
    void DrawContent(TCanvas& canvas, const TRect& rect);
    void DrawImage(TCanvas& canvas, const TRect& rect, bool active);

    void Assign(const TPersistent* source) override;

protected:
    String GetDisplayName() const override;
    void DefineProperties(TFiler& filer) override;

private:
    friend class TQzCustomPageControl;
    friend class TQzTabSheet;

    void Changed();
    // The texts that give the caption's font and layout, and its colour sets.
    TQzTabsTexts* LayoutTexts() const;
    TQzTabsTexts* ColorTexts() const;
    bool PageControlUpdating() const;

    String FValue;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    std::unique_ptr<TQzMemoryImage> FImage;
    TQzMultiLine FDescription;
    std::unique_ptr<TQzMemoryLabel> FDescriptionId;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    Integer FPageId = -1;
    std::unique_ptr<TQzTabsTexts> FText;
    bool FParentText = true;
    bool FParentTextColor = true;
    TRect FRect{};
};

// The Tabs of a page control.
class TQzTabsControl : public TQzCollection {
    QZ_OBJECT(TQzTabsControl, TQzCollection)
public:
    explicit TQzTabsControl(TQzCustomPageControl* owner);

    TQzCustomPageControl* PageControl() const { return FPageControl; }
    // Outside loading a new tab is captioned "TQzTabsControl" and its index.
    TQzTabControl* Add();
    TQzTabControl* Items(Integer index) const { return static_cast<TQzTabControl*>(TQzCollection::Items(index)); }
    // The first item whose Value matches `text`, letters A to Z in any case; -1 when none.
    Integer IndexOfValue(const String& text) const;

    // One tab per line of a TStrings, captioned with the line; else as any collection.
    void Assign(const TPersistent* source) override;

    String GetItemBaseName() const override { return "TQzTabsControl"; }
    TCollectionItem* AddItem() override { return Add(); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TQzCustomPageControl* FPageControl;
};

// The image settings of the tabs.
class TQzPageControlImages : public TQzGroupImages {
    QZ_OBJECT(TQzPageControlImages, TQzGroupImages)
public:
    explicit TQzPageControlImages(TObject* owner) : TQzGroupImages(owner) {}

    // The active tab's image is framed.
    bool FocusBox() const { return FFocusBox; }
    void SetFocusBox(bool value);

    void Assign(const TPersistent* source) override;

private:
    bool FFocusBox = true;
};

// The look of button-style tabs.
class TQzTabsButtons : public TQzBasicShape {
    QZ_OBJECT(TQzTabsButtons, TQzBasicShape)
public:
    TQzTabsButtons();
    ~TQzTabsButtons() override;

    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);

    // Everything of another tab buttons group, with one report.
    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzPen> FPen;
    bool FFlat = false;
    TQzBorderStyle FBorderStyle = bos3D;
    Integer FMargin = 0;
};

// The look of the two scroll buttons of a single-line strip.
class TQzScrollButtons : public TPersistent {
    QZ_OBJECT(TQzScrollButtons, TPersistent)
public:
    TQzScrollButtons();
    ~TQzScrollButtons() override;

    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);
    // The buttons show the arrow images.
    bool DefaultDraw() const { return FDefaultDraw; }
    void SetDefaultDraw(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    TQzBasicShape* ButtonUp() const { return FButtonUp.get(); }
    void SetButtonUp(TQzBasicShape* value) { FButtonUp->Assign(value); }
    TQzBasicShape* ButtonDown() const { return FButtonDown.get(); }
    void SetButtonDown(TQzBasicShape* value) { FButtonDown->Assign(value); }
    TQzBasicShape* ButtonLeft() const { return FButtonLeft.get(); }
    void SetButtonLeft(TQzBasicShape* value) { FButtonLeft->Assign(value); }
    TQzBasicShape* ButtonRight() const { return FButtonRight.get(); }
    void SetButtonRight(TQzBasicShape* value) { FButtonRight->Assign(value); }

    // Everything of another scroll buttons group, with one report.
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    TQzBorderStyle FBorderStyle = bos3D;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzPen> FPen;
    bool FDefaultDraw = true;
    bool FFlat = false;
    Integer FWidth = 14;
    Integer FHeight = 14;
    std::unique_ptr<TQzBasicShape> FButtonUp;
    std::unique_ptr<TQzBasicShape> FButtonDown;
    std::unique_ptr<TQzBasicShape> FButtonLeft;
    std::unique_ptr<TQzBasicShape> FButtonRight;
};
