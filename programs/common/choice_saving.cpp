/*
 * Passes an Exception raised by SaveFile to the application's handler, with the package as sender.
 */
#include "programs/common/choice_saving.h"

#include "lib/foundation/packages/package_base.h"
#include "platform/controls/core/application.h"

void SaveChoice(TQzPkgInfo& package) {
    try {
        package.SaveFile();
    } catch (Exception&) {
        Application->HandleException(&package);
    }
}
