/*
 * Handles that mark where a skinned form can be moved or sized. Each one enters a shared list when
 * constructed and leaves it when destroyed, and the lookup routines walk that list, filtering by
 * parent form and enabled state. A handle follows its parent through the recorded alignment data
 * and paints itself in the designer alone. The last two routines ignore the handles and work out a
 * direction from the point and the form's size.
 */
#include "lib/panels/move_form.h"

#include <vector>

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/image_form.h"
#include "lib/panels/move_areas.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/draw_text.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzMoveForm, TGraphicControl) {
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Grid", &T::Grid, &T::SetGrid).def(true);
    prop("Direction", &T::Direction, &T::SetDirection).def(mvdMove);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
}

namespace {

// Returns the pointer by reference so that the constructor can create the list and the destructor
// can delete it. Null means that no handle exists, which the lookups test first.
std::vector<TQzMoveForm*>*& MoveForms() {
    static std::vector<TQzMoveForm*>* list = nullptr;
    return list;
}

bool Loading(const TComponent* component) { return component->ComponentState().Contains(csLoading); }

}  // namespace

TQzMoveForm::TQzMoveForm(TComponent* owner) : TGraphicControl(owner) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    // The alignment data is recorded from the link's loaded event, since the bounds are not final
    // while the form is still being read.
    FLink->OnLoaded = [this](TObject*) { SaveAlignInfo(this, FAlignInfo); };
    SetShowHint(true);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetBounds(Left(), Top(), 105, 49);
    // The designer shows the handle; a running program never does.
    TControl::SetVisible(false);
    TControlStyle style = ControlStyle();
    // The hatch and text do not promise to cover the whole area, so the control must not claim to
    // be opaque, or what lies behind it might not be painted.
    style.Exclude(csOpaque);
    SetControlStyle(style);
    if (!MoveForms()) MoveForms() = new std::vector<TQzMoveForm*>;
    MoveForms()->push_back(this);
}

TQzMoveForm::~TQzMoveForm() {
    if (auto*& list = MoveForms()) {
        std::erase(*list, this);
        if (list->empty()) {
            delete list;
            // Reset to null so that a handle made later starts a new list instead of using the
            // deleted one.
            list = nullptr;
        }
    }
}

void TQzMoveForm::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
}

void TQzMoveForm::SetParent(TWinControl* value) {
    // Null is accepted so that a handle can be detached, and a handle being destroyed is not
    // checked. The test comes before the inherited call, so a refused parent changes nothing.
    if (value && !dynamic_cast<TQzImageForm*>(value) && !ComponentState().Contains(csDestroying))
        RaiseError(Name(), "The TQzMoveForm object must be in TQzImageForm");
    inherited::SetParent(value);
}

void TQzMoveForm::ApplyAlign() { ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false); }

void TQzMoveForm::SetAlignHor(TQzAlignHor value) {
    FAlignHor = value;
    // During loading the value is just stored; applying it then would move the handle before its
    // alignment data is recorded.
    if (!Loading(this)) ApplyAlign();
}

void TQzMoveForm::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!Loading(this)) ApplyAlign();
}

void TQzMoveForm::SetGrid(bool value) {
    if (value == FGrid) return;
    FGrid = value;
    if (ComponentState().Contains(csDesigning)) Invalidate();
}

void TQzMoveForm::SetDirection(TQzMoveDirection value) {
    if (value == FDirection) return;
    FDirection = value;
    // Skipped while loading, or a Direction read from the form would overwrite the stored AlignHor
    // and AlignVer. The fields are set directly because the setters would move the handle at once.
    if (!Loading(this)) {
        // The following rule that suits the edge; applied when the parent next moves.
        switch (value) {
            case mvdUp:
            case mvdMove: FAlignVer = alvTop, FAlignHor = alhLeftRight; break;
            case mvdDown: FAlignVer = alvBottom, FAlignHor = alhLeftRight; break;
            case mvdLeft: FAlignVer = alvTopBottom, FAlignHor = alhLeft; break;
            case mvdRight: FAlignVer = alvTopBottom, FAlignHor = alhRight; break;
            case mvdUpLeft: FAlignVer = alvTop, FAlignHor = alhLeft; break;
            case mvdUpRight: FAlignVer = alvTop, FAlignHor = alhRight; break;
            case mvdDownLeft: FAlignVer = alvBottom, FAlignHor = alhLeft; break;
            case mvdDownRight: FAlignVer = alvBottom, FAlignHor = alhRight; break;
            case mvdNone: break;
        }
    }
    if (ComponentState().Contains(csDesigning)) Invalidate();
}

void TQzMoveForm::WndProc(TMessage& message) {
    if (message.Msg == CM_HITTEST) {
        // Never the handle's own: the frame and the form beneath answer.
        message.Result = 0;
        return;
    }
    if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcParentResized)) {
        ApplyAlign();
        return;
    }
    inherited::WndProc(message);
    // Runs after the inherited handling, so the alignment is worked out once the control has dealt
    // with its new position.
    if (message.Msg == WM_WINDOWPOSCHANGED && !Loading(this) && !ComponentState().Contains(csDestroying)) ApplyAlign();
}

void TQzMoveForm::Paint() {
    inherited::Paint();
    if (!ComponentState().Contains(csDesigning)) return;
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    DrawDesignHatch(canvas, client, FindDefaultSetColor("Dft_3DMLight")->GetColor(), 0, 3, FGrid, true, false, true);
    // Without the grid the hatch is all that is drawn; arrows and name are left out.
    if (!FGrid) return;
    DrawMoveArrows(client, canvas, FDirection, clBlue);
    const TBrushStyle old = canvas.Brush()->Style();
    // A clear brush keeps the text from filling its background over the hatch and arrows; the old
    // style is put back at the end.
    canvas.Brush()->SetStyle(bsClear);
    const unsigned format = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    TRect shadow = client;
    // The name is drawn twice for a raised look: the shadow one pixel right and down, then the
    // light copy over it.
    OffsetRect(shadow, 1, 1);
    canvas.Font()->SetColor(FindDefaultSetColor("Dft_TextDisShadow")->GetColor());
    DrawText(canvas.Handle(), Name(), shadow, format);
    TRect light = client;
    canvas.Font()->SetColor(FindDefaultSetColor("Dft_TextDisLight")->GetColor());
    DrawText(canvas.Handle(), Name(), light, format);
    canvas.Brush()->SetStyle(old);
}

// ---------------------------------------------------------------- routines

bool HasMoveFormDirection(const TCustomForm* form, TQzMoveDirection direction) {
    if (!MoveForms()) return false;
    for (TQzMoveForm* handle : *MoveForms())
        if (handle->Enabled() && FindParentForm(handle) == form && handle->Direction() == direction) return true;
    return false;
}

TQzMoveForm* FindMoveFormAt(const TCustomForm* form, TPoint screenPoint) {
    if (!MoveForms()) return nullptr;
    for (TQzMoveForm* handle : *MoveForms()) {
        // The parent is tested before the point is converted, because a graphic control gets its
        // screen position from its parent. Where handles overlap, the one created first wins, as
        // the list keeps creation order.
        if (FindParentForm(handle) != form || !handle->Enabled() || !handle->Parent()) continue;
        if (PtInRect(handle->ClientRect(), handle->ScreenToClient(screenPoint))) return handle;
    }
    return nullptr;
}

TQzMoveDirection MoveDirectionAt(const TCustomForm* form, TPoint screenPoint) {
    return AutomaticMoveDirection(form->ScreenToClient(screenPoint), form->ClientWidth(), form->ClientHeight());
}

TQzMoveDirection ImageFormMoveDirectionAt(const TCustomForm* form, TPoint screenPoint) {
    TQzImageForm* frame = FindImageForm(form);
    if (!frame) return mvdNone;
    // A frame of fixed size answers mvdMove for every point, edges and corners included, so
    // dragging there moves the form. Without a frame the answer is mvdNone.
    if (!frame->IsSizeable()) return mvdMove;
    return MoveDirectionAt(form, screenPoint);
}
