/*
 * Declares the published properties of the grid's settings groups (header, bands, sort marks, rows
 * and a tree's rows), creates the color, font, background and image objects they own, and copies
 * one group to another. Each owned object is built with a handler that calls its group's Changed,
 * so an edit deep inside a color or font is reported as a change of the group. LayoutChanged leads
 * on to the grid, except while a form is loading. Assign works from the same property lists, so a
 * property that is not registered here is not copied either.
 */
#include "lib/grid/grid_settings.h"

#include "lib/grid/grid.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS_EX(TQzGridSettings, nullptr, nullptr)
QZ_PUBLISHED(TQzGridHeaderCfg, TQzGridSettings) {
    // def gives the value a form file leaves out, so it must equal the value the field starts
    // with; otherwise a setting equal to def would be missing from the file and come back as
    // something else. The properties without def are the owned objects.
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("SetColOrdAct", &T::SetColOrdAct, &T::SetSetColOrdAct);
    prop("SetBGOrdAct", &T::SetBGOrdAct, &T::SetSetBGOrdAct);
    prop("DefaultWidth", &T::DefaultWidth, &T::SetDefaultWidth).def(64);
    prop("Moveables", &T::Moveables, &T::SetMoveables).def(true);
    prop("Resizables", &T::Resizables, &T::SetResizables).def(true);
    prop("Grouping", &T::Grouping, &T::SetGrouping).def(true);
    prop("MultiRow", &T::MultiRow, &T::SetMultiRow).def(false);
    prop("MinLines", &T::MinLines, &T::SetMinLines).def(0);
    prop("MaxLines", &T::MaxLines, &T::SetMaxLines).def(0);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("FirstUpper", &T::FirstUpper, &T::SetFirstUpper).def(false);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(1);
}

QZ_PUBLISHED(TQzGridBandsCfg, TQzGridSettings) {
    // Unlike the header, the bands row is off by default, so a form file has to switch it on.
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("DefaultWidth", &T::DefaultWidth, &T::SetDefaultWidth).def(64);
    prop("Moveables", &T::Moveables, &T::SetMoveables).def(true);
    prop("Resizables", &T::Resizables, &T::SetResizables).def(true);
    prop("MinLines", &T::MinLines, &T::SetMinLines).def(0);
    prop("MaxLines", &T::MaxLines, &T::SetMaxLines).def(0);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
}

QZ_PUBLISHED(TQzGridOrder, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("OnlyAsc", &T::OnlyAsc, &T::SetOnlyAsc).def(false);
    // The two images have no def because they are owned objects, created by the constructor from
    // their system ids.
    prop("ImageAsc", &T::ImageAsc, &T::SetImageAsc);
    prop("ImageDes", &T::ImageDes, &T::SetImageDes);
    prop("Swap3D", &T::Swap3D, &T::SetSwap3D).def(false);
}

// Loading a form sets many properties in a row; laying out the grid for each would be wasted work
// on half-read settings. FGrid is used without a test, so a group needs a grid that outlives it.
void TQzGridSettings::LayoutChanged() const {
    if (!FGrid->IsLoadingForm()) FGrid->RaiseLayoutChanged();
}

TPersistent* TQzGridSettings::GetOwner() const { return FGrid; }

// The handler holds a plain pointer to this group, so the returned object must not outlive it. The
// constructors below keep these objects as members, which ties their lifetimes together. The other
// New methods follow the same rule.
std::unique_ptr<TQzSetColor> TQzGridSettings::NewSetColor(const char* fallback, bool named) {
    return NewGroupSetColor(fallback, named, TNotifyEvent([this](TObject*) { Changed(); }));
}

std::unique_ptr<TQzSetFont> TQzGridSettings::NewSetFont(const char* fallback, bool named) {
    return NewGroupSetFont(fallback, named, TNotifyEvent([this](TObject*) { Changed(); }));
}

std::unique_ptr<TQzSetBackGround> TQzGridSettings::NewSetBackGround(const char* fallback, bool named) {
    return NewGroupSetBackGround(fallback, named, TNotifyEvent([this](TObject*) { Changed(); }));
}

std::unique_ptr<TQzMemoryImage> TQzGridSettings::NewImage(Integer systemId) {
    return NewGroupImage(systemId, TNotifyEvent([this](TObject*) { Changed(); }));
}

// The base class comes first because the New methods belong to it and must not run before it is
// constructed.
TQzGridHeaderCfg::TQzGridHeaderCfg(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBackGround(NewSetBackGround("Dft_BGNormal", true)),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetColLines(NewSetColor("Dft_ColDark", true)),
      FSetColOrdAct(NewSetColor("Dft_ColText", true)),
      FSetBGOrdAct(NewSetBackGround("Dft_BGNormal", false)) {}

TQzGridBandsCfg::TQzGridBandsCfg(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetBackGround(NewSetBackGround("Dft_BGNormal", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetColLines(NewSetColor("Dft_ColDark", true)) {}

// The numbers are handed on as system ids: 110 for the ascending mark, 111 for the descending one.
TQzGridOrder::TQzGridOrder(TQzCustomGrid* grid)
    : TQzGridSettings(grid), FImageAsc(NewImage(110)), FImageDes(NewImage(111)) {}

// Both line backgrounds start from the same fallback. TQzGridRowsRepaint asks the second one
// whether it is defined to learn if rows alternate, and then repaints them instead of moving their
// pixels.
TQzGridRowsCfg::TQzGridRowsCfg(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBGLines1(NewSetBackGround("Dft_BGLight", false)),
      FSetBGLines2(NewSetBackGround("Dft_BGLight", false)),
      FSetColLines(NewSetColor("Dft_ColDark", true)),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetColText1(NewSetColor("Dft_ColText", false)),
      FSetColText2(NewSetColor("Dft_ColText", false)) {}

// Writes the fields directly, so no change is raised. The three values must stay equal to the
// defaults declared for TQzTreeRowsCfg below.
void TQzGridRowsCfg::SetPlainDefaults() {
    FVertLines = false;
    FHorzLines = false;
    FResizables = false;
}
QZ_PUBLISHED(TQzGridRowsCfg, TQzGridSettings) {
    // This default, and those of VertLines and HorzLines, are declared again with false for a
    // tree's rows; the other properties are inherited as they stand.
    prop("Resizables", &T::Resizables, &T::SetResizables).def(true);
    prop("SetBGLines1", &T::SetBGLines1, &T::SetSetBGLines1);
    prop("SetBGLines2", &T::SetBGLines2, &T::SetSetBGLines2);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColText1", &T::SetColText1, &T::SetSetColText1);
    prop("SetColText2", &T::SetColText2, &T::SetSetColText2);
    prop("MinHeight", &T::MinHeight, &T::SetMinHeight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(1);
    prop("DesignRowFit", &T::DesignRowFit, &T::SetDesignRowFit).def(false);
}

// A tree's rows start without lines and resizing: a form file holds them
// only where they were switched on.
QZ_PUBLISHED(TQzTreeRowsCfg, TQzGridRowsCfg) {
    // Same getters and setters as in the base group, only the default differs. Left at true, a
    // tree with VertLines switched on would not have it written, and would load with the false it
    // starts with.
    prop("Resizables", &T::Resizables, &T::SetResizables).def(false);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(false);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(false);
}

void TQzGridSettings::Assign(const TPersistent* source) {
    // The classes must be identical, not merely related, since the properties are read from the
    // source through this class's list. Null and other classes are left to the base method.
    if (!source || source->ClassType() != ClassType()) {
        TPersistent::Assign(source);
        return;
    }
    // Taken out while the properties are set, so that the listener hears of one change instead of
    // one per property. It is cleared explicitly because a moved-from handler need not be empty.
    auto handler = std::move(OnChange);
    OnChange = nullptr;
    for (const TPropInfo* info : GetPropList(ClassType())) {
        if (!info->IsWritable()) continue;
        switch (info->Kind()) {
            // These kinds all travel as ordinal numbers, so one pair of calls serves them.
            case tkInteger:
            case tkEnumeration:
            case tkSet:
            case tkInt64: info->SetOrd(this, info->GetOrd(source)); break;
            case tkFloat: info->SetFloat(this, info->GetFloat(source)); break;
            case tkString: info->SetStr(this, info->GetStr(source)); break;
            case tkClass:
                // The setters of owned references assign into them.
                if (!info->IsReference()) info->SetObject(this, info->GetObject(source));
                // After the copy both groups still have their own objects, now with equal content;
                // a property marked as a reference keeps the target it had.
                break;
            default: break;
        }
    }
    // The handler must be back before Changed, or the single notification for the whole copy would
    // reach nobody.
    OnChange = std::move(handler);
    Changed();
}
