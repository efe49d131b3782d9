#include "programs/controltour/pages/page_registration.h"

void RegisterExamplePages() {
    RegisterComponentPages();
    RegisterContainerPages();
    RegisterEditPages();
}
