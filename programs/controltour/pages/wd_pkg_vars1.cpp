/*
 * Shows four texts in one block, with no handlers of its own.
 */
#include "programs/controltour/pages/wd_pkg_vars1.h"

QZ_DEFINE_CLASS(TFrPkgVars1)

TFrPkgVars1::TFrPkgVars1(TComponent* owner) : TCtComponentPage(owner, "FrPkgVars1", "TQzPkgVars") {
    AddTexts({33, 41, 42, 43}, {20, 10, 600, 110});
}
