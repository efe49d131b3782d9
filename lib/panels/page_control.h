#pragma once
// TQzCustomPageControl: a value control that shows tabs along one side and,
// in page mode, one page per tab. The selected tab is the control's Value:
// each tab carries a Value text, and the control's Value is that text in the
// control's DataType. Tabs lie in one line, scrolled by two buttons when
// they do not fit, or in balanced rows, on any side; normal tabs have cut
// corners, button tabs are drawn as shapes. TQzPageControl publishes it.
#include <functional>
#include <memory>
#include <vector>

#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/values/data_type.h"
#include "lib/panels/custom_panel.h"
#include "platform/rtl/variant.h"

class TQzCustomPageControl;
class TQzPageControlImages;
class TQzScrollButtons;
class TQzSetBackGround;
class TQzSetColor;
class TQzTabControl;
class TQzTabSheet;
class TQzTabsButtons;
class TQzTabsControl;
class TQzTabsTexts;

enum TQzPageControlStyle { pcsNormal, pcsButton };
QZ_ENUM_NAMES(TQzPageControlStyle, pcsNormal, pcsButton)
enum TQzPageControlMode { pmoPages, pmoTabs };
QZ_ENUM_NAMES(TQzPageControlMode, pmoPages, pmoTabs)
enum TQzTabsPosition { tapTop, tapBottom, tapLeft, tapRight };
QZ_ENUM_NAMES(TQzTabsPosition, tapTop, tapBottom, tapLeft, tapRight)

using TQzPageCanModifyEvent = TEvent<void(TObject* Sender, bool& CanModify)>;
using TQzPageChangingEvent =
    TEvent<void(TObject* Sender, const Variant& AOldValue, const Variant& ANewValue, bool& AllowChange)>;

// Makes a scroll button of the page control's tab strip (back: up or left),
// its look taken from ScrollButtons and its click scrolling the tabs. The
// library's speed buttons set it when the library starts; a page control
// made without it scrolls by keys only.
using TQzPageScrollButtonMaker = std::function<TControl*(TQzCustomPageControl* pages, bool back)>;
void SetPageScrollButtonMaker(TQzPageScrollButtonMaker maker);

class TQzCustomPageControl : public TQzCustomPanel {
    QZ_OBJECT(TQzCustomPageControl, TQzCustomPanel)
public:
    explicit TQzCustomPageControl(TComponent* owner);
    ~TQzCustomPageControl() override;

    // ---- settings ----
    TQzTabsControl* Tabs() const { return FTabs.get(); }
    void SetTabs(TQzTabsControl* value);
    TQzPageControlStyle Style() const { return FStyle; }
    void SetStyle(TQzPageControlStyle value);
    TQzPageControlMode Mode() const { return FMode; }
    // A change frees the pages; at design time only while they are empty.
    void SetMode(TQzPageControlMode value);
    TQzTabsPosition TabsPosition() const { return FTabsPosition; }
    void SetTabsPosition(TQzTabsPosition value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    TQzSetBackGround* SetBGTabs() const { return FSetBGTabs.get(); }
    void SetSetBGTabs(TQzSetBackGround* value);
    TQzSetColor* SetColBoxTabs() const { return FSetColBoxTabs.get(); }
    void SetSetColBoxTabs(TQzSetColor* value);
    TQzDataType DataType() const { return FDataType; }
    void SetDataType(TQzDataType value);
    bool CheckValuesPending() const { return FCheckValuesPending; }
    void SetCheckValuesPending(bool value) { FCheckValuesPending = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool TabsVisible() const { return FTabsVisible; }
    void SetTabsVisible(bool value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzScrollButtons* ScrollButtons() const { return FScrollButtons.get(); }
    void SetScrollButtons(TQzScrollButtons* value);
    TQzPageControlImages* Images() const { return FImages.get(); }
    void SetImages(TQzPageControlImages* value);
    TQzTabsTexts* Texts() const { return FTexts.get(); }
    void SetTexts(TQzTabsTexts* value);
    TQzTabsButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzTabsButtons* value);
    Integer MarginTabLeftRight() const { return FMarginTabLeftRight; }
    void SetMarginTabLeftRight(Integer value);
    Integer MarginTabTopBottom() const { return FMarginTabTopBottom; }
    void SetMarginTabTopBottom(Integer value);
    Integer MarginTabSheetLeftRight() const { return FMarginTabSheetLeftRight; }
    void SetMarginTabSheetLeftRight(Integer value);
    Integer MarginTabSheetTopBottom() const { return FMarginTabSheetTopBottom; }
    void SetMarginTabSheetTopBottom(Integer value);
    bool RectFocus() const { return FRectFocus; }
    void SetRectFocus(bool value);
    bool TabTrack() const { return FTabTrack; }
    void SetTabTrack(bool value) { FTabTrack = value; }
    bool TabRotation() const { return FTabRotation; }
    void SetTabRotation(bool value) { FTabRotation = value; }
    bool TabFirst() const { return FTabFirst; }
    void SetTabFirst(bool value) { FTabFirst = value; }

    // ---- state ----
    const Variant& Value() const { return FValue; }
    virtual void SetValue(const Variant& value);
    // Takes the value without events.
    void SetValueQuiet(const Variant& value);
    bool IsNull() const;
    TQzTabControl* ActiveTab() const { return FActiveTab; }
    TQzTabControl* HotTab() const { return FHotTab; }
    const std::vector<TQzTabControl*>& VisibleTabs() const { return FVisibleTabs; }
    const std::vector<TQzTabControl*>& RowStarts() const { return FRowStarts; }
    Integer ScrollOffset() const { return FScrollOffset; }
    TRect PageRect() const { return FPageRect; }
    TControl* ScrollBackButton() const { return FScrollBackButton; }
    TControl* ScrollForwardButton() const { return FScrollForwardButton; }
    const std::vector<TQzTabSheet*>& Pages() const { return FPages; }
    bool EditStarted() const { return FEditStarted; }
    // How far the active tab grows: 2 for normal tabs, 0 for buttons.
    int ActiveGrow() const { return FStyle == pcsNormal ? 2 : 0; }
    int BorderSize() const { return FBorderStyle != bosNone ? 1 : 0; }

    // ---- selection ----
    void SelectTab(TQzTabControl* item);
    bool SelectNextTab();
    bool SelectPrevTab();
    bool SelectFirstTab();
    bool SelectLastTab();
    bool HasSelectableTab() const;
    TQzTabControl* TabAtPos(TPoint point) const;
    TControl* GetActivePage();
    bool ActivePageHasFocus();
    bool IsHot(const TQzTabControl* item) const;

    // ---- pages ----
    bool IsEmpty() const;
    void ClearPages();
    TQzTabSheet* FindPage(Integer pageId) const;
    TQzTabControl* FindTabByPageId(Integer pageId) const;
    TControl* GetTabPage(TQzTabControl* item);
    TQzTabSheet* CreatePage();
    Integer PageIdFromName(const String& name) const;
    Integer NextPageId() const;
    void AddPage(TQzTabSheet* sheet);
    void RemovePage(TQzTabSheet* sheet);
    TRect GetSheetRect() const;

    // ---- layout and geometry ----
    void Layout();
    TRect GetTabRect(const TQzTabControl* item) const;
    TRect GetTabContentRect(const TQzTabControl* item) const;
    TRect GetTabShapeRect(const TQzTabControl* item) const;
    // The outline of a normal tab, in client coordinates; the caller deletes it.
    HRGN CreateTabRegion(const TQzTabControl* item) const;
    int RowOfTab(const TQzTabControl* item) const;
    int TabStripExtent() const;
    void ScrollTabIntoView(TQzTabControl* item);
    void ClampScrollOffset(bool invalidate);
    int FirstVisibleTab(bool& atStart) const;
    void ScrollTabs(bool back);
    void ScrollTabsBack(TObject* sender);
    void ScrollTabsForward(TObject* sender);
    void MoveRowToFront(int row);

    void UpdateState() override;
    // A page of this control comes to the front with its tab.
    void ShowControl(TControl* control) override;
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
    bool IsLoading() const { return ComponentState().Contains(csLoading); }

    TQzPageCanModifyEvent OnCanModify;
    TNotifyEvent OnStartEdit;
    TNotifyEvent OnValidate;
    TNotifyEvent OnChange;
    TNotifyEvent OnShowPage;
    TQzPageChangingEvent OnChanging;

protected:
    // ---- extension points ----
    virtual void ValueChanged() {}
    virtual bool CanModify();
    virtual void CheckRequired();
    virtual void StartEdit();

    bool DoChanging(const Variant& oldValue, const Variant& newValue);
    void DoValidate();
    void DoChange();
    void DoShowPage();
    void SetActiveTab(TQzTabControl* item);
    void SetHotTab(TQzTabControl* item);
    void UpdateActiveTab();
    void ShowActivePage(bool fireShowPage);
    void SyncActiveFromValue();
    // The first item of Tabs whose Value is the Value's text, when shown.
    TQzTabControl* ShownTabOfValue() const;

    void InvalidateTab(const TQzTabControl* item);
    void InvalidateTabRow(int row);
    void InvalidatePageArea();
    void InvalidateVisiblePages();

    void PaintBackground(TCanvas& canvas) override;
    void Paint() override;
    void DrawTab(TCanvas& canvas, TQzTabControl* item);
    // The part of a single-line strip from its scroll buttons to its end, or empty.
    TRect ScrollButtonsBand() const;
    void DrawTabButton(TCanvas& canvas, const TRect& rect, TQzSetBackGround* background, TQzTabControl* item);
    void DrawButtonFrame(TCanvas& canvas, const TRect& rect, bool down);

    void DefineProperties(TFiler& filer) override;
    void WndProc(TMessage& message) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void AdjustLayout() override;

private:
    friend class TQzTabControl;

    bool HandleMasterMessage(TMessage& message);
    void HandleMouseDown(TMessage& message);
    void HandleDialogChar(TMessage& message);
    // A tab item is going: nothing may keep pointing at it.
    void ForgetTab(TQzTabControl* item);
    bool IsScrollButton(const TControl* control) const;
    void FreeScrollButtons();
    void PlaceScrollButtons(int buttonWidth, int buttonHeight);
    // The tabs of a row: indexes [first, end) of VisibleTabs.
    void RowSpan(int row, int& first, int& end) const;
    int IndexOfVisible(const TQzTabControl* item) const;
    // Places the tabs of every row, outer row first, with its length and thickness.
    void PositionRows(const std::vector<int>& lengths, const std::vector<int>& thickness, int cross);
    // The start and end of the item's rectangle along the strip.
    int AlongStart(const TRect& rect) const { return Vertical() ? rect.Top : rect.Left; }
    int AlongEnd(const TRect& rect) const { return Vertical() ? rect.Bottom : rect.Right; }
    bool Vertical() const { return FTabsPosition == tapLeft || FTabsPosition == tapRight; }
    // Buttons belong to no page a row must touch: their rows keep their
    // places, in reading order, whichever button is down.
    bool RowsStayInPlace() const { return FStyle == pcsButton; }
    TQzSetBackGround* ActiveBackGround() const;

    std::unique_ptr<TQzTabsControl> FTabs;
    TQzPageControlStyle FStyle = pcsNormal;
    TQzPageControlMode FMode = pmoPages;
    TQzTabsPosition FTabsPosition = tapTop;
    bool FMultiLine = false;
    std::unique_ptr<TQzSetBackGround> FSetBGTabs;
    std::unique_ptr<TQzSetColor> FSetColBoxTabs;
    std::vector<TQzTabControl*> FVisibleTabs;
    std::vector<TQzTabControl*> FRowStarts;
    Integer FScrollOffset = 0;
    TQzTabControl* FActiveTab = nullptr;
    TQzTabControl* FHotTab = nullptr;
    TRect FPageRect{};
    TControl* FScrollBackButton = nullptr;
    TControl* FScrollForwardButton = nullptr;
    std::vector<TQzTabSheet*> FPages;
    Variant FValue = Null();
    TQzDataType FDataType = dtyInteger;
    bool FEditStarted = false;
    bool FCheckValuesPending = true;
    bool FRequired = false;
    bool FTabsVisible = true;
    TQzBorderStyle FBorderStyle = bos3D;
    std::unique_ptr<TQzScrollButtons> FScrollButtons;
    std::unique_ptr<TQzPageControlImages> FImages;
    std::unique_ptr<TQzTabsTexts> FTexts;
    std::unique_ptr<TQzTabsButtons> FButtons;
    Integer FMarginTabLeftRight = 0;
    Integer FMarginTabTopBottom = 0;
    Integer FMarginTabSheetLeftRight = 3;
    Integer FMarginTabSheetTopBottom = 3;
    bool FRectFocus = true;
    bool FFocusWasInPage = false;
    bool FInSetValue = false;
    bool FMouseDown = false;
    bool FInMouseDown = false;
    bool FAdjusting = false;
    bool FTabTrack = false;
    bool FTabRotation = false;
    bool FTabFirst = false;
};

class TQzPageControl : public TQzCustomPageControl {
    QZ_OBJECT(TQzPageControl, TQzCustomPageControl)
public:
    explicit TQzPageControl(TComponent* owner) : TQzCustomPageControl(owner) {}
};
