#pragma once
// The yearly statistics: per month, the invoiced totals (InvoicingI), the
// same per customer (CustomersI) and the line amounts per product
// (ProductsI). An invoice contributes its Total, a line its ExtPrice, both
// in the month of the invoice's date; the invoicing module keeps them by
// contributions and the regeneration rebuilds them by the same definition,
// so the two always agree.
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

class TStorageDatabase;

enum TGtStatisticsTable { gstInvoicing, gstCustomers, gstProducts };

// Adds `amount` (Null counts 0; a negative one takes away) to the month of
// `date` in the row of the date's year (and of `key`, the customer or
// product, where the table has one), appending the row when missing; a row
// whose twelve months are then all 0 is deleted. A Null date contributes
// nothing. Month values keep six decimals, so that taking away what was
// added leaves an exact 0.
void AddToStatistics(TStorageDatabase& database, TGtStatisticsTable table, const Variant& date, const Variant& key,
                     const Variant& amount);

// Empties the three tables and adds every invoice's Total and every line's
// ExtPrice again, all in one transaction: a failure leaves them as they
// were.
void RegenerateStatistics(TStorageDatabase& database);

// The truncated percentage `amount` is of `total`; 0 when the total is 0.
Integer ShareOfTotal(double amount, double total);
