/*
 * Computes the rectangle for a picture by choosing the available area, shrinking the size to fit
 * it in proportion, and centring the result.
 */
#include "lib/controls/image_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/types.h"

namespace {

// Products stay integers; the quotient rounds to the nearest integer with
// halves to the even one.
int ScaledSize(Int64 numerator, Int64 denominator) {
    const double quotient = double(numerator) / double(denominator);
    const double below = std::floor(quotient);
    const double fraction = quotient - below;
    double result = below;
    // So 2.5 gives 2, while 3.5 gives 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1;
    return int(result);
}

}  // namespace

TRect FitPictureRect(const TQzPictureFit& fit) {
    TRect r = fit.Inner;
    int availWidth = std::max(r.Width(), 0);
    int availHeight = std::max(r.Height(), 0);
    int boxWidth = availWidth, boxHeight = availHeight;
    if (fit.BoxWidth >= 1 && fit.BoxHeight >= 1) {
        boxWidth = std::min(fit.BoxWidth, availWidth);
        boxHeight = std::min(fit.BoxHeight, availHeight);
        // The box is centred in the client area, not in Inner, so a wide frame or shadow on one
        // side does not shift it.
        const int left = (fit.ClientWidth - boxWidth) / 2, top = (fit.ClientHeight - boxHeight) / 2;
        r = TRect{left, top, left + boxWidth, top + boxHeight};
        availWidth = boxWidth;
        availHeight = boxHeight;
    }
    // Nothing fits into no room; the scaling below would divide by it.
    if (availWidth == 0 || availHeight == 0) return TRect{r.Left, r.Top, r.Left, r.Top};

    int width = fit.Stretch ? boxWidth : std::max(fit.PictureWidth, 0);
    int height = fit.Stretch ? boxHeight : std::max(fit.PictureHeight, 0);
    // Width is limited first, then height, each step scaling the other side. A 300x400 picture in
    // 100x100 becomes 100x133, then 75x100.
    if (width > availWidth) {
        height = ScaledSize(Int64(availWidth) * height, width);
        width = availWidth;
    }
    if (height > availHeight) {
        width = ScaledSize(Int64(availHeight) * width, height);
        height = availHeight;
    }
    // Keeps very thin pictures visible: 1000x1 in 100x100 scales to a height of 0, which is raised
    // to 2.
    if (width < 2 && availWidth >= 2) width = 2;
    if (height < 2 && availHeight >= 2) height = 2;
    const int left = r.Left + (availWidth - width) / 2, top = r.Top + (availHeight - height) / 2;
    return TRect{left, top, left + width, top + height};
}
