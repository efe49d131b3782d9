// Where a band lies and how tall its header needs to be.
#include <algorithm>

#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_settings.h"

const TQzGridBandGeometry& TQzGridBand::Geometry() const { return Grid()->BandGeometry(Index()); }

bool TQzGridBand::IsShown() const { return FVisible && Geometry().ColumnCount > 0; }

Integer TQzGridBand::MeasureHeaderHeight(Integer width) {
    const TQzGridBandsCfg* cfg = Grid()->BandsCfg();
    TQzSetFont* font = Grid()->BandsCfg()->SetFont();
    Integer least = 0, most = 0x1FFFFFFF;
    if ((FAngle == 0 && cfg->MinLines() > 0) || cfg->MaxLines() > 0) {
        const Integer line = GridLineHeight(font);
        least = cfg->MinLines() * line;
        if (cfg->MaxLines() > 0) most = cfg->MaxLines() * line;
    }
    const bool lines = cfg->LinesStyle() != glsNone;
    const Integer vertLine = cfg->VertLines() && lines ? 2 : 1, horzLine = cfg->HorzLines() && lines ? 2 : 1;
    const Integer height = GridCaptionHeight(FCaption.empty() ? String("Hg") : FCaption, font, width - 2 * vertLine,
                                             FAngle == 0 && cfg->WordWrap(), FAngle);
    return std::min(std::max(height, least), most) + 2 * horzLine;
}

TRect TQzGridBand::HeaderRect() const {
    const TQzGridGeometry& g = Grid()->Geometry();
    const TQzGridBandGeometry& band = Geometry();
    const Integer offset = FFixed ? 0 : g.HorzOffset;
    return TRect{band.Left + offset, g.BandsTop, band.Right + offset, g.BandsTop + g.BandsHeight};
}
