/*
 * Adds a page to a page control as two objects, a sheet and a tab, tied together by the page id.
 */
#include "programs/gridtour/forms/gt_controls.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "programs/gridtour/forms/caption_labels.h"

TQzTabSheet* NewGtPage(TComponent* owner, TQzPageControl* pages, Integer id, const String& caption) {
    auto* sheet = new TQzTabSheet(owner);
    // Ids count from 0 and names from 1: id 0 gives TabSheet1, while its tab has the value 0.
    sheet->SetName("TabSheet" + std::to_string(id + 1));
    sheet->SetId(id);
    sheet->SetPageControl(pages);
    TQzTabControl* tab = pages->Tabs()->Add();
    tab->SetValue(std::to_string(id));
    tab->SetDescription(caption);
    if (const Integer labelId = GtCaptionLabel(caption); labelId >= 0) {
        TQzMemoryLabel text(String(), false, -1);
        text.SetLabel("User", labelId);
        tab->SetDescriptionId(&text);
    }
    tab->SetPageId(id);
    return sheet;
}
