#pragma once
// What controls ask of the application without knowing who answers: the
// locale of the active language package (or the run-time library's settings
// without an application), the insert mode, the count of open drop-downs,
// the focused control, form companions and the built-in dialogs.
#include <functional>

#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TComponent;
class TCustomForm;
class TControl;
class TQzCApplication;
class TQzCForm;
class TStringList;
class TWinControl;

char GetDateSeparator();
char GetTimeSeparator();
char GetThousandSeparator();
char GetDecimalSeparator();
String GetCurrencyString();
// 0..3.
Byte GetCurrencyFormat();
// Sunday (January) first, indexed from 0.
TStringList* GetShortDayNames();
TStringList* GetLongDayNames();
TStringList* GetShortMonthNames();
TStringList* GetLongMonthNames();
// 0 day-month-year, 1 month-day-year, 2 year-month-day.
Byte GetDateOrder();
Integer GetMaxTwoDigitYear();
String GetTimeAMString();
String GetTimePMString();

// The active application's setup package keeps it; without one a
// process-wide flag, False at first.
bool GetInsertMode();
void SetInsertMode(bool value);

// Open drop-down lists; while one is open, companions do not forward keys
// to embedded forms.
void BeginDropDown();
void EndDropDown();
Integer DropDownCount();

// Fires OnFocusChanged when the focused control changes.
void SetFocusedControl(TQzCApplication* application, TWinControl* control);

// The built-in calendar and calculator, installed by the dialogs when they
// come; the program may put its own. Without one the services answer False.
using TQzCalendarDialog =
    std::function<bool(TDateTime& date, const String& format, Byte firstDayOfWeek, Byte weekOption)>;
using TQzCalculatorDialog = std::function<bool(Integer decimals, Extended& value)>;
void SetCalendarDialog(TQzCalendarDialog dialog);
void SetCalculatorDialog(TQzCalculatorDialog dialog);

// The companion of `form`, moved to the front of the companion list; nil for
// nil or a form without one.
TQzCForm* FindCForm(const TCustomForm* form);
TQzCForm* GetCForm(const TCustomForm* form);
// The companion of the nearest parent form of `control`.
TQzCForm* GetControlCForm(const TControl* control);
// Whether `form` has a companion whose checks are locked: edits and memos
// skip their value checks then.
bool ChecksLocked(const TCustomForm* form);
// Tells every companion that `form` is being destroyed.
void FormDestroyed(TCustomForm* form);
// Calls `visit` with the form of every companion.
void ForEachCompanionForm(const std::function<void(TCustomForm* form)>& visit);

// Forms made of `formClass` with `owner` when `formVar` holds none, their
// companion centring them by `center` (unless ceoNone). A modal form made
// here is freed when it closes; one the caller made stays its.
void CreateModelessForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center);
void CreateModalForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center);
void ShowModelessForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center);
TModalResult ShowModalForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center);
// Read once by the companion of the form made next, when its load finishes:
// whether CreateModalForm made it. Reading clears it.
bool TakeNextFormModal();
