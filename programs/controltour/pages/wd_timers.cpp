/*
 * Builds three timers through a maker function that the derived page passes in, so one page serves
 * both timer classes. The constructor creates the timers, check boxes and labels; DoCreate
 * connects the handlers and then starts the timers. The first timer refreshes the clock in Label1,
 * while the other two keep their counts in the values of Label2 and Label3.
 */
#include "programs/controltour/pages/wd_timers.h"

#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/runtime/thread_timer.h"
#include "lib/foundation/runtime/timers.h"
#include "platform/rtl/datetime.h"

QZ_DEFINE_CLASS_EX(TCtTimerPage, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrTimer1)
QZ_DEFINE_CLASS(TFrThreadTimer1)

namespace {

// The second timer ticks at twice the default interval; the labels beside
// the timers say so through their "User" labels.
constexpr Integer TimerIntervalLabels[3] = {459, 460, 459};

// Each instance is a plain function that fits TTimerMaker. The base constructor needs the timers
// before the derived part exists, when a virtual call would not yet reach a derived override.
template <class T>
TQzCustomTimer* MakePageTimer(TComponent* owner) {
    return new T(owner);
}

}  // namespace

TCtTimerPage::TCtTimerPage(TComponent* owner, const String& caption, const String& timerName, TTimerMaker makeTimer,
                           Integer noteId)
    : TCtEditPage(owner, caption) {
    for (Integer i = 0; i < 3; ++i) {
        const String number = std::to_string(i + 1);
        Timers[i] = makeTimer(this);
        Timers[i]->SetName(timerName + number);
        // The check box says which timer it runs, in words rather than by the timer's name.
        CBTimer[i] = AddCheck("CBTimer" + number, timerName + " " + number, -1, {10, 40 + 50 * i, 30, 60 + 50 * i});
        AddUserLabel("LabInterval" + number, TimerIntervalLabels[i], {200, 40 + 50 * i, 400, 60 + 50 * i});
    }
    Timers[1]->SetInterval(2000);
    Label1 = Add<TQzLabel>("Label1", {420, 40, 620, 60});
    Label1->SetDataType(dtyDateTime);
    Label1->Mask()->SetText("%hns");
    Label2 = Add<TQzLabel>("Label2", {420, 90, 620, 110});
    Label3 = Add<TQzLabel>("Label3", {420, 140, 620, 160});
    for (TQzLabel* counter : {Label2, Label3}) {
        counter->SetDataType(dtyInteger);
        counter->Mask()->SetText("%");
        // CountTick adds to the value already in the label, so the counters need a number to start
        // from.
        counter->SetValue(Variant(Integer(0)));
    }
    AddUserLabel("LabNote", noteId, {10, 220, 620, 300});
}

void TCtTimerPage::DoCreate() {
    // Shows the time at once; otherwise Label1 would have no time until the first tick.
    ShowTime();
    Timers[0]->OnTimer = [this](TObject*) { ShowTime(); };
    Timers[1]->OnTimer = [this](TObject*) { CountTick(*Label2); };
    Timers[2]->OnTimer = [this](TObject*) { CountTick(*Label3); };
    for (Integer i = 0; i < 3; ++i) {
        CBTimer[i]->SetChecked(true);
        // Comes after the OnTimer handlers are set, so the first tick already finds its handler.
        Timers[i]->SetEnabled(true);
        CBTimer[i]->OnValidate = [this, i](TObject*) { Timers[i]->SetEnabled(CBTimer[i]->Checked()); };
    }
    TCtEditPage::DoCreate();
}

void TCtTimerPage::ShowTime() {
    Label1->SetValue(VarFromDateTime(Now()));
    Label1->Update();
}

// The label itself is the counter: a value of 4 is read, becomes 5 and is written back. Stopping
// the timer does not reset it, so counting goes on from there.
void TCtTimerPage::CountTick(TQzLabel& label) {
    label.SetValue(Variant(label.Value().AsInteger() + 1));
    label.Update();
}

TFrTimer1::TFrTimer1(TComponent* owner) : TCtTimerPage(owner, "TQzTimer", "Timer", MakePageTimer<TQzTimer>, 461) {}

TFrThreadTimer1::TFrThreadTimer1(TComponent* owner)
    : TCtTimerPage(owner, "TQzThreadTimer", "ThreadTimer", MakePageTimer<TQzThreadTimer>, 462) {}
