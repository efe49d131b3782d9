#pragma once
// TQzCustomSpeedButton: the library's windowless button. It paints itself as
// a vector shape or from package images by state (up, down, over, exclusive,
// disabled), may carry a drop part at its right edge with its own click,
// repeats its click while held, groups with its siblings like radio buttons,
// can run a built-in window action, commits and checks the form's values
// before its click, obeys a privilege and can be the OK or Cancel button of
// its form. TQzSpeedButton publishes it.
#include <memory>
#include <vector>

#include "lib/drawing/draw_button_faces.h"
#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/controls/skinned_button.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/graphic_control.h"

class TQzBGsButton;
class TQzButtonImage;
class TQzButtonRepeats;
class TQzButtonShape;
class TQzButtonText;
class TQzImagesButton;
class TQzLinkEvt;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSpeedDownImage;

enum TQzDefaultAction { btaClick, btaMinimize, btaMaximize, btaRestore, btaClose, btaHelp, btaMenu, btaMinimizeApp };
QZ_ENUM_NAMES(TQzDefaultAction, btaClick, btaMinimize, btaMaximize, btaRestore, btaClose, btaHelp, btaMenu,
              btaMinimizeApp)

// The state images of the drop part: no exclusive image.
class TQzImagesButtonDown : public TPersistent {
    QZ_OBJECT(TQzImagesButtonDown, TPersistent)
public:
    TQzImagesButtonDown();
    ~TQzImagesButtonDown() override;

    TQzMemoryImage* ImageUp() const { return FImageUp.get(); }
    void SetImageUp(TQzMemoryImage* value);
    TQzMemoryImage* ImageDown() const { return FImageDown.get(); }
    void SetImageDown(TQzMemoryImage* value);
    TQzMemoryImage* ImageOver() const { return FImageOver.get(); }
    void SetImageOver(TQzMemoryImage* value);
    TQzMemoryImage* ImageDisabled() const { return FImageDisabled.get(); }
    void SetImageDisabled(TQzMemoryImage* value);

    void Changed();
    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzMemoryImage> FImageUp;
    std::unique_ptr<TQzMemoryImage> FImageDown;
    std::unique_ptr<TQzMemoryImage> FImageOver;
    std::unique_ptr<TQzMemoryImage> FImageDisabled;
};

// The state backgrounds of the drop part: no exclusive background.
class TQzBGsButtonDown : public TPersistent {
    QZ_OBJECT(TQzBGsButtonDown, TPersistent)
public:
    TQzBGsButtonDown();
    ~TQzBGsButtonDown() override;

    TQzSetBackGround* SetBGUp() const { return FSetBGUp.get(); }
    void SetSetBGUp(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDown() const { return FSetBGDown.get(); }
    void SetSetBGDown(TQzSetBackGround* value);
    TQzSetBackGround* SetBGOver() const { return FSetBGOver.get(); }
    void SetSetBGOver(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDisabled() const { return FSetBGDisabled.get(); }
    void SetSetBGDisabled(TQzSetBackGround* value);

    void Changed();
    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBGUp;
    std::unique_ptr<TQzSetBackGround> FSetBGDown;
    std::unique_ptr<TQzSetBackGround> FSetBGOver;
    std::unique_ptr<TQzSetBackGround> FSetBGDisabled;
};

// The drop part at the right edge of a speed button.
class TQzSpeedButtonDown : public TPersistent {
    QZ_OBJECT(TQzSpeedButtonDown, TPersistent)
public:
    explicit TQzSpeedButtonDown(TObject* button);
    ~TQzSpeedButtonDown() override;

    TQzButtonStyle Style() const { return FStyle; }
    void SetStyle(TQzButtonStyle value);
    TQzButtonShape* Shape() const { return FShape.get(); }
    void SetShape(TQzButtonShape* value);
    TQzSpeedDownImage* Image() const { return FImage.get(); }
    void SetImage(TQzSpeedDownImage* value);
    TQzImagesButtonDown* ImagesButton() const { return FImagesButton.get(); }
    void SetImagesButton(TQzImagesButtonDown* value);
    TQzBGsButtonDown* BGsButton() const { return FBGsButton.get(); }
    void SetBGsButton(TQzBGsButtonDown* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The part takes style, shape, images and backgrounds of the main face.
    bool Sync() const { return FSync; }
    void SetSync(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    // Aliases of the shape's; not stored.
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);

    void Changed();
    TNotifyEvent OnChange;

private:
    TQzButtonStyle FStyle = btsShape;
    std::unique_ptr<TQzButtonShape> FShape;
    std::unique_ptr<TQzSpeedDownImage> FImage;
    std::unique_ptr<TQzImagesButtonDown> FImagesButton;
    std::unique_ptr<TQzBGsButtonDown> FBGsButton;
    bool FVisible = false;
    bool FSync = true;
    Integer FWidth = 13;
};

class TQzCustomSpeedButton : public TQzSkinnedButton<TGraphicControl, TQzCustomSpeedButton> {
    QZ_OBJECT(TQzCustomSpeedButton, TQzSkinnedButton)
    friend TQzSkinnedButton;

public:
    explicit TQzCustomSpeedButton(TComponent* owner);
    // Shares `link` with the owner (caption buttons of a skinned form, side
    // buttons of an edit): the owner refreshes it, and it is not freed here.
    TQzCustomSpeedButton(TComponent* owner, TQzLinkEvt* link);
    ~TQzCustomSpeedButton() override;

    // ---- update protocol ----
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;
    TQzLinkEvt& Link() const { return *FLink; }

    // ---- texts ----
    void SetCaption(const String& value);

    // ---- look ----
    TQzButtonStyle Style() const { return FStyle; }
    void SetStyle(TQzButtonStyle value);
    TQzButtonShape* Shape() const { return FShape.get(); }
    void SetShape(TQzButtonShape* value);
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    TQzImagesButton* ImagesButton() const { return FImagesButton.get(); }
    void SetImagesButton(TQzImagesButton* value);
    TQzBGsButton* BGsButton() const { return FBGsButton.get(); }
    void SetBGsButton(TQzBGsButton* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value);
    TQzSpeedButtonDown* ButtonDown() const { return FButtonDown.get(); }
    void SetButtonDown(TQzSpeedButtonDown* value);
    TQzButtonRepeats* Repeats() const { return FRepeats.get(); }
    void SetRepeats(TQzButtonRepeats* value);
    bool MouseRgn() const { return FMouseRgn; }
    void SetMouseRgn(bool value) { FMouseRgn = value; }

    // ---- groups and state ----
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Down() const { return FDown; }
    // Group-aware, without a click.
    void SetDown(bool value);

    // ---- behaviour ----
    TModalResult ModalResult() const { return FModalResult; }
    // Kept while a form role is set.
    void SetModalResult(TModalResult value);
    TQzDefaultAction DefaultAction() const { return FDefaultAction; }
    void SetDefaultAction(TQzDefaultAction value);
    void SetEnabled(bool value) override;
    void SetAlignHor(TQzAlignHor value);
    void SetAlignVer(TQzAlignVer value);
    // Alignment, recorded alignment and bounds of `other`: the restore button
    // takes the maximize button's place.
    void TakePlaceOf(const TQzCustomSpeedButton& other);

    // ---- form roles ----
    void SetFormRole(Byte role) override;
    Byte FormRole() const { return FFormRole; }

    // ---- state the faces read ----
    bool IsEnabledEffective() const;
    bool Pressed() const { return FPressed; }
    bool DropPressed() const { return FDropPressed; }
    bool Tracking() const { return FTracking; }
    bool HotText() const { return FHotText; }
    bool FlatHot() const { return FFlatHot; }
    void SetDesignInteractive(bool value) { FDesignInteractive = value; }

    // ---- rectangles and painting ----
    TRect GetFaceRect() const;
    TRect GetDropRect() const;
    // Paints the button onto another canvas at its bounds.
    void PaintTo(TCanvas& canvas);
    // Whether the point (client coordinates) lies on the painted face or a
    // visible drop part.
    bool HitsPaintedRegion(TPoint point);
    // The face's fixed size when it is an image of fixed size; else 0 x 0.
    TSize FixedFaceSize(bool dropPart);
    // A library popup menu is laid out first, so its size is known.
    void DropDownMenu(TPopupMenu* menu, TQzExternalControlLayout placement);

    virtual void UpdateState();
    virtual void ApplyFormRoleSkin();
    void Click() override;

    TNotifyEvent OnDownClick;

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    TPopupMenu* GetPopupMenu() const override;
    void ChangeScaleInternal(int m, int d) override;
    TClass GetActionLinkClass() const override;
    void ActionChange(TObject* sender, bool checkDefaults) override;

private:
    friend class TQzRepeatTimer;
    friend struct TQzSpeedButtonPainter;

    void Construct();
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool Destroying() const { return ComponentState().Contains(csDestroying); }
    void Refresh();
    void ApplyFixedSize();
    void Toggle();
    void DropClick();
    // A left press for the parent, still queued, inside the drop part.
    bool PressQueuedOnDropPart() const;
    void BroadcastPressed();
    void ButtonPressed(TQzCustomSpeedButton* sender);
    void MouseEnter();
    void MouseLeave();
    bool DependsOnHover() const;
    void HandleMasterMessage(TMessage& message);
    void RunDefaultAction();
    void PaintOn(TCanvas& canvas, const TRect& partRect);

    std::unique_ptr<TQzLinkEvt> FOwnLink;
    TQzLinkEvt* FLink = nullptr;
    TQzButtonStyle FStyle = btsShape;
    std::unique_ptr<TQzButtonShape> FShape;
    std::unique_ptr<TQzImagesButton> FImagesButton;
    std::unique_ptr<TQzBGsButton> FBGsButton;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    std::unique_ptr<TQzSpeedButtonDown> FButtonDown;
    std::unique_ptr<TQzButtonRepeats> FRepeats;
    Integer FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    TModalResult FModalResult = mrNone;
    TQzDefaultAction FDefaultAction = btaClick;
    bool FMouseRgn = false;

    Byte FFormRole = forNone;
    bool FPressed = false;
    bool FDropPressed = false;
    bool FTracking = false;
    bool FDropTracking = false;
    bool FFlatHot = false;
    bool FSwallowNextPress = false;
    TCanvas* FPaintTarget = nullptr;
    bool FDesignInteractive = false;
};

class TQzSpeedButton : public TQzCustomSpeedButton {
    QZ_OBJECT(TQzSpeedButton, TQzCustomSpeedButton)
public:
    explicit TQzSpeedButton(TComponent* owner) : TQzCustomSpeedButton(owner) {}
    TQzSpeedButton(TComponent* owner, TQzLinkEvt* link) : TQzCustomSpeedButton(owner, link) {}
};

// The speed buttons whose default action is not a plain click, at run time.
const std::vector<TQzCustomSpeedButton*>& DefaultActionButtons();

// Makes the skinned form's caption buttons and the element bars' buttons speed
// buttons; runs once when the speed buttons are part of the program.
void InstallSpeedButtonPartners();

// The program's one repeat timer, for tests: the button it is bound to, nil when none.
TQzCustomSpeedButton* RepeatTimerButton();
