/*
 * Completes the class information that QZ_OBJECT declares for the skinned form.
 */
#include "skinned_form_fixture.h"

QZ_DEFINE_CLASS(TSkinnedForm)
