/*
 * Opens the three tables that the module's lookup fields read from.
 */
#include "platform/data/table.h"
#include "programs/gridtour/data/grid_examples_module.h"

void TFrExDbGridDM::OpenLookups() {
    for (TTable* names : {FTaCustomers1, FTaProducts, FTaInvoicing}) names->Open();
}
