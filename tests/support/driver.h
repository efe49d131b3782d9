#pragma once
// Drives headless GUI tests the way a person uses the program: a control is
// named by its path ("Form1/Panel1/Button1"), and clicks, drags and typing go
// to the place where that control is on screen, as real input through the
// headless back end. Coordinates come from the control, never from the test.
//
// A path starts with the name of a form (the driver's own form, else any form
// of Screen); each further name is looked up with FindComponent in the
// components named so far, from the last back to the form, and must be a
// control inside the one before it. A missing name raises EDriverError
// saying which part of the path was not found.
#include <memory>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"
#include "platform/windows/backend.h"

class TBitmap;
class TComponent;
class TControl;
class TCustomForm;
class THeadlessBackend;

class EDriverError : public Exception {
public:
    using Exception::Exception;
};

class TDriver {
public:
    // Uses the headless back end installed now (UseHeadlessBackend); shows
    // the form when it is not visible yet.
    explicit TDriver(TCustomForm& form);

    TComponent& FindComponent(const String& path) const;
    TControl& FindControl(const String& path) const;
    // Raises EDriverError when the component is not a T.
    template <class T>
    T& Find(const String& path) const {
        T* found = dynamic_cast<T*>(&FindComponent(path));
        if (!found) throw EDriverError(path + " is not of the class asked for");
        return *found;
    }

    // `at` is a point of the control's client area; without it, the centre.
    void Click(const String& path);
    void Click(const String& path, TPoint at);
    void DoubleClick(const String& path);
    void DoubleClick(const String& path, TPoint at);
    void RightClick(const String& path);
    void RightClick(const String& path, TPoint at);
    // Presses the left button at `from`, moves to `to` in steps (so that a
    // drag threshold is passed on the way) and releases it there. Both points
    // are client points of the control the path names.
    void Drag(const String& path, TPoint from, TPoint to);
    // From the centre of one control to the centre of another.
    void DragTo(const String& sourcePath, const String& targetPath);
    // Presses the left button at the screen point `from`, moves to `to` and
    // releases it there, all given before any of it is handled: a press that
    // starts a window's move or size loop is followed inside that loop.
    void DragOnScreen(TPoint from, TPoint to);
    // Gives the control the focus, as tabbing to it would, and types `text`
    // as keys (characters without a key come as text input).
    void TypeInto(const String& path, const String& text);
    // A key pressed and released on whatever has the focus.
    void Press(Word virtualKey);

    // Screen position of a client point of the control.
    TPoint ScreenPoint(const String& path, TPoint at) const;
    TPoint Centre(const String& path) const;

    // What the control's window drew at the control's place (the whole
    // window, frame included, for a form), after pending painting.
    std::unique_ptr<TBitmap> Capture(const String& path);
    void SavePng(const String& path, const String& fileName);

    // Pending messages, painting among them, are handled.
    static void Settle();

    THeadlessBackend& Display() const { return *FDisplay; }

private:
    void ClickAt(const String& path, TPoint at, TRawMouseButton button, int clicks);

    TCustomForm& FForm;
    THeadlessBackend* FDisplay;
};
