#pragma once
// What every appearance and configuration group uses to keep its change
// protocol: setters that store only a different value, owned references
// made on their fallback set and reporting to the group, and the hold that
// lets Assign copy many values and report them once.
#include <memory>

#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TQzMemoryImage;
class TQzMemoryLabel;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

// Stores `value` when it differs; tells whether it did.
template <class V>
bool StoreChanged(V& field, const V& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Set references on the named default set ("Dft_..."), their Name empty or
// "<Default>", with OnChange pointed at `changed`.
std::unique_ptr<TQzSetColor> NewGroupSetColor(const char* fallback, bool defaultName, const TNotifyEvent& changed);
std::unique_ptr<TQzSetFont> NewGroupSetFont(const char* fallback, bool defaultName, const TNotifyEvent& changed);
std::unique_ptr<TQzSetBackGround> NewGroupSetBackGround(const char* fallback, bool defaultName,
                                                        const TNotifyEvent& changed);
// Image and label references: on a default of the "System" package with
// `defaultId` >= 0; with no package and Id -1 otherwise.
std::unique_ptr<TQzMemoryImage> NewGroupImage(Integer defaultId, const TNotifyEvent& changed);
std::unique_ptr<TQzMemoryLabel> NewGroupLabel(Integer defaultId, const TNotifyEvent& changed);

// Points `event` at a handler that only notes a change, and puts the old
// handler back however the scope ends: Assign copies through the setters
// and reports once afterwards.
class TQzChangeHold {
public:
    explicit TQzChangeHold(TNotifyEvent& event);
    ~TQzChangeHold();
    TQzChangeHold(const TQzChangeHold&) = delete;
    TQzChangeHold& operator=(const TQzChangeHold&) = delete;

    bool Changed() const { return FChanged; }

private:
    TNotifyEvent& FEvent;
    TNotifyEvent FSaved;
    bool FChanged = false;
};
