/*
 * Appends the table's eight fields to the field list, then its primary index, which refers to
 * Species No by name, so the two spellings must match.
 */
#include "programs/common/biolife_fields.h"

#include "platform/data/field_defs.h"

void DefineBiolifeFields(TFieldDefs& fields, TIndexDefs& indexes) {
    fields.Add("Species No", ftFloat, 0, true);
    fields.Add("Category", ftString, 15);
    fields.Add("Common_Name", ftString, 30);
    fields.Add("Species Name", ftString, 40);
    fields.Add("Length (cm)", ftFloat);
    fields.Add("Length_In", ftFloat);
    fields.Add("Notes", ftMemo);
    fields.Add("Graphic", ftGraphic);
    indexes.Add("", "Species No", {ixPrimary});
}
