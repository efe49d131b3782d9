#pragma once
// TQzOutLookBar: a page container whose pages are chosen by caption buttons
// stacked along the bar. The captions of the pages up to the active one
// stack at the start (top or left), those of the later pages at the end, and
// the active page fills the space between. Choosing another caption slides
// the captions and the new page into place, drawn straight onto the screen.
// TQzOutLookBarPage is a page: a panel holding any controls.
#include <functional>
#include <memory>
#include <vector>

#include "lib/drawing/draw_shape_types.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/list_box_items.h"
#include "lib/lists/list_utils.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/tab_items.h"

class TQzMemoryImage;
class TQzOutLookBar;
class TQzSetBackGround;

enum TQzOutLookBarOrientation { oloVertical, oloHorizontal };
QZ_ENUM_NAMES(TQzOutLookBarOrientation, oloVertical, oloHorizontal)

class TQzOutLookBarPage;
using TQzOutLookBarNotifyChanging = TEvent<void(TObject* Sender, bool& AllowChange)>;
using TQzOutLookBarNotifyMeasureItem = TEvent<void(TObject* Sender, TQzOutLookBarPage* APage, Integer& AHeight)>;
using TQzOutLookBarNotifyDrawItem =
    TEvent<void(TObject* Sender, TQzOutLookBarPage* APage, TRect ARect, TQzOwnerDrawState AState)>;

// The caption texts: the page control's tab texts and the background of the
// active caption.
class TQzOutLookBarTexts : public TQzTabsTexts {
    QZ_OBJECT(TQzOutLookBarTexts, TQzTabsTexts)
public:
    explicit TQzOutLookBarTexts(TObject* owner);
    ~TQzOutLookBarTexts() override;

    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);

    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
};

// The caption images: the page control's tab images, the active one framed.
class TQzOutLookBarImages : public TQzPageControlImages {
    QZ_OBJECT(TQzOutLookBarImages, TQzPageControlImages)
public:
    explicit TQzOutLookBarImages(TObject* owner) : TQzPageControlImages(owner) {}
};

// The caption buttons: the page control's button-style tabs.
class TQzOutLookBarShapes : public TQzTabsButtons {
    QZ_OBJECT(TQzOutLookBarShapes, TQzTabsButtons)
public:
    TQzOutLookBarShapes() = default;
};

class TQzOutLookBarPage : public TQzCustomPanel {
    QZ_OBJECT(TQzOutLookBarPage, TQzCustomPanel)
public:
    explicit TQzOutLookBarPage(TComponent* owner);
    ~TQzOutLookBarPage() override;

    TQzOutLookBar* OutLookBar() const { return FBar; }
    // Leaves the old bar (and its tab), joins the new one last.
    void SetOutLookBar(TQzOutLookBar* value);
    const TQzMultiLine& Caption() const { return FCaption; }
    void SetCaption(const TQzMultiLine& value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    // -1 without a bar.
    Integer PageIndex() const;
    // Raises EListError beyond the last index.
    void SetPageIndex(Integer value);

    // The page has a bar, a visible tab and a privilege above 0.
    bool HasTab() const;

    void UpdateState() override;

protected:
    void ReadState(TReader& reader) override;
    void AccessChanged() override;

private:
    friend class TQzOutLookBar;

    TQzOutLookBar* FBar = nullptr;
    TQzMultiLine FCaption;
    std::unique_ptr<TQzMemoryImage> FImage;
    bool FTabVisible = true;
    // The caption's extent along the bar; -1 until measured.
    Integer FExtent = -1;
    // Where the caption starts along the bar.
    Integer FCaptionPos = 0;
};

// Called after each step of a page change is drawn, with the step's size;
// tests look at the screen mid-way through.
using TQzOutLookBarStepHook = std::function<void(TQzOutLookBar& bar, Integer step)>;
void SetOutLookBarStepHook(TQzOutLookBarStepHook hook);

class TQzOutLookBar : public TQzCustomPanel {
    QZ_OBJECT(TQzOutLookBar, TQzCustomPanel)
public:
    explicit TQzOutLookBar(TComponent* owner);
    ~TQzOutLookBar() override;

    TQzOutLookBarPage* ActivePage() const { return FActivePage; }
    // A page of another bar is ignored; fires neither OnChanging nor OnChange.
    void SetActivePage(TQzOutLookBarPage* value);
    bool Animation() const { return FAnimation; }
    void SetAnimation(bool value) { FAnimation = value; }
    TQzAniSeqStyle AnimationStyle() const { return FAnimationStyle; }
    void SetAnimationStyle(TQzAniSeqStyle value) { FAnimationStyle = value; }
    // Milliseconds of one page change.
    Integer AnimationTimer() const { return FAnimationTimer; }
    void SetAnimationTimer(Integer value) { FAnimationTimer = value; }
    TQzOutLookBarOrientation Orientation() const { return FOrientation; }
    // Turns the images' layout and the texts' angle with the bar.
    void SetOrientation(TQzOutLookBarOrientation value);
    TQzOutLookBarTexts* Texts() const { return FTexts.get(); }
    void SetTexts(TQzOutLookBarTexts* value);
    TQzOutLookBarImages* Images() const { return FImages.get(); }
    void SetImages(TQzOutLookBarImages* value);
    TQzOutLookBarShapes* Shapes() const { return FShapes.get(); }
    void SetShapes(TQzOutLookBarShapes* value);
    TQzSetBackGround* SetBGTabs() const { return FSetBGTabs.get(); }
    void SetSetBGTabs(TQzSetBackGround* value);
    Integer InternalLeftRight() const { return FInternalLeftRight; }
    void SetInternalLeftRight(Integer value);
    Integer InternalTopBottom() const { return FInternalTopBottom; }
    void SetInternalTopBottom(Integer value);

    Integer PageCount() const { return Integer(FPages.size()); }
    TQzOutLookBarPage* Pages(Integer index) const { return FPages[size_t(index)]; }
    Integer IndexOfPage(const TQzOutLookBarPage* page) const;
    // The area of the active page between the caption stacks.
    TRect GetPageRect();
    // The caption button of a page with a tab, in the bar's coordinates.
    TRect CaptionRect(TQzOutLookBarPage* page);
    // The index of the page whose caption is under the point; -1 none.
    Integer CaptionAt(TPoint point);
    // The caption's extent along the bar, measured once per layout.
    Integer MeasureCaption(TQzOutLookBarPage* page);
    // Forgets the page rectangle and every caption extent; repaints, realigns.
    void InvalidateLayout();
    bool Animating() const { return FAnimating; }
    Integer HotIndex() const { return FHotIndex; }

    void UpdateState() override;

    TNotifyEvent OnChange;
    TQzOutLookBarNotifyChanging OnChanging;
    TQzOutLookBarNotifyMeasureItem OnMeasureItem;
    TQzOutLookBarNotifyDrawItem OnDrawItem;

protected:
    friend class TQzOutLookBarPage;

    virtual void Change();
    virtual bool CanChange();

    void AlignControls(TControl* control, TRect& rect) override;
    void ShowControl(TControl* control) override;
    void Paint() override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    // The designer's reordering of the pages.
    void SetChildOrder(TComponent* child, int order) override;
    void DefaultHandler(TMessage& message) override;
    void AdjustInnerRect(TRect&) override {}
    void WMWindowPosChanged(TMessage& message) override;

private:
    void AddPage(TQzOutLookBarPage* page);
    void RemovePage(TQzOutLookBarPage* page);
    void MovePage(TQzOutLookBarPage* page, Integer index);
    void TabChanged(TQzOutLookBarPage* page);
    void ChangeActivePage(TQzOutLookBarPage* page, bool animate);
    void AnimatePageChange(TQzOutLookBarPage* page);
    // The inner edges along the bar: frame plus the start and end margins.
    Integer StartInset() const;
    Integer EndInset() const;
    // The inner rectangle across the bar.
    TRect InnerRect() const;
    // The sum of the caption extents of tabbed pages in [first, last].
    Integer ExtentsOf(Integer first, Integer last);
    void LayoutGroupChanged(TObject* sender);
    void InvalidateCaption(Integer index);
    void SetHot(Integer index);
    void SetPressHover(Integer index);
    void DrawCaptionBack(TCanvas& canvas, TQzOutLookBarPage* page, const TRect& rect, TQzOwnerDrawState state);
    void DrawCaptionContent(TCanvas& canvas, TQzOutLookBarPage* page, const TRect& rect, TQzOwnerDrawState state);
    void DrawPageImage(TCanvas& canvas, TQzOutLookBarPage* page, const TRect& area, bool active);
    // Image box and text rectangle of a caption's inner area.
    void CaptionLayout(TQzOutLookBarPage* page, TRect& area, TRect& textRect, TRect& imageRect);

    std::vector<TQzOutLookBarPage*> FPages;
    TQzOutLookBarPage* FActivePage = nullptr;
    bool FAnimation = true;
    TQzAniSeqStyle FAnimationStyle = assIncrementalDes;
    Integer FAnimationTimer = 150;
    TQzOutLookBarOrientation FOrientation = oloVertical;
    std::unique_ptr<TQzOutLookBarTexts> FTexts;
    std::unique_ptr<TQzOutLookBarImages> FImages;
    std::unique_ptr<TQzOutLookBarShapes> FShapes;
    std::unique_ptr<TQzSetBackGround> FSetBGTabs;
    Integer FInternalLeftRight = 0;
    Integer FInternalTopBottom = 0;
    TRect FPageRect{};
    bool FPageRectValid = false;
    Integer FHotIndex = -1;
    Integer FPressedIndex = -1;
    Integer FPressHoverIndex = -1;
    bool FAnimating = false;
    bool FDestroying = false;
};
