/*
 * Puts a picked font name into the font set of a label and redraws it, and names the two picker
 * pages.
 */
#include "programs/controltour/pages/wd_font_pickers.h"

#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/text_groups.h"
#include "lib/groups/control_text_groups.h"
#include "platform/graphics/graphics_objects.h"

QZ_DEFINE_CLASS(TFrFontComboBox1)
QZ_DEFINE_CLASS(TFrFontListBox1)

void ApplyPickedFont(TQzLabel& label, const Variant& fontName) {
    if (VarIsNull(fontName)) return;
    // The reference may lead to no set, and then nothing changes. The label is redrawn explicitly
    // after the set's font gets its new name.
    TQzPkgDisplaySetFont* set = label.Text()->SetFont()->GetSet();
    if (!set) return;
    set->Font().SetName(fontName.AsString());
    label.Invalidate();
}

TFrFontComboBox1::TFrFontComboBox1(TComponent* owner)
    : TCtFontComboPage(owner, "TQzFontComboBox", "QzFontComboBox1", "sf0030") {}

TFrFontListBox1::TFrFontListBox1(TComponent* owner)
    : TCtFontListPage(owner, "TQzFontListBox", "QzFontListBox1", "sf0006") {}
