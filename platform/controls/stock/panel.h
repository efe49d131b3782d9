#pragma once
// TCustomPanel and TPanel: a container with bevels, a border and a caption.
#include "platform/classes/alignment.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/scroll_box.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
QZ_ENUM_NAMES(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
using TBevelWidth = int;
using TBorderWidth = int;

class TCustomPanel : public TCustomControl {
    QZ_OBJECT(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth value);
    TBorderWidth BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TBorderWidth value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // Form files carry it; no in-place object ever takes a panel's place
    // here, so it changes nothing else.
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    // Children align inside the bevels and the border.
    void AdjustClientRect(TRect& rect) override;
    void Paint() override;

private:
    void Changed();

    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    TBevelWidth FBevelWidth = 1;
    TBorderWidth FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FLocked = false;
};

class TPanel : public TCustomPanel {
    QZ_OBJECT(TPanel, TCustomPanel)
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

// Draws `width` one-pixel frames inside `rect`, left and top in `topColor`,
// right and bottom in `bottomColor`, and leaves `rect` inside them.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);
