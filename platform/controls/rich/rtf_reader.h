#pragma once
// Rich text (RTF) in: the subset rich edits write and read — fonts and
// colours, bold/italic/underline/strike-out, size, protection, paragraph
// alignment, indents, tab stops and bullets, Unicode and code-page
// characters, pictures and embedded objects. Other destinations are skipped.
#include <string_view>

#include "platform/controls/rich/rich_document.h"

// Whether the bytes are rich text at all (they start with "{\rtf").
bool IsRichText(std::string_view data);

// Raises EParserError "Invalid rich text format" for bytes that are not rich
// text or are damaged (unbalanced groups, bad picture data, counts past the
// end), and EInvalidGraphic "Invalid picture in rich text" for a picture that
// does not decode.
TRichDocument ReadRichText(std::string_view rtf);
