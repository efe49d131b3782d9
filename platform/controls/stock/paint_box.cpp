#include "platform/controls/stock/paint_box.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/graphics/canvas.h"

namespace {

const bool paintBoxClassRegistered = (RegisterClass(TPaintBox::StaticClass()), true);

}  // namespace

QZ_PUBLISHED(TPaintBox, TGraphicControl) { prop("OnPaint", &T::OnPaint); }

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    FControlStyle.Include(csReplicatable);
    SetBounds(Left(), Top(), 105, 105);
}

void TPaintBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    if (ComponentState().Contains(csDesigning)) {
        // The designer shows where the box is; at run time it is the owner's to draw.
        canvas->Pen()->SetStyle(psDash);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(0, 0, Width(), Height());
    }
    if (OnPaint) OnPaint(this);
}
