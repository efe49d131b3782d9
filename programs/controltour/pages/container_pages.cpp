#include "programs/controltour/pages/page_registration.h"

void RegisterContainerPages() {}
