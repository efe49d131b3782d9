/*
 * Reads single fields of a data set's current record, turning a null amount into 0 and passing a
 * blob on as a stream.
 */
#include "programs/gridtour/data/example_cells.h"

#include "lib/grid/grid_node.h"
#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "platform/rtl/streams.h"

double FieldAmount(TDataSet* dataSet, const String& name) {
    TField* field = dataSet->FieldByName(name);
    return field->IsNull() ? 0.0 : field->AsFloat();
}

void LoadBlobCell(TDataSet* dataSet, const String& name, TQzCustomGridNode* node, Integer id) {
    TField* field = dataSet->FieldByName(name);
    // Returns before touching the cell, so a node that is reused keeps its old content.
    if (field->IsNull()) return;
    const std::unique_ptr<TStream> stream = dataSet->CreateBlobStream(field, bmRead);
    node->LoadBlobFromStream(id, stream.get());
}
