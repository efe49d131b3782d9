// Where a band lies and how tall its header needs to be.
#include <algorithm>

#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_settings.h"

// Looks up a band's place in the grid's layout and measures the height its header needs. Geometry
// asks the grid by the band's current index; IsShown and HeaderRect read that result, so they are
// only as fresh as the layout. MeasureHeaderHeight works from the settings and a given width
// instead.
const TQzGridBandGeometry& TQzGridBand::Geometry() const { return Grid()->BandGeometry(Index()); }

bool TQzGridBand::IsShown() const { return IsVisibleByPrivilege() && Geometry().ColumnCount > 0; }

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
    const String caption = ShownCaption();
    const Integer image = BandImageWidth();
    // The caption gets what the frame lines and the image with its gap of 2 leave: width 100,
    // lines of 2 and an image 16 wide give 100 - 4 - 18 = 78.
    const Integer available = width - 2 * vertLine - (image > 0 && !caption.empty() ? image + 2 : 0);
    const Integer height = FHeaderHeight.Height(caption.empty() ? String("Hg") : caption, font, available,
                                                FAngle == 0 && cfg->WordWrap(), FAngle);
    const Integer imageHeight = FImage->IsEmpty() ? 0 : FImage->GetHeight();
    // The upper limit is applied after the lower one and wins if they cross; the image comes last,
    // so MaxLines never cuts it.
    return std::max(std::min(std::max(height, least), most), imageHeight) + 2 * horzLine;
}

Integer TQzGridBand::BandImageWidth() const { return FImage->IsEmpty() ? 0 : FImage->GetStateWidth(); }

TRect TQzGridBand::HeaderRect() const {
    const TQzGridGeometry& g = Grid()->Geometry();
    const TQzGridBandGeometry& band = Geometry();
    const Integer offset = FFixed ? 0 : g.HorzOffset;
    return TRect{band.Left + offset, g.BandsTop, band.Right + offset, g.BandsTop + g.BandsHeight};
}
