#include "programs/gridtour/forms/gt_controls.h"

#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"

TQzTabSheet* NewGtPage(TComponent* owner, TQzPageControl* pages, Integer id, const String& caption) {
    auto* sheet = new TQzTabSheet(owner);
    sheet->SetName("TabSheet" + std::to_string(id + 1));
    sheet->SetId(id);
    sheet->SetPageControl(pages);
    TQzTabControl* tab = pages->Tabs()->Add();
    tab->SetValue(std::to_string(id));
    tab->SetDescription(caption);
    tab->SetPageId(id);
    return sheet;
}
