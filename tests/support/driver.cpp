/*
 * Drives forms on the headless back end the way a user would, with mouse and keyboard input, and
 * reads back what they painted. Controls are named by slash-separated paths that FindComponent
 * resolves afresh on each call. Points given with a path are client coordinates of that control
 * and are turned into screen points before they reach the display. Input is followed by Settle,
 * which handles the pending messages, so a test sees the outcome as soon as the call returns.
 * Names that cannot be found and controls that cannot be used raise EDriverError.
 */
#include "support/driver.h"

#include <cstring>
#include <vector>

#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/rtl/text.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// Cuts a path such as "Form1/Panel1/Button1" into its names. An empty path, a doubled slash or a
// slash at either end gives an empty part and is refused, so callers can rely on a first part.
std::vector<String> SplitPath(const String& path) {
    std::vector<String> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // Without a further slash the length is npos minus start, which substr cuts to the rest of
        // the path.
        parts.push_back(path.substr(start, slash - start));
        if (slash == String::npos) break;
        start = slash + 1;
    }
    for (const String& part : parts)
        if (part.empty()) throw EDriverError("Empty name in the path " + path);
    return parts;
}

// Walks up the parents from the inner control; a control counts as containing itself.
bool Contains(const TControl& outer, const TControl& inner) {
    for (const TControl* c = &inner; c; c = c->Parent())
        if (c == &outer) return true;
    return false;
}

THeadlessBackend& HeadlessDisplay() {
    auto* display = dynamic_cast<THeadlessBackend*>(&Backend());
    if (!display) throw EDriverError("The test driver needs the headless back end");
    return *display;
}

// The control's rectangle on screen: the whole window for a windowed
// control, the bounds in its parent for one without a window.
TRect ScreenRect(TControl& control) {
    if (auto* windowed = dynamic_cast<TWinControl*>(&control)) {
        TRect rect;
        GetWindowRect(windowed->Handle(), &rect);
        return rect;
    }
    const TRect bounds = control.BoundsRect();
    // A control without a parent has no client area to measure from, so its bounds are taken as
    // screen coordinates.
    const TPoint origin = control.Parent() ? control.Parent()->ClientToScreen(bounds.TopLeft()) : bounds.TopLeft();
    return TRect{origin.X, origin.Y, origin.X + bounds.Width(), origin.Y + bounds.Height()};
}

// A control without a window is painted in that of its nearest windowed ancestor, so the search
// starts at the control itself and climbs.
HWND WindowOf(TControl& control) {
    for (TControl* c = &control; c; c = c->Parent())
        if (auto* windowed = dynamic_cast<TWinControl*>(c)) return windowed->Handle();
    throw EDriverError(control.Name() + " has no window");
}

TPoint ClientCentre(const TControl& control) {
    const TRect client = control.ClientRect();
    return TPoint{client.Left + client.Width() / 2, client.Top + client.Height() / 2};
}

}  // namespace

// The back end is checked before the form is shown, so a wrong one throws without touching the
// form. The driver keeps a reference and a pointer and owns neither, so both must outlive it.
TDriver::TDriver(TCustomForm& form) : FForm(form), FDisplay(&HeadlessDisplay()) {
    if (!form.Visible()) form.Show();
    Settle();
}

void TDriver::Settle() { ProcessPendingMessages(); }

// The first name picks a form, the driver's own before the others on the screen. Each later name
// is looked up among the components owned by what was found so far, innermost first. For
// "Form1/Panel1/Button1" Panel1 is asked for Button1 and then Form1, because a form usually owns
// the controls that sit inside its panels.
TComponent& TDriver::FindComponent(const String& path) const {
    const std::vector<String> parts = SplitPath(path);
    TComponent* root = nullptr;
    if (SameText(FForm.Name(), parts[0])) root = &FForm;
    for (int i = 0; !root && i < Screen->CustomFormCount(); ++i)
        if (SameText(Screen->CustomForms(i)->Name(), parts[0])) root = Screen->CustomForms(i);
    if (!root) throw EDriverError("No form named " + parts[0] + " (in " + path + ")");
    std::vector<TComponent*> chain{root};
    for (size_t i = 1; i < parts.size(); ++i) {
        TComponent* found = nullptr;
        for (auto it = chain.rbegin(); it != chain.rend() && !found; ++it) found = (*it)->FindComponent(parts[i]);
        if (!found) throw EDriverError("No component named " + parts[i] + " (in " + path + ")");
        // Ownership says nothing about where a control sits, so the parent chain is checked as
        // well. Without this, a path naming the wrong panel would still find the button.
        // Components that are not controls have no place on the form and skip the check.
        auto* outer = dynamic_cast<TControl*>(chain.back());
        auto* inner = dynamic_cast<TControl*>(found);
        if (outer && inner && !Contains(*outer, *inner))
            throw EDriverError(parts[i] + " is not inside " + parts[i - 1] + " (in " + path + ")");
        chain.push_back(found);
    }
    return *chain.back();
}

TControl& TDriver::FindControl(const String& path) const { return Find<TControl>(path); }

TPoint TDriver::ScreenPoint(const String& path, TPoint at) const { return FindControl(path).ClientToScreen(at); }

TPoint TDriver::Centre(const String& path) const {
    const TControl& control = FindControl(path);
    return control.ClientToScreen(ClientCentre(control));
}

// The click helpers all end here. A count of 2 sends a double click, any other value a single one.
void TDriver::ClickAt(const String& path, TPoint at, TRawMouseButton button, int clicks) {
    const TPoint p = ScreenPoint(path, at);
    if (clicks == 2) FDisplay->DoubleClick(p.X, p.Y, button);
    else FDisplay->Click(p.X, p.Y, button);
    Settle();
}

void TDriver::Click(const String& path) { Click(path, ClientCentre(FindControl(path))); }
void TDriver::Click(const String& path, TPoint at) { ClickAt(path, at, rmbLeft, 1); }
void TDriver::DoubleClick(const String& path) { DoubleClick(path, ClientCentre(FindControl(path))); }
void TDriver::DoubleClick(const String& path, TPoint at) { ClickAt(path, at, rmbLeft, 2); }
void TDriver::RightClick(const String& path) { RightClick(path, ClientCentre(FindControl(path))); }
void TDriver::RightClick(const String& path, TPoint at) { ClickAt(path, at, rmbRight, 1); }

void TDriver::Drag(const String& path, TPoint from, TPoint to) {
    const TPoint start = ScreenPoint(path, from);
    // Both ends are fixed on the screen before the button goes down, so a control that moves along
    // with the drag does not shift its own target.
    const TPoint end = ScreenPoint(path, to);
    FDisplay->MouseMove(start.X, start.Y);
    Settle();
    FDisplay->MouseDown();
    Settle();
    // Each step is handled before the next: moves that wait together merge.
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        // Multiplying before dividing keeps the rounding from adding up. Over 100 pixels the steps
        // lie at 12, 25, 37, 50, 62, 75, 87 and 100, so the last one meets the end exactly.
        FDisplay->MouseMove(start.X + (end.X - start.X) * step / Steps, start.Y + (end.Y - start.Y) * step / Steps);
        Settle();
    }
    FDisplay->MouseUp();
    Settle();
}

// Takes screen points and so needs no control. Unlike Drag it sends the whole gesture before
// handling messages, so its moves may merge and a handler must not count on seeing the midpoint.
void TDriver::DragOnScreen(TPoint from, TPoint to) {
    FDisplay->MouseMove(from.X, from.Y);
    FDisplay->MouseDown();
    FDisplay->MouseMove((from.X + to.X) / 2, (from.Y + to.Y) / 2);
    FDisplay->MouseMove(to.X, to.Y);
    FDisplay->MouseUp();
    Settle();
}

void TDriver::DragTo(const String& sourcePath, const String& targetPath) {
    const TControl& source = FindControl(sourcePath);
    const TControl& target = FindControl(targetPath);
    // Drag measures both points from the source control, so the target's centre goes through
    // screen coordinates into the source's. The result may be negative or lie outside the source.
    const TPoint to = source.ScreenToClient(target.ClientToScreen(ClientCentre(target)));
    Drag(sourcePath, ClientCentre(source), to);
}

void TDriver::TypeInto(const String& path, const String& text) {
    auto* control = dynamic_cast<TWinControl*>(&FindControl(path));
    if (!control) throw EDriverError(path + " has no window to type into");
    if (!control->CanFocus()) throw EDriverError(path + " cannot take the focus");
    control->SetFocus();
    // Lets the focus change be handled before the first character is sent.
    Settle();
    FDisplay->TypeText(text);
    Settle();
}

// Names no control, so a test has to put the focus where it wants the key beforehand.
void TDriver::Press(Word virtualKey) {
    FDisplay->KeyDown(virtualKey);
    FDisplay->KeyUp(virtualKey);
    Settle();
}

// Copies the control's part out of the buffer of its top-level window, so anything painted over
// the control there is in the picture too. The picture has the control's full size even where part
// of it lies outside the buffer.
std::unique_ptr<TBitmap> TDriver::Capture(const String& path) {
    TControl& control = FindControl(path);
    const HWND window = WindowOf(control);
    const HWND top = GetAncestor(window, GA_ROOT);
    // Pending painting has to be done before the buffer is read, or the picture would show an
    // older state.
    UpdateWindow(top);
    Settle();
    const HBITMAP buffer = WindowBuffer(top);
    if (!buffer) throw EDriverError(path + " is not on screen");
    TRect topRect;
    GetWindowRect(top, &topRect);
    TRect rect = ScreenRect(control);
    // The buffer starts at the window's corner, not the screen's. With the window at (100, 80), a
    // control at (130, 120) is read from (30, 40).
    OffsetRect(rect, -topRect.Left, -topRect.Top);
    const TSurfacePixels from = GetSurfacePixels(buffer);
    TRect part;
    if (!IntersectRect(part, rect, TRect{0, 0, from.Width, from.Height}))
        throw EDriverError(path + " is not on screen");
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(rect.Width(), rect.Height());
    // Only the overlap is copied. Rows and columns are offset by the control's corner, so a
    // control cut off at the left or top keeps its visible part in the right place. Pixels take 4
    // bytes each on both sides.
    for (int y = part.Top; y < part.Bottom; ++y)
        std::memcpy(picture->ScanLine(y - rect.Top) + (part.Left - rect.Left),
                    from.Bits + y * from.Stride + part.Left * 4, size_t(part.Width()) * 4);
    return picture;
}

void TDriver::SavePng(const String& path, const String& fileName) {
    // The captured bitmap is a temporary that lives until the end of this statement, so its handle
    // stays valid while the file is written.
    SaveBitmapAsPng(Capture(path)->Handle(), fileName);
}
