/*
 * Answers what controls ask of the active application, and falls back on the run-time library's
 * settings, a constant or a static when there is none. The locale getters go through ActiveLocale
 * on every call, so they follow a change of application. The form half works in a fixed order: a
 * Create function sets a one-shot flag, makes the form, then looks up its companion in the shared
 * companion list to set centring and freeing. A look-up reorders that list, so the walks over it
 * run on a copy. The TQzCApplication methods at the end serve user variables, the calendar and
 * calculator, and pixel scaling.
 */
#include "lib/application/application_services.h"

#include <algorithm>
#include <utility>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/locale.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Edits insert by default; the Insert key switches to overwrite.
bool insertModeWithoutApplication = true;
// A count and not a flag: with two lists open, closing one leaves 1, so the other still counts as
// open.
Integer dropDownCount = 0;

// Built on first use, so a dialog can be installed even while other units are still initialising
// their statics. It starts empty, which the Execute methods test for.
TQzCalendarDialog& CalendarDialog() {
    static TQzCalendarDialog dialog;
    return dialog;
}
TQzCalculatorDialog& CalculatorDialog() {
    static TQzCalculatorDialog dialog;
    return dialog;
}

// Carries one fact from the Create functions to whoever calls TakeNextFormModal while the form is
// being made. It must be set before NewForm runs.
bool nextFormModal = false;

// Makes a form from a run-time class reference. A null class, or one that does not descend from
// TCustomForm, raises EInvalidCast before anything is made, and that check is what makes the
// static_cast below valid.
TCustomForm* NewForm(TClass formClass, TComponent* owner) {
    if (!formClass || !formClass->InheritsFrom(TCustomForm::StaticClass()))
        throw EInvalidCast("Invalid class typecast");
    auto* form = static_cast<TCustomForm*>(CreateComponent(formClass, owner));
    // If AfterConstruction throws, the caller never receives the pointer, so the form is deleted
    // here before the exception travels on.
    TScopeFail undoOnError([&] { delete form; });
    form->AfterConstruction();
    return form;
}

// Null means there is no application, and callers then take their fallback. The pointer leads into
// the application's language package, so callers fetch it anew for each question and do not keep
// it.
TQzPkgLanguageLocale* ActiveLocale() {
    const TQzCApplication* application = GetCApplication();
    return application ? &application->PkgLanguage()->Locale() : nullptr;
}

// Without an application the library's cache is refilled from the run-time
// library on every call, so that it follows a change of the settings.
template <size_t N>
TStringList* Refill(TStringList* cache, const std::array<String, N>& names) {
    // The caller gets the cache itself, not a copy: a later refill changes the list under anyone
    // who kept the pointer. A null cache is handed on as null.
    if (!cache) return nullptr;
    cache->Clear();
    for (const String& name : names) cache->Add(name);
    return cache;
}

// Looked up by name on each use. The result may be null, and then reads give the caller's default
// and writes do nothing.
TQzPkgVars* UserVars() { return FindVarsPackage("User"); }

}  // namespace

char GetDateSeparator() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->DateSeparator() : FormatSettings().DateSeparator;
}
char GetTimeSeparator() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->TimeSeparator() : FormatSettings().TimeSeparator;
}
char GetThousandSeparator() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->ThousandSeparator() : FormatSettings().ThousandSeparator;
}
char GetDecimalSeparator() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->DecimalSeparator() : FormatSettings().DecimalSeparator;
}
String GetCurrencyString() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->CurrencyString() : FormatSettings().CurrencyString;
}
Byte GetCurrencyFormat() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    const Byte format = locale ? locale->CurrencyFormat() : FormatSettings().CurrencyFormat;
    // 0, 1 and 2 pass unchanged and anything larger becomes 3, so a stored 7 is answered as 3.
    return format > 2 ? 3 : format;
}
TStringList* GetShortDayNames() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? &locale->ShortDayNames() : Refill(ShortDayNames(), FormatSettings().ShortDayNames);
}
TStringList* GetLongDayNames() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? &locale->LongDayNames() : Refill(LongDayNames(), FormatSettings().LongDayNames);
}
TStringList* GetShortMonthNames() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? &locale->ShortMonthNames() : Refill(ShortMonthNames(), FormatSettings().ShortMonthNames);
}
TStringList* GetLongMonthNames() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? &locale->LongMonthNames() : Refill(LongMonthNames(), FormatSettings().LongMonthNames);
}
Byte GetDateOrder() {
    if (const TQzPkgLanguageLocale* locale = ActiveLocale()) return locale->DateOrder();
    const String& format = FormatSettings().ShortDateFormat;
    return !format.empty() && format.front() == 'd' ? 0 : 1;
}
Integer GetMaxTwoDigitYear() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    // Without an application the limit is a constant; it is not read from FormatSettings as the
    // separators are.
    return locale ? locale->MaxTwoDigitYear() : 2049;
}
String GetTimeAMString() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->TimeAMString() : FormatSettings().TimeAMString;
}
String GetTimePMString() {
    const TQzPkgLanguageLocale* locale = ActiveLocale();
    return locale ? locale->TimePMString() : FormatSettings().TimePMString;
}

bool GetInsertMode() {
    const TQzCApplication* application = GetCApplication();
    return application ? application->PkgSetup()->Keys().InsertMode() : insertModeWithoutApplication;
}

void SetInsertMode(bool value) {
    if (TQzCApplication* application = GetCApplication()) application->PkgSetup()->Keys().SetInsertMode(value);
    else insertModeWithoutApplication = value;
}

// Each BeginDropDown needs exactly one EndDropDown. The count has no floor, so an extra End would
// hide the next open list.
void BeginDropDown() { ++dropDownCount; }
void EndDropDown() { --dropDownCount; }
Integer DropDownCount() { return dropDownCount; }

void SetFocusedControl(TQzCApplication* application, TWinControl* control) {
    // Setting the control that already has the focus is no change and fires nothing.
    if (!application || control == application->FocusedControl()) return;
    // Stored before the event, so a handler that asks for the focused control sees the new one,
    // and setting the same control again from the handler stops at the test above.
    application->SetFocusedControl(control);
    if (application->OnFocusChanged) application->OnFocusChanged(application, control);
}

void SetCalendarDialog(TQzCalendarDialog dialog) { CalendarDialog() = std::move(dialog); }
void SetCalculatorDialog(TQzCalculatorDialog dialog) { CalculatorDialog() = std::move(dialog); }

// A linear search by form pointer. Moving the match to the front makes repeated questions about
// the same form short.
TQzCForm* FindCForm(const TCustomForm* form) {
    std::vector<TQzCForm*>* list = CompanionList();
    if (!form || !list) return nullptr;
    const auto it = std::find_if(list->begin(), list->end(), [&](const TQzCForm* c) { return c->Form() == form; });
    if (it == list->end()) return nullptr;
    TQzCForm* const companion = *it;
    // Puts the match first and shifts those before it back by one: finding C in A, B, C, D leaves
    // C, A, B, D. The companion is read out beforehand because the iterator's position may hold
    // another one afterwards.
    std::rotate(list->begin(), it, it + 1);
    return companion;
}

TQzCForm* GetCForm(const TCustomForm* form) { return FindCForm(form); }

// A control outside any form leads to a null parent form, which FindCForm answers with null.
TQzCForm* GetControlCForm(const TControl* control) { return control ? FindCForm(FindParentForm(control)) : nullptr; }

// Locks are counted, so checks stay off until the count is back at 0. Even this question moves the
// companion to the front of the list.
bool ChecksLocked(const TCustomForm* form) {
    const TQzCForm* companion = FindCForm(form);
    return companion && companion->CheckLockCount() > 0;
}

void FormDestroyed(TCustomForm* form) {
    const std::vector<TQzCForm*>* list = CompanionList();
    if (!list) return;
    // Walks a copy, because a handler that calls FindCForm reorders the list, and one that adds or
    // removes a companion would invalidate the iterators.
    for (TQzCForm* companion : std::vector<TQzCForm*>(*list))
        if (companion->OnFormDestroy) companion->OnFormDestroy(form);
}

void ForEachCompanionForm(const std::function<void(TCustomForm* form)>& visit) {
    const std::vector<TQzCForm*>* list = CompanionList();
    if (!list) return;
    // A copy for the same reason as in FormDestroyed. Companions that have no form at the moment
    // are skipped.
    for (const TQzCForm* companion : std::vector<TQzCForm*>(*list))
        if (TCustomForm* form = companion->Form()) visit(form);
}

void CreateModelessForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center) {
    if (!formVar) {
        // Clears a True that an earlier modal creation may have left unread, so this form is not
        // taken for a modal one.
        nextFormModal = false;
        formVar = NewForm(formClass, owner);
    }
    // Done for a reused form too, so a new centring also reaches a form that already exists.
    // ceoNone leaves the companion's setting alone.
    TQzCForm* companion = FindCForm(formVar);
    if (companion && center != ceoNone) companion->SetCenterOptions(center);
}

void CreateModalForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center) {
    bool created = false;
    if (!formVar) {
        // Has to come before NewForm, since the flag is meant to be read while the form is being
        // made.
        nextFormModal = true;
        formVar = NewForm(formClass, owner);
        created = true;
    }
    TQzCForm* companion = FindCForm(formVar);
    if (!companion) return;
    if (center != ceoNone) companion->SetCenterOptions(center);
    // A companion already set to free its form keeps that. Otherwise the flag follows `created`:
    // True for a form made here, False for one the caller handed in.
    if (!companion->FormDestroy()) companion->SetFormDestroy(created);
}

void ShowModelessForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center) {
    CreateModelessForm(owner, formVar, formClass, center);
    // Brought forward as an icon, the form would still be out of the user's reach.
    if (formVar->WindowState() == wsMinimized) formVar->SetWindowState(wsNormal);
    formVar->Show();
}

TModalResult ShowModalForm(TComponent* owner, TCustomForm*& formVar, TClass formClass, TQzCenterOptions center) {
    CreateModalForm(owner, formVar, formClass, center);
    return formVar->ShowModal();
}

// Reads and clears in one step, so a second call answers False until CreateModalForm sets the flag
// again.
bool TakeNextFormModal() { return std::exchange(nextFormModal, false); }

// ---- the application's own services ----

Integer TQzCApplication::ReadUserInteger(const String& path, Integer defaultValue) const {
    const TQzPkgVars* vars = UserVars();
    return vars ? vars->ReadInteger(path, defaultValue) : defaultValue;
}

String TQzCApplication::ReadUserString(const String& path, const String& defaultValue) const {
    const TQzPkgVars* vars = UserVars();
    return vars ? vars->ReadString(path, defaultValue) : defaultValue;
}

void TQzCApplication::WriteUserInteger(const String& path, Integer value) {
    if (TQzPkgVars* vars = UserVars()) vars->WriteInteger(path, value);
}

void TQzCApplication::WriteUserString(const String& path, const String& value) {
    if (TQzPkgVars* vars = UserVars()) vars->WriteString(path, value);
}

void TQzCApplication::DeleteUserVar(const String& path) {
    if (TQzPkgVars* vars = UserVars()) vars->DeletePath(path);
}

// An OnCalendar handler takes the place of the installed dialog. The result starts as True, so a
// handler that leaves it alone counts as accepted, and the handler works on the caller's date
// directly.
bool TQzCApplication::ExecuteCalendar(TDateTime& aDate, const String& format) {
    if (OnCalendar) {
        bool result = true;
        OnCalendar(this, result, aDate);
        return result;
    }
    const TQzCalendarDialog& dialog = CalendarDialog();
    if (!dialog) return false;
    const TQzPkgLanguageLocale& locale = FPkgLanguage->Locale();
    // The dialog edits a copy, so a cancelled dialog leaves the caller's date as it was, whatever
    // was picked meanwhile.
    TDateTime date = aDate;
    if (!dialog(date, format, locale.FirstDayOfWeek(), locale.WeekOption())) return false;
    aDate = date;
    return true;
}

// Same order as ExecuteCalendar: the event first, then the installed dialog, and False when there
// is neither.
bool TQzCApplication::ExecuteCalculator(Integer aDecimals, Extended& aValue) {
    if (OnCalculator) {
        bool result = true;
        OnCalculator(this, result, aDecimals, aValue);
        return result;
    }
    const TQzCalculatorDialog& dialog = CalculatorDialog();
    if (!dialog) return false;
    // A copy again: the caller's value changes only when the dialog answers True.
    Extended value = aValue;
    if (!dialog(aDecimals, value)) return false;
    aValue = value;
    return true;
}

// Scales from design resolution to screen resolution: 10 with a design of 96 and a screen of 144
// gives 10 * 144 / 96 = 15. Without a Screen both factors are equal and the size stays the same.
Integer TQzCApplication::ScaleSize(Integer value) const {
    return FScaled ? MulDiv(value, Screen ? Screen->PixelsPerInch() : FDesignPixelsPerInch, FDesignPixelsPerInch)
                   : value;
}

// Like ScaleSize, but for a size measured at a resolution the caller names instead of the design
// resolution.
Integer TQzCApplication::ScaleSizeFrom(Integer value, Integer fromPixelsPerInch) const {
    return FScaled ? MulDiv(value, Screen ? Screen->PixelsPerInch() : fromPixelsPerInch, fromPixelsPerInch) : value;
}
