#pragma once
// TQzButton: the windowed push button with the dialog roles of a default
// button (Enter) and a cancel button (Escape) and a modal result that closes
// its form through the form companion. TQzCustomBitBtn paints it entirely
// itself: caption, glyph, state images and backgrounds and a vector or image
// face whose window is cut to the shape; a Kind preset sets caption, glyph,
// modal result and roles at once. TQzBitBtn publishes it.
#include <memory>

#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/controls/skinned_button.h"
#include "lib/controls/speed_button.h"
#include "lib/drawing/draw_button_faces.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/runtime/button_kind.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/stock/button.h"

class TQzBitBtnShape;
class TQzButtonImage;
class TQzButtonText;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;

class TQzButton : public TButtonControl {
    QZ_OBJECT(TQzButton, TButtonControl)
public:
    explicit TQzButton(TComponent* owner);

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    // Kept while a form role is set.
    void SetModalResult(TModalResult value);
    // This button shows the default look now.
    bool ActiveDefault() const { return FActiveDefault; }

    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void SetButtonStyle(bool isDefault);

    Byte FFormRole = 0;
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
    bool FActiveDefault = false;

private:
    void CMDialogKey(TMessage& message);
    void CMFocusChanged(TMessage& message);
};

// The mark drawn around a focused bit button and around the default one.
enum TQzFocusStyle { fcsNone, fcsNotGrid, fcsColGrid, fcsInLine, fcsOutLine, fcsDouble };
QZ_ENUM_NAMES(TQzFocusStyle, fcsNone, fcsNotGrid, fcsColGrid, fcsInLine, fcsOutLine, fcsDouble)

// The state images of a bit button: no exclusive image.
class TQzImagesBitBtn : public TQzImagesButtonDown {
    QZ_OBJECT(TQzImagesBitBtn, TQzImagesButtonDown)
};

// The state backgrounds of a bit button, each falling back to Dft_BackGround.
class TQzBGsBitBtn : public TQzBGsButtonDown {
    QZ_OBJECT(TQzBGsBitBtn, TQzBGsButtonDown)
};

class TQzCustomBitBtn;

// Paints what lies around a bit button (its shadow, focus and default marks)
// 3 px outside it, under the button's window.
class TBitbtnPaintBox : public TGraphicControl {
    QZ_OBJECT(TBitbtnPaintBox, TGraphicControl)
public:
    explicit TBitbtnPaintBox(TQzCustomBitBtn* button);

protected:
    void Paint() override;
    // Clicks pass through to what lies below.
    void WndProc(TMessage& message) override;

private:
    TQzCustomBitBtn* FButton;
};

class TQzCustomBitBtn : public TQzSkinnedButton<TQzButton, TQzCustomBitBtn> {
    QZ_OBJECT(TQzCustomBitBtn, TQzSkinnedButton)
    friend TQzSkinnedButton;

public:
    explicit TQzCustomBitBtn(TComponent* owner);
    ~TQzCustomBitBtn() override;

    TQzButtonKind Kind() const { return FKind; }
    void SetKind(TQzButtonKind value);
    // A typed caption is kept only while Kind is bkiNone.
    void SetCaption(const String& value);
    TQzButtonStyle Style() const { return FStyle; }
    // btsImage takes the border away.
    void SetStyle(TQzButtonStyle value);
    TQzImagesBitBtn* ImagesButton() const { return FImagesButton.get(); }
    void SetImagesButton(TQzImagesBitBtn* value);
    TQzBGsBitBtn* BGsButton() const { return FBGsButton.get(); }
    void SetBGsButton(TQzBGsBitBtn* value);
    TQzBitBtnShape* Shape() const { return FShape.get(); }
    void SetShape(TQzBitBtnShape* value);
    // Aliases of the shape's; not stored.
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);
    // The design-time preview of the shaped look.
    bool Grid() const { return FGrid; }
    void SetGrid(bool value);
    TQzFocusStyle FocusStyle() const { return FFocusStyle; }
    void SetFocusStyle(TQzFocusStyle value);
    TQzFocusStyle DefaultStyle() const { return FDefaultStyle; }
    void SetDefaultStyle(TQzFocusStyle value);
    TQzSetColor* SetColFocus() const { return FSetColFocus.get(); }
    void SetSetColFocus(TQzSetColor* value);
    TQzSetColor* SetColDefault() const { return FSetColDefault.get(); }
    void SetSetColDefault(TQzSetColor* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    void SetEnabled(bool value) override;
    void SetAlignHor(TQzAlignHor value);
    void SetAlignVer(TQzAlignVer value);

    void SetFormRole(Byte role) override;

    bool IsEnabledEffective() const;
    // Whether the text typed into the control that loses the focus to this
    // button is dropped instead of taken: only when the button takes no typed
    // values and is there to throw changes away (Cancel, No, Abort, RollBack).
    // Every other button finds the typed value in place when it acts.
    virtual bool DropsTypedValues() const;
    virtual void UpdateState();
    virtual void ApplyFormRoleSkin();
    void Click() override;
    void Dispatch(TMessage& message) override;

    bool MousePressed() const { return FMousePressed; }
    // Nil while nothing is drawn around the button.
    TBitbtnPaintBox* PaintBox() const { return FPaintBox; }
    // The shadow and the focus or default mark around the button at `rect`.
    void PaintFrame(TCanvas& canvas, const TRect& rect);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void SetButtonStyle(bool isDefault) override;
    TClass GetActionLinkClass() const override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void ChangeScaleInternal(int m, int d) override;

private:
    friend class TBitbtnPaintBox;

    void Refresh();
    bool TakeFocus();
    bool IsUpdating() const;
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool Destroying() const { return ComponentState().Contains(csDestroying); }
    bool FixedToImage() const;
    void ApplyWindowRegion();
    bool NeedsPaintBox() const;
    void UpdatePaintBox();
    void RefreshPaintBox();
    // The button's region (its rectangle when it has none) grown by `grow`,
    // in the coordinates of `rect`.
    HRGN MarkRegion(const TRect& rect, int grow) const;
    void PaintMark(TCanvas& canvas, const TRect& rect, TQzFocusStyle style, TColor color);
    void DrawItem(const DRAWITEMSTRUCT& item);
    // Whether the face paints every pixel of the window opaquely, whatever
    // its state: a rectangle filled with plain colours, with no image, no
    // parent showing through and no handler of its own drawing on top.
    bool FaceCoversWindow() const;
    void PaintFace(TCanvas& canvas, bool pressed, bool focused);
    void MoveFocusAway();
    void MouseEnter();
    void MouseLeave();

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzButtonKind FKind = bkiNone;
    TQzButtonStyle FStyle = btsShape;
    std::unique_ptr<TQzImagesBitBtn> FImagesButton;
    std::unique_ptr<TQzBGsBitBtn> FBGsButton;
    std::unique_ptr<TQzBitBtnShape> FShape;
    bool FGrid = true;
    TQzFocusStyle FFocusStyle = fcsNone;
    TQzFocusStyle FDefaultStyle = fcsNone;
    std::unique_ptr<TQzSetColor> FSetColFocus;
    std::unique_ptr<TQzSetColor> FSetColDefault;
    std::unique_ptr<TQzSetColor> FSetColBox;

    bool FMousePressed = false;
    TBitbtnPaintBox* FPaintBox = nullptr;
    bool FApplyingRegion = false;
};

class TQzBitBtn : public TQzCustomBitBtn {
    QZ_OBJECT(TQzBitBtn, TQzCustomBitBtn)
public:
    explicit TQzBitBtn(TComponent* owner) : TQzCustomBitBtn(owner) {}
};
