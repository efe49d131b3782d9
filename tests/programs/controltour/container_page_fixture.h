#pragma once
// The container group's pages opened one at a time, with the way a person
// picks an entry of an option combo box: focus it, step with the arrows to
// the entry and confirm it with Enter.
#include <algorithm>
#include <functional>
#include <memory>

#include "lib/foundation/references/collections_state_items.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "page_fixture.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"

class ContainerPageTest : public ControlTourPageTest {
protected:
    // The program's main form stands behind every page, as it does in the
    // program: without one, every form shown would count as a modal one.
    void SetUp() override {
        ControlTourPageTest::SetUp();
        Application->CreateForm(FMainForm);
    }
    void TearDown() override {
        ControlTourPageTest::TearDown();
        delete FMainForm;
    }

    // Steps from the combo box's current entry to the one whose value is
    // the whole number `value`, and leaves it with Tab (Enter would press
    // the form's default button).
    void ChooseNumber(const String& path, Integer value) {
        auto& combo = Driver->Find<TQzComboBox>(path);
        const Integer target = EntryOf(combo, Variant(value));
        ASSERT_GE(target, 0) << path << " offers no " << value;
        Driver->TypeInto(path, "");
        Integer current = EntryOf(combo, combo.Value());
        for (; current < target; ++current) Driver->Press(VK_DOWN);
        for (; current > target; --current) Driver->Press(VK_UP);
        Driver->Press(VK_TAB);
    }
    // Replaces what an edit holds (up to eight characters) by `text` and confirms it.
    void Retype(const String& path, const String& text) {
        Driver->TypeInto(path, "");
        Driver->Press(VK_END);
        for (int i = 0; i < 8; ++i) Driver->Press(VK_BACK);
        Driver->TypeInto(path, text);
        Driver->Press(VK_RETURN);
    }
    // Clicks the row of a list box that holds the whole number `value`.
    void ClickListNumber(const String& path, Integer value) {
        auto& list = Driver->Find<TQzListBox>(path);
        Integer row = 0;
        while (row < list.Items()->Count() && list.Items()->Items(row)->ValueAsInteger() != value) ++row;
        ASSERT_LT(row, list.Items()->Count()) << path << " offers no " << value;
        list.SetTopIndex(std::max<Integer>(0, row - 1));
        TDriver::Settle();
        const TRect rect = list.ItemRect(row);
        Driver->Click(path, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }

    // Clicks the check mark of a check list's row.
    void ClickListCheck(const String& path, Integer row) {
        auto& list = Driver->Find<TQzListBox>(path);
        const TRect rect = list.ItemRect(row);
        Driver->Click(path, {rect.Left + 8, (rect.Top + rect.Bottom) / 2});
    }
    // Runs `act` with the driver on `form` (a form another one opened), then
    // puts the driver back where it was.
    void DriveForm(TCustomForm& form, const std::function<void()>& act) {
        std::unique_ptr<TDriver> outer = std::move(Driver);
        Driver = std::make_unique<TDriver>(form);
        TScopeExit back([&] { Driver = std::move(outer); });
        act();
    }
    // Whether a form of that name still exists anywhere on the screen.
    static bool FormExists(const String& name) {
        for (int i = 0; i < Screen->CustomFormCount(); ++i)
            if (Screen->CustomForms(i)->Name() == name) return true;
        return false;
    }

private:
    TForm* FMainForm = nullptr;

    static Integer EntryOf(const TQzComboBox& combo, const Variant& value) {
        if (VarIsNull(value)) return -1;
        for (Integer i = 0; i < combo.Items()->Count(); ++i)
            if (combo.Items()->Items(i)->ValueAsInteger() == value.AsInteger()) return i;
        return -1;
    }
};
