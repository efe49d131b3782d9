/*
 * Fills the call table through which the example pages open the shell's windows, so the pages need
 * not include those windows' headers. It has to run before a page uses one of these calls.
 */
#include "programs/controltour/forms/page_shell_calls.h"

#include "lib/application/application_services.h"
#include "programs/controltour/forms/demo_util.h"
#include "programs/controltour/forms/wd_about.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "programs/controltour/pages/shell_calls.h"

namespace {

// Each picker and the about box is made into a nil reference and freed when it closes.
void ShowShellDialog(TComponent* owner, TClass formClass) {
    TCustomForm* form = nullptr;
    ShowModalForm(owner, form, formClass, ceoPriorWindow);
}

}  // namespace

void InstallPageShellCalls() {
    // Held by reference, so the assignments reach the shared table and not a copy.
    TCtShellCalls& calls = CtShellCalls();
    calls.ShowImagesView = [](TComponent* owner, const String& caption, Integer picture, Integer textId) {
        // An owner that is not a TForm becomes null here.
        ShowImagesView(dynamic_cast<TForm*>(owner), caption, picture, textId);
    };
    calls.ShowAbout = [](TComponent* owner) { ShowShellDialog(owner, TFrAbout::StaticClass()); };
    calls.ShowConfiguration = [](TComponent* owner) { ShowShellDialog(owner, TFrSelConf::StaticClass()); };
    calls.ShowLanguage = [](TComponent* owner) { ShowShellDialog(owner, TFrSelLang::StaticClass()); };
}
