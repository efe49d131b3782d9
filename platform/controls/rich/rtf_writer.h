#pragma once
// Rich text (RTF) out, in the form ReadRichText reads back to an equal document.
#include <string>

#include "platform/controls/rich/rich_document.h"

std::string WriteRichText(const TRichDocument& document);
