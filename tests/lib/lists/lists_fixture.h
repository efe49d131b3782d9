#pragma once
// What the list and combo box tests share: the headless window system and
// driven clock of the button tests, and list boxes of items made in one call.
#include <initializer_list>
#include <utility>

#include "lib/lists/list_box.h"
#include "platform/rtl/variant.h"
#include "tests/lib/controls/button_fixture.h"

class ListsTest : public ButtonTest {
protected:
    // Items given as (value, description); an empty description shows the value.
    using TItemTexts = std::initializer_list<std::pair<const char*, const char*>>;

    static void FillItems(TQzStateItems& items, TItemTexts texts) {
        items.BeginUpdate();
        for (const auto& [value, description] : texts) {
            TQzStateItem* item = items.Add();
            item->SetValue(value);
            item->SetDescription(description);
        }
        items.EndUpdate();
    }

    TQzListBox* NewList(TWinControl* parent, TItemTexts texts, int width = 150, int height = 120) {
        if (TCustomForm* form = GetParentForm(parent); form && form->Name().empty())
            form->SetName("Form" + std::to_string(++FNames));
        auto* list = new TQzListBox(parent);
        list->SetName("List" + std::to_string(++FNames));
        list->SetParent(parent);
        list->SetBounds(20, 20, width, height);
        FillItems(*list->Items(), texts);
        list->UpdateState();
        Settle();
        return list;
    }

    // The driver's path of a control on its form.
    static String PathOf(const TControl& control) { return GetParentForm(&control)->Name() + "/" + control.Name(); }

    static String ValueText(const TQzCustomListBox& list) {
        return VarIsNull(list.Value()) ? String("<null>") : VarToStr(list.Value());
    }

    static TQzStateItem* Item(TQzCustomListBox& list, Integer index) { return list.Items()->Items(index); }

private:
    int FNames = 0;
};
