#pragma once
// What the message boxes and help windows take from the "System" packages:
// the title and the icon of a message type, the caption and the hint of a
// button kind, and the screen they measure themselves against.
#include "lib/foundation/runtime/button_kind.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

// "System" label and image numbers of a message type; a type outside 0..3
// counts as 0.
Integer MessageTitleLabelId(Byte msgType);
Integer MessageIconImageId(Byte msgType);

// The title of a message type: its "System" label, or the standard English
// one while no label resolves (a box shown before the language file is read,
// or because it could not be).
String MessageTitleCaption(Byte msgType);

// "System" label and image numbers of a help window's title and picture.
constexpr Integer HelpTitleLabel = 1;
constexpr Integer HelpPictureImage = 1;

// Caption and hint of "System" label `id`; '' when it does not resolve.
String SystemLabelCaption(Integer id);
String SystemLabelHint(Integer id);

// "System" label kind + 2; a missing or empty caption gives the kind's
// English name ("Ok", "Cancel", ...). The hint has no fallback.
String ButtonKindCaption(TQzButtonKind kind);
String ButtonKindHint(TQzButtonKind kind);

// The monitor of the library's main form, the primary one without it.
TRect MessageMonitorRect();
