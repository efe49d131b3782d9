/*
 * Enters the example pages about application, forms, packages and privileges in the class registry
 * with a single call, so that they can be looked up by class name. It creates no page.
 */
#include "platform/classes/class_registry.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/wd_c_application1.h"
#include "programs/controltour/pages/wd_c_form1.h"
#include "programs/controltour/pages/wd_examples1.h"
#include "programs/controltour/pages/wd_image_form.h"
#include "programs/controltour/pages/wd_move_form.h"
#include "programs/controltour/pages/wd_pkg_images1.h"
#include "programs/controltour/pages/wd_pkg_strings1.h"
#include "programs/controltour/pages/wd_pkg_vars1.h"
#include "programs/controltour/pages/wd_privileges1.h"

void RegisterComponentPages() {
    // A page class missing from this list is not registered by this call, even when its header is
    // included above. Add both for a new page.
    RegisterClasses({TFrCApplication1::StaticClass(), TFrCForm1::StaticClass(), TFrImageForm1::StaticClass(),
                     TFrImageForm2::StaticClass(), TFrMoveForm1::StaticClass(), TFrMoveForm2::StaticClass(),
                     TFrPkgImages1::StaticClass(), TFrPkgStrings1::StaticClass(), TFrPkgVars1::StaticClass(),
                     TFrPrivileges1::StaticClass(), TFrExamples1::StaticClass()});
}
