#pragma once
// TGtForm: what every GridTour form shares: its companion, through which the
// windows lists stack it, and the value it hands to the form above or below
// it. The form opened over another reads what that one offers; a form that
// closes with OK leaves its choice there for the one below.
#include "lib/application/form_companion.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/variant.h"

class TQzLabel;
class TQzSpeedButton;

class TGtForm : public TForm {
    QZ_OBJECT(TGtForm, TForm)
public:
    explicit TGtForm(TComponent* owner);

    TQzCForm* CForm() const { return FCForm; }
    // What this form offers to the form opened over it, or hands back to
    // the form below it when it closes.
    Variant ReturnValue;

private:
    TQzCForm* FCForm;
};

// The GridTour form of a companion; nil for a companion of another form.
TGtForm* GtFormOf(const TQzCForm* companion);
// Element `index` of an offered array; Null when the value holds no such element.
Variant OfferedElement(const Variant& offered, Integer index);

// Controls made the way every GridTour form makes them: named, parented, placed.
TQzLabel* NewGtLabel(TCustomForm* parent, const String& name, const String& caption, TRect bounds);
// `labelId` >= 0 takes the caption from that "User" label of the language.
TQzSpeedButton* NewGtButton(TCustomForm* parent, const String& name, const String& caption, Integer labelId,
                            TRect bounds);
