#pragma once
// What the page control tests share: a shown form holding a page control
// whose tabs carry given values, tabs of a fixed length (their own caption
// block of a fixed width, no image), and the client rectangle a tab is drawn in.
#include <initializer_list>

#include "lib/groups/control_text_groups.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "panels_fixture.h"

class PageControlTest : public PanelsTest {
protected:
    // A page control of width x height on a shown form, one tab per value;
    // its values are texts.
    TQzPageControl* NewPages(std::initializer_list<const char*> values, int width = 300, int height = 200) {
        Form = NewForm();
        Form->SetName("Form1");
        auto* pages = new TQzPageControl(Form);
        pages->SetName("Pages1");
        pages->SetParent(Form);
        pages->SetBounds(10, 10, width, height);
        pages->BeginUpdate();
        pages->SetDataType(dtyString);
        for (const char* value : values) {
            TQzTabControl* tab = pages->Tabs()->Add();
            tab->SetValue(value);
            tab->SetDescription(value);
        }
        pages->EndUpdate();
        Form->Show();
        pages->UpdateState();
        Settle();
        return pages;
    }

    // Gives the tab a caption block of a fixed width, so that it is `length`
    // long on a top or bottom strip: the width is corrected by what the
    // first layout measures around it.
    static void SetLength(TQzPageControl* pages, int index, int length) {
        TQzTabControl* tab = Tab(pages, index);
        tab->SetParentText(false);
        tab->Text()->SetWidth(length);
        pages->UpdateState();
        tab->Text()->SetWidth(2 * length - tab->TabRect().Width());
        pages->UpdateState();
    }

    static TQzTabControl* Tab(TQzPageControl* pages, int index) { return pages->Tabs()->Items(index); }

    TForm* Form = nullptr;
};
