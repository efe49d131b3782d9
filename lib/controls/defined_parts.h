#pragma once
// Whether an image or a set reference of a control's face gives anything to
// paint.
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"

inline bool Defined(TQzMemoryImage* image) { return image && image->IsDefined() && !image->IsEmpty(); }
inline bool Defined(TQzSetReference* set) { return set && set->IsDefined(); }
