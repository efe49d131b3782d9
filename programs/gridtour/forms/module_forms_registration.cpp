#include "programs/gridtour/forms/module_forms_registration.h"

#include "platform/classes/class_registry.h"
#include "platform/controls/core/form.h"
#include "programs/gridtour/forms/cities_record.h"
#include "programs/gridtour/forms/cities_table.h"
#include "programs/gridtour/forms/countries_record.h"
#include "programs/gridtour/forms/countries_table.h"
#include "programs/gridtour/forms/customer_record.h"
#include "programs/gridtour/forms/customer_table.h"
#include "programs/gridtour/forms/dock_form.h"
#include "programs/gridtour/forms/ex_db_grid1.h"
#include "programs/gridtour/forms/ex_db_grid5.h"
#include "programs/gridtour/forms/ex_db_grid6.h"
#include "programs/gridtour/forms/ex_db_grid_stats.h"
#include "programs/gridtour/forms/ex_db_lookup.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/ex_grid2.h"
#include "programs/gridtour/forms/ex_grid3.h"
#include "programs/gridtour/forms/ex_grid4.h"
#include "programs/gridtour/forms/ex_tree1.h"
#include "programs/gridtour/forms/ex_tree2.h"
#include "programs/gridtour/forms/fill_memo.h"
#include "programs/gridtour/forms/groups_form.h"
#include "programs/gridtour/forms/groups_table.h"
#include "programs/gridtour/forms/invoicing_record.h"
#include "programs/gridtour/forms/invoicing_table.h"
#include "programs/gridtour/forms/password_form.h"
#include "programs/gridtour/forms/payments_record.h"
#include "programs/gridtour/forms/payments_table.h"
#include "programs/gridtour/forms/products_record.h"
#include "programs/gridtour/forms/products_table.h"
#include "programs/gridtour/forms/search_form.h"
#include "programs/gridtour/forms/tree_privileges1.h"
#include "programs/gridtour/forms/users_form.h"
#include "programs/gridtour/forms/users_login.h"
#include "programs/gridtour/forms/users_table.h"

namespace {

// Each form's text names the companion its constructor made, so that the
// form's load sets the companion up as it does for a companion read from a
// form file: it then takes the form's closing over, which is what takes a
// closed form out of its windows list.
void RegisterModuleFormText(TClass formClass) {
    const String className = formClass->Name;
    RegisterFormText(
        formClass, "object " + className.substr(1) + ": " + className + "\n  inherited CForm: TQzCForm\n  end\nend\n");
}

}  // namespace

void RegisterModuleForms() {
    for (TClass formClass : {TFrSearch1::StaticClass(), TFrCustomer1T::StaticClass(), TFrCities1T::StaticClass(),
                             TFrCountries1T::StaticClass(), TFrPayments1T::StaticClass(), TFrProducts1T::StaticClass(),
                             TFrInvoicing1T::StaticClass(), TFrCities1::StaticClass(), TFrCountries1::StaticClass(),
                             TFrProducts1::StaticClass(), TFrCustomer1::StaticClass(), TFrCustomer2::StaticClass(),
                             TFrInvoicing1::StaticClass(), TFrExGrid1::StaticClass(), TFrExTree1::StaticClass(),
                             TFrPayments1::StaticClass(),
                             // The data-grid and lookup examples.
                             TFrExDbGrid2::StaticClass(), TFrExDbGrid3::StaticClass(), TFrExDbGrid4::StaticClass(),
                             TFrExDbGrid1::StaticClass(), TFrExDbGrid5::StaticClass(), TFrExDbGrid6::StaticClass(),
                             TFrExDbLookup1::StaticClass(), TFrExDbLookup2::StaticClass(),
                             // The grid and tree examples.
                             TFrExGrid2::StaticClass(), TFrExGrid3::StaticClass(), TFrExGrid4::StaticClass(),
                             TFrExTree2::StaticClass(), TFrFillMemo::StaticClass()}) {
        RegisterClass(formClass);
        RegisterModuleFormText(formClass);
    }
    // The login, the keeping of people and groups, the dock form and the
    // privileges tree example.
    for (TClass formClass : {TFrUsers1T::StaticClass(), TFrPassword1::StaticClass(), TFrUsers2::StaticClass(),
                             TFrUsers2T::StaticClass(), TFrGroups1::StaticClass(), TFrGroups1T::StaticClass(),
                             TFrDockForm::StaticClass(), TFrTreePrivileges1::StaticClass()}) {
        RegisterClass(formClass);
        RegisterModuleFormText(formClass);
    }
}
