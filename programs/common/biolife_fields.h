#pragma once
// The Biolife table's fields and key, one definition for both programs that
// write it, so that their forms read either program's table.
class TFieldDefs;
class TIndexDefs;

// A fish each, keyed by "Species No": its names, its length in both units,
// notes in rich text and a picture.
void DefineBiolifeFields(TFieldDefs& fields, TIndexDefs& indexes);
