// The application's skin configuration: its twelve groups, made in the
// order they are published and reporting to the application's link.
#include "lib/application/application.h"
#include "lib/application/common_windows.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/config_scroll_bars.h"

// Each group is created first and then given the link's callback, so a later change inside a group
// is reported to FLink. FLink must already exist when this runs. Until then the group getters
// return null, and the setters below have no object to copy into.
void TQzCApplication::CreateConfiguration() {
    // Bound to the raw address of the link, which owns nothing. All the groups report to this one
    // target, so the link has to outlive them.
    const TNotifyEvent changed(FLink.get(), &TQzLinkEvt::Changed);
    FCfgMessages = std::make_unique<TQzCfgMessages>();
    FCfgMessages->OnChange = changed;
    FCfgHelps = std::make_unique<TQzCfgHelps>();
    FCfgHelps->OnChange = changed;
    FCfgCalculator = std::make_unique<TQzCfgCalculator>();
    FCfgCalculator->OnChange = changed;
    FCfgCalendar = std::make_unique<TQzCfgCalendar>();
    FCfgCalendar->OnChange = changed;
    FCfgRichEdit = std::make_unique<TQzCfgRichEdit>();
    FCfgRichEdit->OnChange = changed;
    FCfgMemoEditor = std::make_unique<TQzCfgMemoEditor>();
    FCfgMemoEditor->OnChange = changed;
    FCfgImageEditor = std::make_unique<TQzCfgImageEditor>();
    FCfgImageEditor->OnChange = changed;
    FCfgPopupMenus = std::make_unique<TQzCfgPopupMenus>();
    FCfgPopupMenus->OnChange = changed;
    // From here on the groups take the application in their constructor; the eight before need
    // nothing to be built. OnChange is set after construction, so what a constructor sets up is
    // not reported through it.
    FCfgScrollBars = std::make_unique<TQzCfgScrollBars>(this);
    FCfgScrollBars->OnChange = changed;
    FCfgMainBtnsForm = std::make_unique<TQzCfgMainBtnsForm>(this);
    FCfgMainBtnsForm->OnChange = changed;
    FCfgCommonWnds = std::make_unique<TQzCfgCommonWndsSkin>(this);
    FCfgCommonWnds->OnChange = changed;
    FCfgHints = std::make_unique<TQzCfgHints>(this);
    FCfgHints->OnChange = changed;
}

// Before the link they report to.
void TQzCApplication::FreeConfiguration() {
    // The reverse of the creation order, so a group is gone before those made ahead of it. reset()
    // leaves each pointer null, which makes a second call harmless.
    FCfgHints.reset();
    FCfgCommonWnds.reset();
    FCfgMainBtnsForm.reset();
    FCfgScrollBars.reset();
    FCfgPopupMenus.reset();
    FCfgImageEditor.reset();
    FCfgMemoEditor.reset();
    FCfgRichEdit.reset();
    FCfgCalendar.reset();
    FCfgCalculator.reset();
    FCfgHelps.reset();
    FCfgMessages.reset();
}

// These setters copy into the existing group instead of replacing it. Pointers handed out by the
// getters therefore stay valid, and the caller keeps ownership of the object it passes.
void TQzCApplication::SetCfgMessages(TQzCfgMessages* value) { FCfgMessages->Assign(value); }
void TQzCApplication::SetCfgHelps(TQzCfgHelps* value) { FCfgHelps->Assign(value); }
void TQzCApplication::SetCfgCalculator(TQzCfgCalculator* value) { FCfgCalculator->Assign(value); }
void TQzCApplication::SetCfgCalendar(TQzCfgCalendar* value) { FCfgCalendar->Assign(value); }
void TQzCApplication::SetCfgRichEdit(TQzCfgRichEdit* value) { FCfgRichEdit->Assign(value); }
void TQzCApplication::SetCfgMemoEditor(TQzCfgMemoEditor* value) { FCfgMemoEditor->Assign(value); }
void TQzCApplication::SetCfgImageEditor(TQzCfgImageEditor* value) { FCfgImageEditor->Assign(value); }
void TQzCApplication::SetCfgPopupMenus(TQzCfgPopupMenus* value) { FCfgPopupMenus->Assign(value); }
void TQzCApplication::SetCfgScrollBars(TQzCfgScrollBars* value) { FCfgScrollBars->Assign(value); }
void TQzCApplication::SetCfgMainBtnsForm(TQzCfgMainBtnsForm* value) { FCfgMainBtnsForm->Assign(value); }
void TQzCApplication::SetCfgCommonWnds(TQzCfgCommonWndsSkin* value) { FCfgCommonWnds->Assign(value); }
void TQzCApplication::SetCfgHints(TQzCfgHints* value) { FCfgHints->Assign(value); }
