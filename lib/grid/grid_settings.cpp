#include "lib/grid/grid_settings.h"

#include "lib/grid/grid.h"

QZ_DEFINE_CLASS_EX(TQzGridSettings, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzGridHeaderCfg, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzGridBandsCfg, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzGridOrder, nullptr, nullptr)

void TQzGridSettings::LayoutChanged() const {
    if (!FGrid->IsLoadingForm()) FGrid->RaiseLayoutChanged();
}

TPersistent* TQzGridSettings::GetOwner() const { return FGrid; }
QZ_DEFINE_CLASS_EX(TQzGridRowsCfg, nullptr, nullptr)
