/*
 * Turns message types and button kinds into numbers of "System" labels and images, and reads the
 * texts through a temporary label. Titles and button captions fall back on built-in English when
 * the label gives an empty text; hints do not.
 */
#include "lib/foundation/references/message_texts.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"

namespace {

// The message type is added to the first number: type 2 has title label 18 and icon image 4.
constexpr Integer FirstTitleLabel = 16;
constexpr Integer FirstIconImage = 2;
constexpr Integer FirstButtonLabel = 2;

// Indexed directly by TQzButtonKind, so the order must match that enumeration.
const char* const ButtonFallbackCaptions[] = {"None",  "Ok",    "Cancel", "Help", "Yes",    "No",       "Close",
                                              "Abort", "Retry", "Ignore", "All",  "Commit", "RollBack", "Detail"};

Byte KnownMessageType(Byte msgType) { return msgType <= 3 ? msgType : 0; }

// The label lives only for this call, so read has to return its text by value.
template <class Read>
String ReadSystemLabel(Integer id, Read read) {
    TQzMemoryLabel label("", false, -1);
    label.SetLabel("System", id);
    return read(label);
}

}  // namespace

Integer MessageTitleLabelId(Byte msgType) { return FirstTitleLabel + KnownMessageType(msgType); }
Integer MessageIconImageId(Byte msgType) { return FirstIconImage + KnownMessageType(msgType); }

String MessageTitleCaption(Byte msgType) {
    const Integer id = MessageTitleLabelId(msgType);
    const String caption = SystemLabelCaption(id);
    if (!caption.empty()) return caption;
    // Searched by label number, not by message type; without a match the empty caption is
    // returned.
    for (const TQzStandardLabel& standard : StandardSystemLabels())
        if (standard.Id == id) return standard.Caption;
    return caption;
}

String SystemLabelCaption(Integer id) {
    return ReadSystemLabel(id, [](TQzMemoryLabel& label) { return label.GetCaption(); });
}

String SystemLabelHint(Integer id) {
    return ReadSystemLabel(id, [](TQzMemoryLabel& label) { return label.GetHint(); });
}

String ButtonKindCaption(TQzButtonKind kind) {
    const String caption = SystemLabelCaption(FirstButtonLabel + Integer(kind));
    return caption.empty() ? String(ButtonFallbackCaptions[kind]) : caption;
}

String ButtonKindHint(TQzButtonKind kind) { return SystemLabelHint(FirstButtonLabel + Integer(kind)); }

TRect MessageMonitorRect() {
    const TCustomForm* mainForm = GetMainForm();
    const TScreenMonitor* monitor = mainForm ? mainForm->Monitor() : PrimaryMonitor();
    // Without a monitor the result is an empty rectangle.
    return monitor ? monitor->BoundsRect() : TRect{};
}
