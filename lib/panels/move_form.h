#pragma once
// TQzMoveForm: an invisible marker placed on a skinned form frame that
// declares an area moving the form or sizing it in one direction; and the
// routines the form companion asks while it answers the form's hit tests.
#include <memory>

#include "lib/drawing/draw_design_marks.h"
#include "lib/application/form_companion_partners.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/controls/core/graphic_control.h"

class TCustomForm;
class TQzLinkEvt;

class TQzMoveForm : public TGraphicControl, public TQzFormMoveHandle {
    QZ_OBJECT(TQzMoveForm, TGraphicControl)
public:
    explicit TQzMoveForm(TComponent* owner);
    ~TQzMoveForm() override;

    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    bool Grid() const { return FGrid; }
    void SetGrid(bool value);
    void SetDirection(TQzMoveDirection value);

    // Only a skinned form frame may hold a handle.
    void SetParent(TWinControl* value) override;

    // ---- TQzFormMoveHandle ----
    TControl* HandleControl() override { return this; }
    TQzMoveDirection Direction() const override { return FDirection; }

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Paint() override;

private:
    void ApplyAlign();

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzAlignInfo FAlignInfo;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    bool FGrid = true;
    TQzMoveDirection FDirection = mvdMove;
};

// An enabled handle whose nearest parent form is `form` has that direction.
bool HasMoveFormDirection(const TCustomForm* form, TQzMoveDirection direction);
// The first enabled handle of the form whose area holds the screen point; nil when none.
TQzMoveForm* FindMoveFormAt(const TCustomForm* form, TPoint screenPoint);
// The automatic areas of a borderless form at a screen point.
TQzMoveDirection MoveDirectionAt(const TCustomForm* form, TPoint screenPoint);
// mvdNone without a skinned frame, mvdMove when the frame is not sizeable,
// else the automatic areas.
TQzMoveDirection ImageFormMoveDirectionAt(const TCustomForm* form, TPoint screenPoint);
