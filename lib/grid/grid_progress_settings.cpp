/*
 * Publishes the progress-bar settings of a column, copies them from one object to another and
 * hands them to the painting code as a plain look. The constructor ties the three owned sets to
 * Changed, so an edit inside a set is reported the same way as a changed number. ProgressLookOf is
 * the way from these settings to the drawing: it reads them through their getters and keeps
 * nothing.
 */
#include "lib/grid/grid_progress_settings.h"

#include <utility>

#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"

// The values given to def equal the field initialisers in the class; change the two together, or a
// new object no longer starts at its published default.
QZ_PUBLISHED(TQzGridInpProgressBar, TPersistent) {
    prop("MinValue", &T::MinValue, &T::SetMinValue).def(0);
    prop("MaxValue", &T::MaxValue, &T::SetMaxValue).def(100);
    prop("ShowText", &T::ShowText, &T::SetShowText).def(true);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGProgress", &T::SetBGProgress, &T::SetSetBGProgress);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(besSingle);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("ExternalMargin", &T::ExternalMargin, &T::SetExternalMargin).def(0);
    prop("InternalMargin", &T::InternalMargin, &T::SetInternalMargin).def(0);
    prop("DrawFooter", &T::DrawFooter, &T::SetDrawFooter).def(false);
}

TQzGridInpProgressBar::TQzGridInpProgressBar() {
    // The handler captures this, so the sets must not outlive the settings; they are held by
    // unique_ptr members.
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FSetBackGround = NewGroupSetBackGround("Dft_EdBackGround", false, changed);
    FSetBGProgress = NewGroupSetBackGround("Dft_EdSelectedBG", false, changed);
    FSetColBox = NewGroupSetColor("Dft_3DShadow", false, changed);
}

TQzGridInpProgressBar::~TQzGridInpProgressBar() = default;

void TQzGridInpProgressBar::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridInpProgressBar>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    {
        // With the handler taken out, the Changed calls of the setters and sets below reach
        // nobody. The scope exit puts it back even when a set throws while copying, and the block
        // must close before the Changed after it, which would otherwise find no handler. That last
        // call is made even if the values were equal already.
        auto handler = std::exchange(OnChange, nullptr);
        TScopeExit restore([&] { OnChange = std::move(handler); });
        SetMinValue(other->FMinValue);
        SetMaxValue(other->FMaxValue);
        SetShowText(other->FShowText);
        FSetBackGround->Assign(other->FSetBackGround.get());
        FSetBGProgress->Assign(other->FSetBGProgress.get());
        FSetColBox->Assign(other->FSetColBox.get());
        SetBevelInner(other->FBevelInner);
        SetBevelOuter(other->FBevelOuter);
        SetBorderWidth(other->FBorderWidth);
        SetExternalMargin(other->FExternalMargin);
        SetInternalMargin(other->FInternalMargin);
        SetDrawFooter(other->FDrawFooter);
    }
    Changed();
}

// Copies the plain values but passes the sets on by pointer: the column's settings still own them,
// so the look must not be used after those are gone.
bool TQzCustomGrid::ProgressLookOf(TQzCustomGridColumn* column, TQzGridProgressLook& look) {
    const TQzGridInpProgressBar& bar = *column->InpProgressBar();
    look.MinValue = bar.MinValue();
    look.MaxValue = bar.MaxValue();
    look.ShowText = bar.ShowText();
    look.SetBackGround = bar.SetBackGround();
    look.SetBGProgress = bar.SetBGProgress();
    look.SetColBox = bar.SetColBox();
    look.BevelInner = bar.BevelInner();
    look.BevelOuter = bar.BevelOuter();
    look.BorderWidth = bar.BorderWidth();
    look.ExternalMargin = bar.ExternalMargin();
    look.InternalMargin = bar.InternalMargin();
    look.DrawFooter = bar.DrawFooter();
    return true;
}
