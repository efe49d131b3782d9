// Alignment: a parent places its aligned children along its edges in the
// order top, bottom, left, right, then fills what is left with the client
// child; children keep their constraints on the way.
#include <algorithm>
#include <vector>

#include "platform/controls/core/win_control.h"
#include "platform/rtl/scope_exit.h"

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
    if (FAlignLevel == 0) return;
    if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControl(TControl* control) {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    if (AlignDisabled()) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    // Moving the children asks for alignment again; those requests are this one.
    ++FAlignLevel;
    {
        TScopeExit undo([&] {
            --FAlignLevel;
            FControlState.Exclude(csAlignmentNeeded);
        });
        TRect rect = ClientRect();
        AdjustClientRect(rect);
        AlignControls(control, rect);
    }
    AdjustSize();
}

namespace {

// Whether `a` goes nearer the edge of its alignment than `b`; the control
// being moved wins a tie, so that it can be dragged past its neighbours.
bool PlacedBefore(TControl* a, TControl* b, TControl* moving, TAlign align) {
    int ka = 0, kb = 0;
    switch (align) {
        case alTop:
            ka = a->Top();
            kb = b->Top();
            break;
        case alBottom:
            ka = -(a->Top() + a->Height());
            kb = -(b->Top() + b->Height());
            break;
        case alLeft:
            ka = a->Left();
            kb = b->Left();
            break;
        case alRight:
            ka = -(a->Left() + a->Width());
            kb = -(b->Left() + b->Width());
            break;
        default: return false;
    }
    if (ka != kb) return ka < kb;
    return a == moving && b != moving;
}

}  // namespace

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient, alCustom};
    // Most parents align none of their many children: one look at each
    // instead of one for each alignment.
    bool anyAligned = false;
    for (int i = 0; i < ControlCount() && !anyAligned; ++i) anyAligned = Controls(i)->Align() != alNone;
    if (!anyAligned) return;
    for (TAlign align : order) {
        std::vector<TControl*> list;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() == align && c->Visible()) list.push_back(c);
        }
        std::stable_sort(list.begin(), list.end(),
                         [&](TControl* a, TControl* b) { return PlacedBefore(a, b, control, align); });
        for (TControl* c : list) DoAlign(c, rect);
    }
}

void TWinControl::DoAlign(TControl* control, TRect& rect) {
    const TAlign align = control->Align();
    int left = control->Left(), top = control->Top();
    int width = control->Width(), height = control->Height();
    switch (align) {
        case alTop:
        case alBottom: width = rect.Width(); break;
        case alLeft:
        case alRight: height = rect.Height(); break;
        case alClient:
            width = rect.Width();
            height = rect.Height();
            break;
        default: break;
    }
    if (align == alCustom) {
        CustomAlignPosition(control, left, top, width, height, rect);
        control->SetBounds(left, top, width, height);
        return;
    }
    control->DoConstrainSize(width, height);
    switch (align) {
        case alTop:
            left = rect.Left;
            top = rect.Top;
            rect.Top += height;
            break;
        case alBottom:
            left = rect.Left;
            top = rect.Bottom - height;
            rect.Bottom -= height;
            break;
        case alLeft:
            left = rect.Left;
            top = rect.Top;
            rect.Left += width;
            break;
        case alRight:
            left = rect.Right - width;
            top = rect.Top;
            rect.Right -= width;
            break;
        case alClient:
            left = rect.Left;
            top = rect.Top;
            break;
        default: break;
    }
    control->SetBounds(left, top, width, height);
}
