#pragma once
// Hints: the small window that shows a control's hint near the mouse
// pointer, and what a control is asked (CM_HINTSHOW, lParam a THintInfo*)
// before its hint shows. TApplication decides when (see its Hint* settings).
#include "platform/controls/core/custom_control.h"

class THintWindow : public TCustomControl {
    QZ_OBJECT(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* owner);

    // Shows the window at `rect` (screen coordinates, moved inside the
    // monitor's work area) with `hint` as its text, without taking the activation.
    virtual void ActivateHint(TRect rect, const String& hint);
    virtual void ActivateHintData(TRect rect, const String& hint, void* data);
    // The size the window needs for `hint` wrapped at `maxWidth`, at (0, 0).
    virtual TRect CalcHintRect(int maxWidth, const String& hint, void* data);
    // Hides the window and lets its window go.
    void ReleaseHandle();

    // The pointer passes through the hint to what lies below it.
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
};

// What CM_HINTSHOW carries, and OnShowHint may change, about the hint about
// to show. Positions are the hint control's client coordinates except HintPos.
struct THintInfo {
    TControl* HintControl = nullptr;
    TClass HintWindowClass = nullptr;
    TPoint HintPos;  // the hint window's top-left corner, screen coordinates
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;  // moving out of it hides the hint
    TPoint CursorPos;
    int ReshowTimeout = 0;  // > 0: the hint is asked for again after so many ms
    int HideTimeout = 0;    // > 0: the hint hides after so many ms
    String HintStr;
    void* HintData = nullptr;
};

using TShowHintEvent = TEvent<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// The parts of a hint "short|long": the short one shows in the hint window,
// the long one goes to Application->Hint (a hint without "|" is both).
String GetShortHint(const String& hint);
String GetLongHint(const String& hint);
