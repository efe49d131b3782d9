#pragma once
// The two timer pages: three timers each, the first showing the time, the
// other two counting their ticks; a check box per timer stops and starts it.
// One page runs on the main thread's timers, the other on thread timers
// whose handlers still run on the main thread.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzCustomTimer;
class TQzLabel;

class TCtTimerPage : public TCtEditPage {
    QZ_OBJECT(TCtTimerPage, TCtEditPage)
public:
    using TTimerMaker = TQzCustomTimer* (*)(TComponent* owner);
    TCtTimerPage(TComponent* owner, const String& caption, const String& timerName, TTimerMaker makeTimer,
                 Integer noteId);

    TQzCustomTimer* Timers[3];
    TQzLabel* Label1;
    TQzLabel* Label2;
    TQzLabel* Label3;
    TQzCheckBox* CBTimer[3];

protected:
    void DoCreate() override;

private:
    void ShowTime();
    static void CountTick(TQzLabel& label);
};

class TFrTimer1 : public TCtTimerPage {
    QZ_OBJECT(TFrTimer1, TCtTimerPage)
public:
    explicit TFrTimer1(TComponent* owner);
};

class TFrThreadTimer1 : public TCtTimerPage {
    QZ_OBJECT(TFrThreadTimer1, TCtTimerPage)
public:
    explicit TFrThreadTimer1(TComponent* owner);
};
