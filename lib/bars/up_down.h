#pragma once
// TQzUpDown: a pair of skinned spin buttons that steps the number of an
// associated control, normally a data edit. It keeps no value of its own:
// Position is read from and written to the associate over the library's
// message bus. A held button repeats on the library's timer.
#include <array>
#include <memory>

#include "lib/drawing/draw_shape_types.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/custom_panel.h"

class TQzMemoryImage;
class TQzSetBackGround;
class TQzSetColor;
class TQzTimer;
class TQzUpDown;

enum TQzUpDownOrientation { udoVertical, udoHorizontal };
QZ_ENUM_NAMES(TQzUpDownOrientation, udoVertical, udoHorizontal)

// 0 none, 1 the increment button, 2 the decrement button.
using TQzUpDownButtonType = Integer;
using TQzUpDownNotifyOnChanging = TEvent<void(TObject* Sender, bool& AllowChange)>;
using TQzUpDownNotifyOnClick = TEvent<void(TObject* Sender, TQzUpDownButtonType Button)>;

// Which of the four buttons; it picks the default images.
enum TQzUpDownButtonKind { udkUp, udkDown, udkLeft, udkRight };

// The images of one button in its up, down and hot states.
class TQzUpDownButtonImages : public TPersistent {
    QZ_OBJECT(TQzUpDownButtonImages, TPersistent)
public:
    TQzUpDownButtonImages(TQzUpDownButtonKind kind, const TNotifyEvent& changed);
    ~TQzUpDownButtonImages() override;

    TQzMemoryImage* ImageUp() const { return FImageUp.get(); }
    void SetImageUp(TQzMemoryImage* value);
    TQzMemoryImage* ImageDown() const { return FImageDown.get(); }
    void SetImageDown(TQzMemoryImage* value);
    TQzMemoryImage* ImageOver() const { return FImageOver.get(); }
    void SetImageOver(TQzMemoryImage* value);

    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzMemoryImage> FImageUp;
    std::unique_ptr<TQzMemoryImage> FImageDown;
    std::unique_ptr<TQzMemoryImage> FImageOver;
};

// The three backgrounds a button's triple holds in the up-down.
struct TQzUpDownBackGrounds {
    std::unique_ptr<TQzSetBackGround> Up;
    std::unique_ptr<TQzSetBackGround> Down;
    std::unique_ptr<TQzSetBackGround> Over;
};

// A button's view of its triple of backgrounds in the up-down.
class TQzUpDownButtonBGs : public TPersistent {
    QZ_OBJECT(TQzUpDownButtonBGs, TPersistent)
public:
    explicit TQzUpDownButtonBGs(TQzUpDownBackGrounds& sets) : FSets(sets) {}

    TQzSetBackGround* SetBGUp() const { return FSets.Up.get(); }
    void SetSetBGUp(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDown() const { return FSets.Down.get(); }
    void SetSetBGDown(TQzSetBackGround* value);
    TQzSetBackGround* SetBGOver() const { return FSets.Over.get(); }
    void SetSetBGOver(TQzSetBackGround* value);

    void Assign(const TPersistent* source) override;

private:
    TQzUpDownBackGrounds& FSets;
};

class TQzUpDownButton : public TQzBasicShape {
    QZ_OBJECT(TQzUpDownButton, TQzBasicShape)
public:
    TQzUpDownButton(TQzUpDown* upDown, TQzUpDownButtonKind kind);
    ~TQzUpDownButton() override;

    TQzUpDownButtonKind Kind() const { return FKind; }
    TQzUpDownButtonImages* Images() const { return FImages.get(); }
    void SetImages(TQzUpDownButtonImages* value);
    TQzUpDownButtonBGs* SetBGs() const { return FSetBGs.get(); }
    void SetSetBGs(TQzUpDownButtonBGs* value);
    // Shared by the four buttons: held by the up-down.
    TQzSetColor* SetColBox() const;
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const;
    void SetSetColSelBox(TQzSetColor* value);
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    Integer BoxWidth() const;
    void SetBoxWidth(Integer value);

    // Form files keep the shared values with the first button of the
    // orientation, and the backgrounds also with the second one unless synced.
    bool SharedStored() const;
    bool BGsStored() const;

    void Assign(const TPersistent* source) override;

private:
    TQzUpDown* FUpDown;
    TQzUpDownButtonKind FKind;
    std::unique_ptr<TQzUpDownButtonImages> FImages;
    std::unique_ptr<TQzUpDownButtonBGs> FSetBGs;
};

// The four buttons; each takes the default images of its arrow.
class TQzUpDownButtonUp : public TQzUpDownButton {
    QZ_OBJECT(TQzUpDownButtonUp, TQzUpDownButton)
public:
    explicit TQzUpDownButtonUp(TQzUpDown* upDown) : TQzUpDownButton(upDown, udkUp) {}
};
class TQzUpDownButtonDown : public TQzUpDownButton {
    QZ_OBJECT(TQzUpDownButtonDown, TQzUpDownButton)
public:
    explicit TQzUpDownButtonDown(TQzUpDown* upDown) : TQzUpDownButton(upDown, udkDown) {}
};
class TQzUpDownButtonLeft : public TQzUpDownButton {
    QZ_OBJECT(TQzUpDownButtonLeft, TQzUpDownButton)
public:
    explicit TQzUpDownButtonLeft(TQzUpDown* upDown) : TQzUpDownButton(upDown, udkLeft) {}
};
class TQzUpDownButtonRight : public TQzUpDownButton {
    QZ_OBJECT(TQzUpDownButtonRight, TQzUpDownButton)
public:
    explicit TQzUpDownButtonRight(TQzUpDown* upDown) : TQzUpDownButton(upDown, udkRight) {}
};

class TQzUpDown : public TQzCustomPanel {
    QZ_OBJECT(TQzUpDown, TQzCustomPanel)
public:
    explicit TQzUpDown(TComponent* owner);
    ~TQzUpDown() override;

    TWinControl* Associate() const { return FAssociate; }
    // Raises when the control already has another up-down; a control that
    // does not answer for its up-down is not associated.
    void SetAssociate(TWinControl* value);
    Integer Min() const { return FMin; }
    void SetMin(Integer value);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    double Increment() const { return FIncrement; }
    void SetIncrement(double value) { FIncrement = value; }
    // The associate's number; 0 without one.
    double Position() const;
    void SetPosition(double value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }
    TQzUpDownOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQzUpDownOrientation value);
    Integer RepeatStartTime() const { return FRepeatStartTime; }
    void SetRepeatStartTime(Integer value) { FRepeatStartTime = value; }
    Integer RepeatNextTime() const { return FRepeatNextTime; }
    void SetRepeatNextTime(Integer value) { FRepeatNextTime = value; }
    bool SyncBGs() const { return FSyncBGs; }
    void SetSyncBGs(bool value);

    TQzUpDownButton* ButtonUp() const { return FButtons[udkUp].get(); }
    void SetButtonUp(TQzUpDownButton* value);
    TQzUpDownButton* ButtonDown() const { return FButtons[udkDown].get(); }
    void SetButtonDown(TQzUpDownButton* value);
    TQzUpDownButton* ButtonLeft() const { return FButtons[udkLeft].get(); }
    void SetButtonLeft(TQzUpDownButton* value);
    TQzUpDownButton* ButtonRight() const { return FButtons[udkRight].get(); }
    void SetButtonRight(TQzUpDownButton* value);

    // The increment and decrement buttons of the current orientation.
    TQzUpDownButton* IncrementButton() const;
    TQzUpDownButton* DecrementButton() const;
    // 1 the increment, 2 the decrement button, 0 elsewhere.
    TQzUpDownButtonType HitTest(TPoint point) const;
    TRect ButtonRect(TQzUpDownButtonType button) const;
    TQzUpDownButtonType PressedButton() const { return FPressed; }
    TQzUpDownButtonType HotButton() const { return FHot; }

    TQzUpDownNotifyOnChanging OnChanging;
    TQzUpDownNotifyOnClick OnClick;

protected:
    friend class TQzUpDownButton;
    friend class TQzUpDownButtonBGs;

    using TQzCustomPanel::Click;
    // One step of the button and OnClick.
    virtual void Click(TQzUpDownButtonType button);

    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;
    void DefaultHandler(TMessage& message) override;
    void WMWindowPosChanged(TMessage& message) override;

private:
    void PaintButton(TCanvas& canvas, TQzUpDownButtonType button);
    // The triple a button paints with.
    TQzUpDownBackGrounds& PaintedBackGrounds(TQzUpDownButtonType button);
    void SetPressed(TQzUpDownButtonType value);
    void SetHot(TQzUpDownButtonType value);
    void InvalidateButton(TQzUpDownButtonType button);
    void MouseButtonDown(TPoint point);
    void MouseButtonUp(TPoint point);
    void RepeatTick();
    void Dissociate();

    TWinControl* FAssociate = nullptr;
    Integer FMin = 0;
    Integer FMax = 100;
    double FIncrement = 1.0;
    bool FWrap = false;
    TQzUpDownOrientation FOrientation = udoVertical;
    Integer FRepeatStartTime = 400;
    Integer FRepeatNextTime = 100;
    bool FSyncBGs = true;
    TQzBorderStyle FBorderStyle = bos3D;
    Integer FBoxWidth = 1;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    // The increment buttons' triple first, the decrement buttons' second.
    std::array<TQzUpDownBackGrounds, 2> FBackGrounds;
    std::array<std::unique_ptr<TQzUpDownButton>, 4> FButtons;
    TQzUpDownButtonType FPressed = 0;
    TQzUpDownButtonType FHot = 0;
    std::unique_ptr<TQzTimer> FRepeatTimer;
};
