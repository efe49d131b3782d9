#include "lib/grid/grid_settings.h"

#include "lib/grid/grid.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS_EX(TQzGridSettings, nullptr, nullptr)
QZ_PUBLISHED(TQzGridHeaderCfg, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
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
}

QZ_PUBLISHED(TQzGridOrder, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("OnlyAsc", &T::OnlyAsc, &T::SetOnlyAsc).def(false);
    prop("Swap3D", &T::Swap3D, &T::SetSwap3D).def(false);
}

void TQzGridSettings::LayoutChanged() const {
    if (!FGrid->IsLoadingForm()) FGrid->RaiseLayoutChanged();
}

TPersistent* TQzGridSettings::GetOwner() const {
    return FGrid;
}
QZ_PUBLISHED(TQzGridRowsCfg, TQzGridSettings) {
    prop("Resizables", &T::Resizables, &T::SetResizables).def(true);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("MinHeight", &T::MinHeight, &T::SetMinHeight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(1);
    prop("DesignRowFit", &T::DesignRowFit, &T::SetDesignRowFit).def(false);
}

void TQzGridSettings::Assign(const TPersistent* source) {
    if (!source || source->ClassType() != ClassType()) {
        TPersistent::Assign(source);
        return;
    }
    auto handler = std::move(OnChange);
    OnChange = nullptr;
    for (const TPropInfo* info : GetPropList(ClassType())) {
        if (!info->IsWritable()) continue;
        switch (info->Kind()) {
            case tkInteger:
            case tkEnumeration:
            case tkSet:
            case tkInt64:
                info->SetOrd(this, info->GetOrd(source));
                break;
            case tkFloat:
                info->SetFloat(this, info->GetFloat(source));
                break;
            case tkString:
                info->SetStr(this, info->GetStr(source));
                break;
            default:
                break;
        }
    }
    OnChange = std::move(handler);
    Changed();
}
