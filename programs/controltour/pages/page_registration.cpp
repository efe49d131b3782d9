#include "programs/controltour/pages/page_registration.h"

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "programs/controltour/pages/wd_compo_db1.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"

namespace {

// The data-controls page opens the Biolife record form of the scroll-box
// pages, which keeps where it stood for the next time. Standing on its own,
// not in a page, it shows its caption in a frame of its own around the size
// it was laid out for.
void OpenBiolifeRecordForm(TCustomForm& page) {
    TCustomForm* form = nullptr;
    CreateModalForm(&page, form, TFrScrollBoxSimple1da::StaticClass(), ceoPriorWindow);
    TQzCForm* companion = static_cast<TFrScrollBoxSimple1da*>(form)->CForm();
    companion->SetRegisterOptions(reoAll);
    const Integer clientWidth = form->ClientWidth(), clientHeight = form->ClientHeight();
    companion->SetStyle(fmsDialog);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    form->ShowModal();
}

}  // namespace

void RegisterExamplePages() {
    RegisterComponentPages();
    RegisterContainerPages();
    RegisterEditPages();
    SetBiolifeFormOpener(OpenBiolifeRecordForm);
}
