#pragma once
// Progress bars painted from a cached fill of their background set: solid,
// in blocks, or as the indeterminate running band.
#include <memory>

#include "platform/classes/type_names.h"
#include "platform/rtl/geometry.h"

class TBitmap;
class TCanvas;
class TQzSetBackGround;

enum TQzTypeBar { tbaSolid, tbaBlock, tbaIndeterminate };
QZ_ENUM_NAMES(TQzTypeBar, tbaSolid, tbaBlock, tbaIndeterminate)
enum TQzProgressBarOrientation { pboLeft, pboRight, pboUp, pboDown };
QZ_ENUM_NAMES(TQzProgressBarOrientation, pboLeft, pboRight, pboUp, pboDown)

// `cache` belongs to the caller, who frees it; it is made here when empty and
// refilled when the bar's size changes. For tbaIndeterminate `position` is the
// animation offset, advanced by `step`. Positions outside Min..Max count as the
// nearer end; a step beyond the bar's length counts modulo the length.
void DrawProgressBar(TCanvas& canvas, const TRect& rect, std::unique_ptr<TBitmap>& cache, int min, int max,
                     int& position, int step, TQzTypeBar typeBar, TQzSetBackGround* setBackGround, int widthBlock,
                     int spacingBlock, TQzProgressBarOrientation orientation);
