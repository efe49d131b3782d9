#pragma once
// TQzCustomEdit: the library's typed single-line data edit. It holds a
// Variant Value of a TQzDataType, shows it through its input mask (the edit
// text while focused, the display text otherwise), takes its look from named
// sets, its caption from an attached caption label and its visibility and
// editability from a privilege. Typed text stays pending until Enter,
// leaving the control or the bus's commit code applies it; a commit that the
// mask, a handler or the required check refuses restores the old value and
// keeps the text pending. TQzEdit publishes it.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "lib/groups/config_groups.h"
#include "lib/groups/control_groups.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/classes/alignment.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/rtl/set.h"
#include "platform/rtl/variant.h"

class TQzCustomEdit;
class TQzCustomSpeedButton;
class TQzEditButtonDown;
class TQzPopupMenu;
class TPopupMenu;
class TQzEditImage;
class TQzEditText;
class TQzILabel;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzMemoryMessage;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSingleLabel;
class TShape;

using TQzNotifyCanModify = TEvent<void(TObject* Sender, bool& CanModify)>;
using TQzAfterValidate = TEvent<void(TObject* Sender, bool Error)>;
using TQzEditNotifyCurrencyFormat = TEvent<void(TObject* Sender, String& ACurrencyString, Byte& ACurrencyFormat)>;
using TQzNotifyEditButtons = TEvent<void(TObject* Sender, TQzEditButton Button)>;
using TQzEditNotifyDrawImage = TEvent<void(TObject* Sender, const TRect& ARect)>;
using TQzEditNotifyMeasureImage = TEvent<void(TObject* Sender, Integer& Width, Integer& Height)>;

// The edges an edit without a frame style draws.
enum TQzBorderCustom { bocLeft, bocTop, bocRight, bocBottom };
QZ_ENUM_NAMES(TQzBorderCustom, bocLeft, bocTop, bocRight, bocBottom)
using TQzBordersCustom = TSet<TQzBorderCustom>;

// Which mask the keys are filtered by: the edit's own, or a plain text or
// integer mask a descendant asks for.
enum TQzKeyMaskOverride { kmoNone, kmoText, kmoInteger };

// The commands of the edit's own popup menu, in menu order.
enum TQzEditMenuItem { emiUndo, emiSeparator, emiCut, emiCopy, emiPaste, emiDelete, emiSelectAll };

// Set by an owner that uses the edit in its place (the grid); each optional.
struct TQzEditOwnerHooks {
    // Whether keys go to the owner's incremental search instead of the edit.
    std::function<bool(TQzCustomEdit& edit)> SearchQuery;
    // A diverted key: the character (mode 0), Backspace (1) or Delete (2).
    // An answer of 0 or more selects that many characters from the start.
    std::function<Integer(TQzCustomEdit& edit, const String& key, Integer mode)> SearchKey;
    std::function<void(TQzCustomEdit& edit)> Start;
    std::function<bool(TQzCustomEdit& edit)> Validate;
    std::function<void(TQzCustomEdit& edit)> Change;
};

// The mask of an edit: parsed for the edit before it is stored, so a mask
// that does not parse changes nothing.
class TQzMaskEdit : public TQzMask {
    QZ_OBJECT(TQzMaskEdit, TQzMask)
public:
    explicit TQzMaskEdit(TQzCustomEdit& edit);

    bool IsLoading() const override;
    TQzDataType GetDataType() const override;
    void SetDataType(TQzDataType value) override;
    void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) override;

private:
    TQzCustomEdit& FEdit;
};

class TQzCustomEdit : public TCustomEdit {
    QZ_OBJECT(TQzCustomEdit, TCustomEdit)
public:
    explicit TQzCustomEdit(TComponent* owner);
    ~TQzCustomEdit() override;

    // ---- update protocol ----
    void BeginUpdate();
    void EndUpdate();
    // Updating, without a link, or the owner loading: setters only store.
    bool IsUpdating() const;
    TQzLinkEvt& Link() const { return *FLink; }
    void PropertyChanged();
    // A new edit's caption shows its name until given one.
    void SetName(const String& value) override;

    // ---- value ----
    const Variant& Value() const { return FValue; }
    virtual void SetValue(const Variant& value);
    void Clear();
    // Stores without events and without redisplay.
    void PutValue(const Variant& value);
    // Stores a different value without edit events; redisplays unless updating.
    void LoadValue(const Variant& value);
    // Null replaced by the zero value of the data type.
    Variant GetTypedValue() const;
    TQzDataType DataType() const { return FDataType; }
    virtual void SetDataType(TQzDataType value);
    TQzMaskEdit* Mask() const { return FMask.get(); }
    void SetMask(TQzMask* value);
    const TQzMaskInfo& MaskInfo() const { return FMaskInfo; }
    TQzMemoryLabel* ValueId() const { return FValueId.get(); }
    void SetValueId(TQzMemoryLabel* value);
    void SetDefaultMaxLength(Integer value);
    void SetEditText(const String& text);
    String GetEditText() const { return Text(); }
    bool Modified() const { return FModified; }

    // ---- behaviour ----
    bool EnterApply() const { return FEnterApply; }
    void SetEnterApply(bool value) { FEnterApply = value; }
    Integer TimeChange() const { return FTimeChange; }
    void SetTimeChange(Integer value) { FTimeChange = value; }
    bool ActionEnter() const { return FActionEnter; }
    void SetActionEnter(bool value) { FActionEnter = value; }
    bool SelectAllValue() const { return FSelectAllValue; }
    void SetSelectAllValue(bool value) { FSelectAllValue = value; }
    bool DateTimeNavigation() const { return FDateTimeNavigation; }
    void SetDateTimeNavigation(bool value) { FDateTimeNavigation = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool RequiredName() const { return FRequiredName; }
    void SetRequiredName(bool value) { FRequiredName = value; }
    const String& RequiredText() const { return FRequiredText; }
    void SetRequiredText(const String& value) { FRequiredText = value; }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);
    bool RequiredOnExit() const { return FRequiredOnExit; }
    void SetRequiredOnExit(bool value) { FRequiredOnExit = value; }

    // ---- parts and look ----
    TQzILabel* ILabel() const { return FILabel.get(); }
    void SetILabel(TQzILabel* value);
    TQzSingleLabel* CaptionLabel() const { return FCaptionLabel; }
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    TQzEditBtns* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzEditBtns* value);
    TQzEditText* EditText() const { return FText.get(); }
    void SetEditTextGroup(TQzEditText* value);
    TQzEditImage* Image() const { return FImage.get(); }
    void SetImage(TQzEditImage* value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value);
    TQzEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzEditBorderStyle value);
    TQzBordersCustom Borders() const { return FBorders; }
    void SetBorders(TQzBordersCustom value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    Integer EditLines() const { return FEditLines; }
    void SetEditLines(Integer value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // A shadow rectangle 3 pixels right and down behind the edit.
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    TShape* ShadowShape() const { return FShadowShape; }
    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    const String& RefValue() const { return FRefValue; }
    void SetRefValue(const String& value);

    // ---- requested states; the window follows the effective ones ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) override;
    void SetParent(TWinControl* value) override;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool IsEffectivelyVisible() const;
    bool IsEffectivelyEnabled();
    bool IsEffectivelyReadOnly();
    bool IsFocusedEdit() const { return FFocused; }
    // The control placed beside the edit (its up-down); nil when none.
    TControl* AttachedControl() const { return FAttached; }
    // The side button of that kind while it is in Buttons; nil otherwise.
    TQzCustomSpeedButton* SideButton(TQzEditButton kind) const { return FSideButtons[size_t(kind)]; }
    // True while a side button's click runs.
    bool ButtonClicking() const { return FButtonClicking; }
    // ---- drop-down part ----
    TQzEditButtonDown* ButtonDown() const { return FButtonDown.get(); }
    void SetButtonDown(TQzEditButtonDown* value);
    // The drop-down button's place in the client area, empty while it is not shown.
    TRect DropButtonRect() const;
    bool DropButtonShown() const;
    // Opens a closed drop-down (answering True) or closes an open one.
    virtual bool ToggleDropDown();
    // The window a descendant opened; nil while closed.
    TWinControl* DropDownWindow() const { return FDropDownWindow; }
    bool DropButtonPressed() const { return FDownPressed; }
    // Replaces DropDown: the button, Alt+Down, Alt+Up and F4 run it instead.
    TNotifyEvent OnDownClick;

    // The program's PopupMenu, else (outside design time) a menu of the
    // edit's own commands made anew on each call.
    TPopupMenu* GetPopupMenu() const override;
    // The edit's own menu made last; nil before the first.
    TQzPopupMenu* AutoPopupMenu() const { return FAutoMenu; }

    // ---- the value road ----
    virtual void ApplyPackages();
    virtual void DisplayValue();
    virtual void FormatValue(const Variant& value, String& text);
    virtual void ApplyText();
    virtual void ReapplyMask();
    virtual bool IsEmpty() const;
    virtual bool CanModify();
    virtual void StartEdit();
    virtual bool Validate();
    virtual void CheckRequired();
    void CancelEdit();
    void CheckValuePending();
    // Height of `lines` text lines, with the frame and margins when asked.
    Integer CalcEditHeight(Integer lines, bool withFrame);
    Integer GetLineHeight();

    // Set by an owner that uses the edit in its place.
    TQzEditOwnerHooks& OwnerHooks() { return FOwnerHooks; }
    // The control that uses the edit as its in-place editor (a grid): it
    // stands for the edit when the focus is remembered, hears of the edit's
    // changes at design time and checks required values itself.
    TControl* InplaceOwner() const { return FInplaceOwner; }
    void SetInplaceOwner(TControl* value) { FInplaceOwner = value; }
    // Pixels the in-place text stands right of the margin (left when
    // negative), so that it starts where the owner drew it.
    void SetInplaceTextShift(Integer value);
    // Off during a paste and while an owner changes the edit.
    bool EventsOn() const { return FEventsOn; }
    void SetEventsOn(bool value) { FEventsOn = value; }
    bool CanNotify() const;

    // Set by the element bar that holds the edit: called with the edit before
    // OnValidate, so that the bar acts on the value.
    TNotifyEvent ElementValidate;
    TNotifyEvent OnStartEdit;
    TNotifyEvent OnValidate;
    TQzAfterValidate AfterValidate;
    TQzNotifyCanModify OnCanModify;
    TQzNotifyEditButtons OnButtons;
    TQzEditNotifyCurrencyFormat OnCurrencyFormat;
    TQzEditNotifyDrawImage OnDrawImage;
    TQzEditNotifyMeasureImage OnMeasureImage;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    friend class TQzMaskEdit;
    friend class TQzEditTextState;
    friend class TQzTimerChange;

    virtual void DoAfterValidate(bool error);
    virtual void DoCurrencyFormat(String& currencyString, Byte& currencyFormat);
    virtual bool PaintsOwnText() const { return false; }
    virtual void AfterLoaded();
    virtual void DelayedChange();
    virtual void ValueApplied() {}
    virtual void ResetValue() { DisplayValue(); }
    virtual bool GetCustomText(String& text, bool display) { return false; }
    virtual bool IsTextEditable() const { return true; }
    virtual void GetDisplayText(String& text);
    virtual void DropDown() {}
    virtual void CloseUp(bool accept) {}
    // Records the window DropDown opened; nil once CloseUp closed it.
    void SetDropDownWindow(TWinControl* window);
    // Steps the text back while a window is open, selects it all once it closes.
    virtual void DropDownChanged();
    // True makes a press anywhere in the edit open and close the drop-down.
    virtual bool CapturesWithDropDown() const { return false; }
    // Set while the edit itself opens or closes the window; while a press on
    // the drop-down part moves the focus into the edit.
    bool DropGuard() const { return FDropGuard; }
    bool FocusFromPress() const { return FFocusFromPress; }
    // True while a press on the window's scroll bars is dragged through the edit.
    bool DropDownBarDragging() const { return FBarDrag; }
    // Set by a descendant whose applying of a choice raised; cleared on entry.
    bool CloseUpFailed() const { return FCloseUpFailed; }
    void SetCloseUpFailed(bool value) { FCloseUpFailed = value; }
    virtual bool HasImage() const;
    // Draws the image vertically centred in `rect`, dimmed while disabled.
    virtual void DrawImage(TCanvas& canvas, const TRect& rect);
    virtual void MeasureImage(Integer& width, Integer& height);
    virtual bool DeleteStartsEdit() const { return true; }
    virtual bool IsDataReadOnly() const { return false; }
    // The action of a side button or its shortcut: the calculator and the
    // calendar of the application; then OnButtons when it was carried out.
    virtual void DoButton(TQzEditButton button);
    TQzKeyMaskOverride KeyMaskOverride() const { return FKeyMaskOverride; }
    void SetKeyMaskOverride(TQzKeyMaskOverride value) { FKeyMaskOverride = value; }

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void ChangeScaleInternal(int m, int d) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void Change() override;
    void PaintWindow(HDC dc) override;
    void DefineProperties(TFiler& filer) override;
    void Notification(TComponent* component, TOperation operation) override;

    // Parses the mask for the edit's data type; a mask that does not parse
    // leaves the old one in place and raises.
    void ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals);
    void MaskApplied();
    void UpdateLook();
    // Puts the caption label, the shadow and the side buttons beside the edit
    // again, after anything that may have moved, shown or hidden them.
    void PlaceCompanions();
    bool NeedsFormatRect() const;
    // Painted as a copy of itself (a grid cell), showing the display text.
    bool PaintingCopy() const { return ControlState().Contains(csPaintCopy); }

private:
    // ---- keys and commit (edit_keys.cpp) ----
    void KeyDownSteps(Word& key, TShiftState shift);
    void StepDateTime(Word key);
    bool TryButtonShortcut(Word key, TShiftState shift);
    void CharacterSteps(char32_t& key);
    void PasteText();
    void CutText();
    void DeleteSelection();
    void Entering(TMessage& message);
    void KeepClickCaretInPicture(const TMessage& message);
    void Leaving(TMessage& message);
    void CommitOnLeaving();
    void GiveInsertModeBack();
    void SetTextFromOutside(TMessage& message);
    bool HandleValueMessage(TMessage& message);
    bool WantsSpecialKey(Word key) const;
    bool SearchActive();
    void KeyMask(const TQzMaskInfo*& info, TQzDataType& dataType);

    // ---- frame and painting (edit_paint.cpp) ----
    TRect FrameInsets() const;
    void CalcNonClient(TMessage& message);
    void PaintNonClient(HDC dc);
    void PaintFrame(TCanvas& canvas, const TRect& window);
    TQzSetBackGround* EffectiveBackGround();
    void SetFormatRectangle();
    void PaintImage(HDC dc);
    void PaintClient(HDC dc);
    void RedrawFrame();

    // ---- look and state (edit.cpp) ----
    void PartChanged(TObject* sender);
    void LabelChanged();
    void PlaceLabel();
    void ApplyAlign();
    void PlaceShadow();

    // ---- drop-down part (edit_drop_down.cpp) ----
    bool HandleDropDownMessage(TMessage& message);
    bool PressOnDropButton(TMessage& message);
    void PressWhileOpen(const TMessage& message);
    void PressDropDownBars(LRESULT hit, TPoint screen);
    void ReleaseLeft(TMessage& message);
    bool WheelToDropDown(TMessage& message);
    bool SetDropDownCursor(const TMessage& message);
    void HiddenWithDropDown();
    // At design time a press elsewhere than on the open window's bars or
    // the drop-down button closes the window.
    void DesignMouseDown(TControl* control, Cardinal msg);
    // The edit's client point in the open window's client coordinates.
    TPoint DropDownPoint(TPoint editPoint) const;
    // Hands the open window a mouse message, never from within another.
    void ForwardToDropDown(UINT msg, WPARAM wParam, TPoint editPoint);
    void OpenByKey();
    void CloseDropDown(bool accept);
    void SetDownLook(bool pressed);
    void PaintDropButton(HDC dc);

    // ---- popup menu (edit_menu.cpp) ----
    TQzPopupMenu* BuildPopupMenu();
    void UpdateMenuCommands(TQzPopupMenu& menu);
    void RunMenuCommand(TQzEditMenuItem command);

    // ---- side buttons (edit_buttons.cpp) ----
    void PlaceSideButtons();
    void ConfigureSideButton(TQzEditButton kind, TQzCustomSpeedButton& button);
    void SideButtonClick(TObject* sender);
    bool RunCalculatorButton();
    bool RunCalendarButton();
    void SetAttachedControl(TControl* control);
    void PlaceAttached();
    bool HandleLookMessage(TMessage& message);
    void RecreateIfNeeded();
    void ReadXValue(TReader& reader);
    void WriteXValue(TWriter& writer);
    bool XValueStored(const TPersistent* ancestor) const;

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzSingleLabel* FCaptionLabel = nullptr;
    std::unique_ptr<TQzILabel> FILabel;
    std::unique_ptr<TQzEditBtns> FButtons;
    std::unique_ptr<TQzEditText> FText;
    std::unique_ptr<TQzEditImage> FImage;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;
    std::unique_ptr<TQzMaskEdit> FMask;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    std::unique_ptr<TQzMemoryLabel> FValueId;
    TQzEditOwnerHooks FOwnerHooks;

    Variant FValue;
    TQzDataType FDataType = dtyString;
    TQzMaskInfo FMaskInfo;
    TAlignment FTextAlignment = taLeftJustify;
    bool FModified = false;
    bool FFocused = false;
    bool FApplying = false;
    bool FEventsOn = true;
    Integer FSetTextGuard = 0;
    bool FHovered = false;
    Integer FDefaultMaxLength = 0;
    // The application's insert mode while a focused date edit overwrites;
    // empty when the edit has not switched it.
    std::optional<bool> FSavedInsertMode;
    TQzKeyMaskOverride FKeyMaskOverride = kmoNone;
    // What the window was made with, to tell when it must be made again.
    bool FMadeWithFormatRect = false;
    bool FMadeWithWordWrap = false;
    // The background UpdateLook chose for the state.
    TQzSetBackGround* FLookBackGround = nullptr;
    TQzAlignInfo FAlignInfo;

    bool FEnterApply = false;
    Integer FTimeChange = 0;
    bool FActionEnter = true;
    bool FSelectAllValue = true;
    bool FDateTimeNavigation = true;
    bool FRequired = false;
    bool FRequiredName = true;
    String FRequiredText;
    bool FRequiredOnExit = true;
    TQzEditBorderStyle FBorderStyle = ebs3D;
    TQzBordersCustom FBorders;
    Integer FMargin = 2;
    Integer FEditLines = 1;
    bool FTransparent = false;
    bool FShadow = false;
    // Owned by the edit, made on its parent when Shadow is first on.
    TShape* FShadowShape = nullptr;
    TControl* FAttached = nullptr;
    // Owned by the edit, on its parent, while their kind is in Buttons.
    std::array<TQzCustomSpeedButton*, 6> FSideButtons{};
    bool FButtonClicking = false;
    std::unique_ptr<TQzEditButtonDown> FButtonDown;
    TWinControl* FDropDownWindow = nullptr;
    bool FDownPressed = false;
    bool FDownLook = false;
    bool FDropGuard = false;
    bool FFocusFromPress = false;
    bool FCloseUpFailed = false;
    bool FForwardingToDropDown = false;
    bool FBarDrag = false;
    // Whether DropDownChanged last saw a window open, and hid the caret for it.
    bool FDropShownState = false;
    bool FCaretHidden = false;
    // Owned by the edit; replaced on each right click.
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    String FRefValue;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
    TControl* FInplaceOwner = nullptr;
    Integer FInplaceTextShift = 0;
    // A copy of the edit (a grid cell) shows its frame unless the one that
    // paints it draws frames itself.
    bool FCopyFrame = true;
};

class TQzEdit : public TQzCustomEdit {
    QZ_OBJECT(TQzEdit, TQzCustomEdit)
public:
    explicit TQzEdit(TComponent* owner) : TQzCustomEdit(owner) {}
};

// Lets the element bars show, hide, enable and hear edits.
void InstallEditElements();

// The shared delayed-change timer: `edit` (nil only stops it) fires OnChange
// after its TimeChange, each call restarting the delay.
void StartChangeTimer(TQzCustomEdit* edit);
// The edit the timer waits for; nil when none.
TQzCustomEdit* ChangeTimerEdit();
