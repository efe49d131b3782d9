#include "programs/gridtour/forms/module_forms_registration.h"

#include "platform/classes/class_registry.h"
#include "programs/gridtour/forms/cities_record.h"
#include "programs/gridtour/forms/cities_table.h"
#include "programs/gridtour/forms/countries_record.h"
#include "programs/gridtour/forms/countries_table.h"
#include "programs/gridtour/forms/customer_record.h"
#include "programs/gridtour/forms/customer_table.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/ex_tree1.h"
#include "programs/gridtour/forms/invoicing_record.h"
#include "programs/gridtour/forms/invoicing_table.h"
#include "programs/gridtour/forms/payments_table.h"
#include "programs/gridtour/forms/products_record.h"
#include "programs/gridtour/forms/products_table.h"
#include "programs/gridtour/forms/search_form.h"

void RegisterModuleForms() {
    RegisterClasses({TFrSearch1::StaticClass(), TFrCustomer1T::StaticClass(), TFrCities1T::StaticClass(),
                     TFrCountries1T::StaticClass(), TFrPayments1T::StaticClass(), TFrProducts1T::StaticClass(),
                     TFrInvoicing1T::StaticClass(), TFrCities1::StaticClass(), TFrCountries1::StaticClass(),
                     TFrProducts1::StaticClass(), TFrCustomer1::StaticClass(), TFrCustomer2::StaticClass(),
                     TFrInvoicing1::StaticClass(), TFrExGrid1::StaticClass(), TFrExTree1::StaticClass()});
}
