/*
 * Provides the calendar, calculator and image editor as plain functions and hands them to the
 * application services and image controls. Each function creates its form for one call, sets it
 * up, runs it and frees it on return. The calendar and calculator take the starting value by
 * reference and write to it only when Execute returns true, so a cancelled dialog leaves the
 * caller's value unchanged.
 */
#include "lib/dialogs/value_dialogs.h"

#include <memory>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/image_menu.h"
#include "lib/dialogs/calculator_dialog.h"
#include "lib/dialogs/calendar_dialog.h"
#include "lib/dialogs/image_editor_dialog.h"
#include "platform/controls/core/application.h"

namespace {

bool valueDialogsInstalled = false;

bool RunLibraryCalculator(Integer decimals, Extended& value) {
    const std::unique_ptr<TFrCalcu> calculator(new TFrCalcu(Application));
    calculator->CForm()->SetCenterOptions(ceoPriorWindow);
    calculator->SetDecimals(decimals);
    // The number of decimals is set first, so it is in place when the value arrives.
    calculator->SetValue(value);
    if (!calculator->Execute()) return false;
    value = calculator->Value();
    return true;
}

bool RunLibraryCalendar(TDateTime& date, const String& format, Byte firstDayOfWeek, Byte weekOption) {
    const std::unique_ptr<TFrCalen> calendar(new TFrCalen(Application));
    calendar->CForm()->SetCenterOptions(ceoPriorWindow);
    calendar->SetFirstDayOfWeek(firstDayOfWeek);
    calendar->SetWeekOption(weekOption);
    // The form takes and gives its date as a variant, hence the conversion in both directions.
    calendar->SetDateTime(VarFromDateTime(date));
    if (!calendar->Execute(format)) return false;
    date = VarToDateTime(calendar->GetDateTime());
    return true;
}

void RunLibraryImageEditor(const String& caption, TControl* image) {
    // With no owner, the unique_ptr alone decides how long the editor lives.
    const std::unique_ptr<TFrImageE> editor(new TFrImageE(nullptr));
    editor->Execute(caption, image);
}

}  // namespace

void InstallLibraryValueDialogs() {
    // The flag makes repeated calls harmless and tells the removal that there is something to take
    // out.
    if (valueDialogsInstalled) return;
    SetCalendarDialog(RunLibraryCalendar);
    SetCalculatorDialog(RunLibraryCalculator);
    SetImageEditorDialog(RunLibraryImageEditor);
    valueDialogsInstalled = true;
}

void RemoveLibraryValueDialogs() {
    if (!valueDialogsInstalled) return;
    valueDialogsInstalled = false;
    SetCalendarDialog(nullptr);
    SetCalculatorDialog(nullptr);
    SetImageEditorDialog(nullptr);
}
