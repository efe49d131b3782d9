#pragma once
// TTimer: OnTimer every Interval milliseconds while Enabled, on the GUI
// thread, through a window-system timer of a hidden window.
#include "platform/classes/component.h"
#include "platform/rtl/events.h"
#include "platform/windows/window_types.h"

class TTimer : public TComponent {
    QZ_OBJECT(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // 0 stops the timer, as Enabled False does.
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal value);

    TNotifyEvent OnTimer;

protected:
    virtual void Timer();
    void Loaded() override;

private:
    void UpdateTimer();
    void WndProc(TMessage& message);

    bool FEnabled = true;
    Cardinal FInterval = 1000;
    HWND FWindowHandle = nullptr;
};
