#pragma once
// Keeping a control at its place while its parent is resized: the control's
// distances to the parent's edges are recorded once, then applied by the
// AlignHor and AlignVer rules each time the parent reports a new size.
#include <functional>
#include <optional>

#include "platform/classes/type_names.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TControl;
class TWinControl;

enum TQzAlignHor { alhLeft, alhCentered, alhRight, alhLeftRight, alhZoom, alhZoomLeft, alhZoomRight };
QZ_ENUM_NAMES(TQzAlignHor, alhLeft, alhCentered, alhRight, alhLeftRight, alhZoom, alhZoomLeft, alhZoomRight)
enum TQzAlignVer { alvTop, alvCentered, alvBottom, alvTopBottom, alvZoom, alvZoomTop, alvZoomBottom };
QZ_ENUM_NAMES(TQzAlignVer, alvTop, alvCentered, alvBottom, alvTopBottom, alvZoom, alvZoomTop, alvZoomBottom)

struct TQzAlignInfo {
    bool Valid = false;
    Integer ParentWidth = 0;
    Integer ParentHeight = 0;
    Integer Left = 0;
    Integer RightGap = 0;
    Integer Top = 0;
    Integer BottomGap = 0;
};

void SaveAlignInfo(const TControl* control, TQzAlignInfo& info);
void ApplyAlignHorVer(TControl* control, TQzAlignInfo& info, TQzAlignHor alignHor, TQzAlignVer alignVer, bool keepWidth,
                      bool keepHeight);

// A parent that scrolls its contents: the extent of what it shows and how
// far it is scrolled.
struct TQzScrollExtent {
    TSize Extent;
    TPoint Position;
};
// The library's own scroll box answers for itself through this source (it
// comes with the scrolling containers); VCL scrolling controls with
// AutoScroll are answered without it.
using TQzScrollExtentSource = std::function<std::optional<TQzScrollExtent>(const TWinControl* parent)>;
void SetScrollExtentSource(TQzScrollExtentSource source);
