/*
 * Registers two callbacks, one that installs the library's message and value dialogs and one that
 * removes both; registering by itself names no dialog to show.
 */
#include "lib/dialogs/dialogs_installation.h"

#include "lib/application/application_sources.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/dialogs/value_dialogs.h"

void InstallDialogsHooks() {
    SetLibraryDialogs({[] {
                           InstallLibraryMessageDialogs();
                           InstallLibraryValueDialogs();
                       },
                       [] {
                           RemoveLibraryMessageDialogs();
                           RemoveLibraryValueDialogs();
                       }});
}
