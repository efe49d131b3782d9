// The one place that names every layer's hooks: start-up calls it, so a
// program that links start-up links them all, whichever of the library's
// files it names itself.
#include "lib/application/application.h"
#include "lib/application/application_installation.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/controls_installation.h"
#include "lib/data_aware/db_button_actions.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/dialogs/dialogs_installation.h"
#include "lib/entry/edit.h"
#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_clipboard.h"
#include "lib/foundation/packages/package_texts.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/hint_window.h"
#include "lib/panels/scroll_box_partners.h"

void InstallLayerHooks() {
    InstallSetRefNotices();
    SetLibraryFontSource(LibraryFont);
    AddStartupStep({CreateDefaultSets, FreeDefaultSets});
    AddStartupStep({RegisterGraphicFormats, {}});
    AddStartupStep({RegisterSingleImageFormats, {}});
    InstallPackageTextLookups();
    InstallApplicationHooks();
    InstallScrollboxPartners();
    // The application shows this class while its display asks for skinned hints.
    SetSkinnedHintClassSource([] { return TQzHintWindow::StaticClass(); });
    InstallControlsHooks();
    InstallEditElements();
    InstallDialogsHooks();
    InstallRichTextEditor();
    InstallDataSourceListPartners();
    InstallLookupColumnEditor();
}
