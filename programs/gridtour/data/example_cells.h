#pragma once
// What the grid and tree examples take from a record into their cells.
#include "platform/rtl/types.h"

class TDataSet;
class TQzCustomGridNode;

// The field's number, a null counting 0, as an amount that is summed.
double FieldAmount(TDataSet* dataSet, const String& name);
// The blob of field `name` of the current record into cell `id` of `node`;
// a null blob leaves the cell empty.
void LoadBlobCell(TDataSet* dataSet, const String& name, TQzCustomGridNode* node, Integer id);
