#pragma once
// TGtForm: what every GridTour form shares: its companion, through which the
// windows lists stack it, and the value it hands to the form above or below
// it. The form opened over another reads what that one offers; a form that
// closes with OK leaves its choice there for the one below.
#include "lib/application/form_companion.h"
#include "lib/data_aware/db_button_types.h"
#include "lib/foundation/runtime/button_kind.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/variant.h"

class TDataSource;
class TQzBasicLabel;
class TQzDbBitBtn;
class TQzBitBtn;
class TQzCustomEdit;
class TQzCustomPanel;
class TQzLabel;
class TQzSpeedButton;

class TGtForm : public TForm {
    QZ_OBJECT(TGtForm, TForm)
public:
    explicit TGtForm(TComponent* owner);

    TQzCForm* CForm() const { return FCForm; }

private:
    TQzCForm* FCForm;
};

// The GridTour form of a companion; nil for a companion of another form.
TGtForm* GtFormOf(const TQzCForm* companion);
// Element `index` of an offered array; Null when the value holds no such element.
Variant OfferedElement(const Variant& offered, Integer index);

// Controls made the way every GridTour form makes them: named, parented, placed.
// A `labelId` >= 0 shows that "User" label of the language loaded, and
// follows every change of language; `caption` stands while there is none.
// Without one the caption's own label is shown (GtCaptionLabel), if it has one.
TQzLabel* NewGtLabel(TCustomForm* parent, const String& name, const String& caption, TRect bounds,
                     Integer labelId = -1);
// The label shows "User" label `labelId` (none for -1) as NewGtLabel's does.
void SetGtUserLabel(TQzBasicLabel* label, const String& caption, Integer labelId);
// The caption beside an edit, as NewGtLabel's.
void SetGtEditCaption(TQzCustomEdit* edit, const String& caption, Integer labelId = -1);
// The caption beside a check or radio box, which is its caption label's and
// not the control's own.
void SetGtCaption(TQzCustomPanel* box, const String& caption, Integer labelId);
// `labelId` >= 0 takes the caption from that "User" label of the language;
// without one, the caption's own label.
TQzSpeedButton* NewGtButton(TCustomForm* parent, const String& name, const String& caption, Integer labelId,
                            TRect bounds);
// Too small for a caption, a button shows picture `image` of "FixImages"
// and tells what it does in its hint, from "User" label `hintLabel`.
TQzSpeedButton* NewGtPictureButton(TCustomForm* form, const String& name, Integer image, Integer hintLabel,
                                   const String& hint);
// The small button that closes a form from its title row: the close picture
// of the window's own caption buttons, and "Close" in its hint.
TQzSpeedButton* NewGtCloseButton(TCustomForm* form, TRect bounds);

// The caption of "User" label `labelId` in the language loaded; `fallback`
// while there is none.
String GtUserLabel(Integer labelId, const String& fallback);
// The hint of `button` from "User" label `labelId` (`fallback` while there
// is none), following each change of language while the form that owns it
// lives. A button keeps a hint of its own, which it shows: the hint is given
// to it, never to the control beneath, whose hint the button writes over.
void SetGtHint(TQzSpeedButton* button, Integer labelId, const String& fallback);
// A button of the kind (OK, Cancel...) that gives it its caption and glyph,
// but no modal result.
TQzBitBtn* NewGtKindButton(TCustomForm* parent, const String& name, TQzButtonKind kind, TRect bounds);
// A data-aware button that runs `action` (post or cancel) on `source` while
// its record is edited, showing `caption`; while nothing is edited it shows
// the library's "Ok" or "Cancel" and behaves as a plain button.
TQzDbBitBtn* NewGtRecordButton(TCustomForm* parent, const String& name, const String& caption, TQzDbAction action,
                               TDataSource* source, TRect bounds);
// A record form refuses to close while its companion has changes pending
// (unless it closes with OK, which stores them): it says so and focuses
// `focus`. Answers whether the form may close.
bool GtRecordFormMayClose(TGtForm& form, TWinControl* focus);
