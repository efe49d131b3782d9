// What form files may set on the library's controls: every member their
// classes publish for docking, reading order, popup menus and menu order is
// read from form text, and their events are there to be bound.
#include <functional>
#include <vector>

#include "lib/controls/focus_image.h"
#include "lib/controls/image.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/pkg_image.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/group_box.h"
#include "lib/panels/image_form.h"
#include "lib/panels/navigator.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/shape.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/controls/label_fixture.h"

namespace {

using PublishedMembers = LabelTest;

// One property as form text sets it. Read is compared with the property's ordinal value, so only
// booleans, enumerations and other ordinals fit: True reads as 1, dkDock as its enumeration value.
struct TPublishedSetting {
    const char* Name;
    const char* Text;  // as a form file holds it
    Int64 Read;        // what the property then answers
};
// One row of the table: how to make the control, which settings to read into it and which events
// it must publish. The events are looked up only, never bound or fired.
struct TPublishedClass {
    const char* ClassName;
    std::function<TControl*(TForm* form)> Make;
    std::vector<TPublishedSetting> Settings;
    std::vector<const char*> Events;
};

// For the classes that publish the full set; the others list their events in their own row.
const std::vector<const char*> AllDockEvents = {"OnConstrainedResize", "OnStartDock",   "OnEndDock", "OnDockDrop",
                                                "OnDockOver",          "OnGetSiteInfo", "OnUnDock"};
const std::vector<TPublishedSetting> DockSiteSettings = {{"DockSite", "True", 1}, {"UseDockManager", "True", 1}};

// Turns a control class into a function for the table. The form is both owner and parent of the
// control, so deleting the form also frees the control.
template <class C>
std::function<TControl*(TForm*)> ControlMaker() {
    return [](TForm* form) -> TControl* {
        auto* control = new C(form);
        control->SetParent(form);
        return control;
    };
}

// The first list is taken by value, so it can be extended and returned while the shared second
// list stays unchanged.
std::vector<TPublishedSetting> JoinSettings(std::vector<TPublishedSetting> a, const std::vector<TPublishedSetting>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(PublishedMembers, FormTextSetsEveryDockingAndReadingOrderMember) {
    const TPublishedSetting dock{"DragKind", "dkDock", dkDock};
    const TPublishedSetting locked{"Locked", "True", 1};
    const std::vector<TPublishedClass> classes = {
        {"TQzPanel", ControlMaker<TQzPanel>(), JoinSettings({dock, locked}, DockSiteSettings), AllDockEvents},
        {"TQzGroupBox", ControlMaker<TQzGroupBox>(), JoinSettings({dock, locked}, DockSiteSettings), AllDockEvents},
        {"TQzImageForm",
         ControlMaker<TQzImageForm>(),
         JoinSettings({dock}, DockSiteSettings),
         {"OnStartDock", "OnEndDock", "OnDockDrop", "OnDockOver", "OnGetSiteInfo", "OnUnDock"}},
        {"TQzNavigator", ControlMaker<TQzNavigator>(), {dock, locked}, {"OnStartDock", "OnEndDock"}},
        {"TQzScrollBox", ControlMaker<TQzScrollBox>(), JoinSettings({dock}, DockSiteSettings), AllDockEvents},
        {"TQzLabel",
         ControlMaker<TQzLabel>(),
         {dock, {"BiDiMode", "bdRightToLeft", bdRightToLeft}, {"ParentBiDiMode", "False", 0}},
         {"OnStartDock", "OnEndDock"}},
        {"TQzImage", ControlMaker<TQzImage>(), {dock}, {"OnStartDock", "OnEndDock"}},
        {"TQzFocusImage", ControlMaker<TQzFocusImage>(), {dock, locked}, {"OnStartDock", "OnEndDock"}},
        {"TQzPanelMenu", ControlMaker<TQzPanelMenu>(), {dock}, {"OnStartDock", "OnEndDock"}},
    };
    for (const TPublishedClass& c : classes) {
        TForm* form = NewForm();
        TControl* control = c.Make(form);
        // Builds the text of a form file with one setting a line. For TQzImage it reads "object
        // Control1: TQzImage", "DragKind = dkDock", "Constraints.MaxWidth = 300" and "end". The
        // constraint is added for every class and checks a property nested in another.
        String text = String("object Control1: ") + c.ClassName + "\n";
        for (const TPublishedSetting& s : c.Settings) text += String("  ") + s.Name + " = " + s.Text + "\n";
        text += "  Constraints.MaxWidth = 300\nend\n";
        // A property the reader cannot set would end in an exception, so the whole text is shown
        // when this fails.
        ASSERT_NO_THROW(ReadFormText(text, control)) << text;
        for (const TPublishedSetting& s : c.Settings) {
            const TPropInfo* prop = GetPropInfo(control, s.Name);
            // Must stop the test on failure, since the next line uses the pointer.
            ASSERT_NE(prop, nullptr) << c.ClassName << "." << s.Name;
            EXPECT_EQ(prop->GetOrd(control), s.Read) << c.ClassName << "." << s.Name;
        }
        EXPECT_EQ(control->Constraints()->MaxWidth(), 300) << c.ClassName;
        for (const char* event : c.Events) {
            const TPropInfo* prop = GetPropInfo(control, event);
            ASSERT_NE(prop, nullptr) << c.ClassName << "." << event;
            EXPECT_EQ(prop->Kind(), tkMethod) << c.ClassName << "." << event;
        }
        // What was read is written again.
        const String written = FormText(control);
        // Searches for the same "Name = Text" that was read in, so each setting has to be stored
        // and written in the same spelling.
        for (const TPublishedSetting& s : c.Settings)
            EXPECT_NE(written.find(String(s.Name) + " = " + s.Text), String::npos) << c.ClassName << "\n" << written;
        // The form takes its control with it. Its entry at the end of Forms must go as well, or
        // the fixture would keep a pointer to a deleted form.
        delete form;
        Forms.pop_back();
    }
}

TEST_F(PublishedMembers, ALabelFollowingItsParentsReadingOrderStoresNone) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    // The label exists before the form's mode changes and is given no mode of its own, so its
    // answer can only come from the form.
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
    // The search would also find ParentBiDiMode, so this shows that neither property is written
    // while the label follows its parent.
    EXPECT_EQ(FormText(label).find("BiDiMode"), String::npos) << FormText(label);
}

TEST_F(PublishedMembers, ShapesAndPackageImagesTakeAPopupMenu) {
    TForm* form = NewForm();
    auto* menu = new TPopupMenu(form);
    // Both controls are made before the loop body first runs, and they share one form and one
    // menu.
    for (TControl* control : {ControlMaker<TQzShape>()(form), ControlMaker<TQzPkgImage>()(form)}) {
        const TPropInfo* prop = GetPropInfo(control, "PopupMenu");
        ASSERT_NE(prop, nullptr) << control->ClassName();
        EXPECT_TRUE(prop->IsReference());
        // Sets the menu through the published property and reads it back through the control, so
        // the two must lead to the same value.
        prop->SetObject(control, menu);
        EXPECT_EQ(control->PopupMenu(), menu) << control->ClassName();
    }
}

TEST_F(PublishedMembers, AMenuItemPublishesItsPlaceAmongItsSiblingsWithoutStoringIt) {
    TForm* form = NewForm();
    auto* menu = new TQzPopupMenu(form);
    std::vector<TQzMenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        // The form owns the items, while Add gives them their place under the menu's root item.
        items.push_back(new TQzMenuItem(form));
        menu->Items()->Add(items.back());
    }
    const TPropInfo* prop = GetPropInfo(items[2], "MenuIndex");
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->IsStored(items[2]));
    EXPECT_EQ(prop->GetOrd(items[2]), 2);
    // Writing the property moves the item: the order 0, 1, 2 becomes 2, 0, 1, so the former first
    // item is now at 1. The items vector keeps the order of creation and still names them by their
    // old places.
    prop->SetOrd(items[2], 0);
    EXPECT_EQ(menu->Items()->IndexOf(items[2]), 0);
    EXPECT_EQ(menu->Items()->IndexOf(items[0]), 1);
}

}  // namespace
