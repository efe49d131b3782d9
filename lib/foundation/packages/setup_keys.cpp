/*
 * Gives the shortcuts their defaults and passes a change of the editing mode on to the forms and
 * the setup.
 */
#include "lib/foundation/packages/setup_keys.h"

#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/rtl/shortcuts.h"

QZ_DEFINE_CLASS(TQzPkgSetupKeys)

TQzPkgSetupKeys::TQzPkgSetupKeys(TQzPkgSetup* setup)
    : FSetup(setup),
      FKeyRelation(TextToShortCut("F6")),
      FKeyMaint(TextToShortCut("F7")),
      FKeyCalculator(TextToShortCut("F8")),
      FKeyCalendar(TextToShortCut("F8")),
      FKeyCustom1(TextToShortCut("(None)")),
      FKeyCustom2(TextToShortCut("(None)")),
      FKeyInsert(TextToShortCut("Ctrl+Ins")),
      FKeyAppend(TextToShortCut("Ctrl+Shift+Ins")),
      FKeyPost(TextToShortCut("Ctrl+Enter")),
      FKeyEdit(TextToShortCut("F2")),
      FKeyDelete(TextToShortCut("Ctrl+Del")),
      FKeyRefresh(TextToShortCut("F5")),
      FKeyFirst(TextToShortCut("Ctrl+Home")),
      FKeyLast(TextToShortCut("Ctrl+End")),
      FKeyNext(TextToShortCut("Ctrl+PgDn")),
      FKeyPrior(TextToShortCut("Ctrl+PgUp")) {}

// The value is stored before the loading test, so one set during loading or without a setup is
// kept silently. An unchanged value neither sends a message nor marks the setup modified.
void TQzPkgSetupKeys::SetInsertMode(bool value) {
    if (value == FInsertMode) return;
    FInsertMode = value;
    if (!FSetup || IsPkgLoading(FSetup)) return;
    // The setup itself travels as the LPARAM of the message.
    NotifyAllForms(mmcSetupChanged, reinterpret_cast<LPARAM>(FSetup));
    FSetup->SetModified(true);
}
