// The layout check on small forms made for it: each form of the table holds
// one fault a person would see, which the check must find on that control
// and nothing else; a form laid out cleanly gives no fault at all.
#include <functional>

#include "lib/bars/radio_group.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/pkg_image.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/group_box.h"
#include "lib/panels/scroll_box.h"
#include "programs/common/layout_check.h"
#include "support/library_forms_fixture.h"

namespace {

// The helpers place controls on a form that is still hidden; Check then shows it and runs the
// layout check. The form owns each control placed, so deleting the form frees them, whatever panel
// they lie on.
class LayoutCheckTest : public LibraryFormsTest {
protected:
    // A control of class T named `name` on `parent`, owned by `form`.
    template <class T>
    static T* Place(TForm& form, TWinControl& parent, const char* name, TRect bounds) {
        auto* control = new T(&form);
        control->SetName(name);
        control->SetParent(&parent);
        // `bounds` holds edges while SetBounds takes a size: {10, 10, 100, 26} becomes a control
        // 90 wide and 16 high.
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return control;
    }
    static TQzLabel* Label(TForm& form, TWinControl& parent, const char* name, const String& text, TRect bounds,
                           bool autoSize = true) {
        auto* label = Place<TQzLabel>(form, parent, name, bounds);
        label->SetAutoSize(autoSize);
        // Given again once AutoSize is settled, since Place set the bounds while the label still
        // had its default. With `autoSize` false, {10, 10, 40, 30} stays 30 by 20 when the text
        // comes.
        label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        label->SetValue(Variant(text));
        return label;
    }
    static TQzSpeedButton* Button(TForm& form, TWinControl& parent, const char* name, const String& caption,
                                  TRect bounds) {
        auto* button = Place<TQzSpeedButton>(form, parent, name, bounds);
        button->SetCaption(caption);
        return button;
    }
    // A box drawn as a framed square, which needs no package image.
    template <class T>
    static T* Box(TForm& form, TWinControl& parent, const char* name, const String& caption, TPoint at) {
        // The 14 by 14 square is the mark alone; the caption is a label of its own beside it.
        auto* box = Place<T>(form, parent, name, TRect{at.X, at.Y, at.X + 14, at.Y + 14});
        box->Check()->SetStyle(cksShape);
        box->CaptionLabel()->SetCaption(caption);
        box->UpdateState();
        return box;
    }

    // A radio group of three choices, its marks the default images.
    static TQzRadioGroup* Choices(TForm& form, TWinControl& parent, const char* name, TRect bounds) {
        // The style of the marks is left at its default, so the group counts as faulty until a
        // test sets rasShape.
        auto* group = Place<TQzRadioGroup>(form, parent, name, bounds);
        group->Title()->SetCaption("Kind");
        for (const char* value : {"1", "2", "3"}) group->Items()->Add()->SetValue(value);
        group->SetValue(Variant(String("2")));
        return group;
    }

    // The form comes back hidden despite the name: controls are put on it first, and Check or the
    // test shows it.
    TForm& NewShownForm(const char* name) {
        TForm* form = NewHiddenForm(40, 40, 420, 320);
        form->SetName(name);
        return *form;
    }
    // Shows the form and lets it settle before the check, which so meets it as it stands on the
    // screen.
    static std::vector<TLayoutFault> Check(TForm& form) {
        form.Show();
        Settle();
        return CheckLayout(form);
    }
    static String Described(const std::vector<TLayoutFault>& faults) {
        String text;
        for (const TLayoutFault& fault : faults) text += DescribeLayoutFault(fault) + "\n";
        return text;
    }
};

// The clean form: captions that fit beside their controls, a label on a
// picture that fills its form, a one-word caption that is also a name, a
// start button waiting under the page panel that hides it, a status panel
// wide enough, a hidden control that would be in the way, and boxes with
// their marks.
void BuildCleanForm(TForm& form) {
    // Placed first, so that everything after it lies over it. It fills the form, and being covered
    // by the rest must not count as a fault.
    auto* picture = new TQzPkgImage(&form);
    picture->SetName("Backdrop");
    picture->SetParent(&form);
    picture->SetAlign(alClient);
    auto* panel = new TQzPanel(&form);
    panel->SetName("Panel1");
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 390, 290);
    auto* title = new TQzLabel(&form);
    title->SetName("LaTitle");
    title->SetParent(&form);
    // The panel ends at 10 + 290 = 300, so a label starting at 302 has only the picture under it.
    title->SetBounds(14, 302, 100, 15);
    title->SetValue(Variant(String("Customers")));
    auto* edit = new TQzEdit(&form);
    edit->SetName("EdName");
    edit->SetParent(panel);
    // The left edge at 120 leaves room on the panel for the caption beside the edit. An edit at
    // 10, as EdPassword in the table below, has its caption pushed off the form.
    edit->SetBounds(120, 20, 150, 22);
    edit->ILabel()->SetCaption("Name");
    auto* picked = new TQzLabel(&form);
    // Name and text are equal, as in the table's QzLabel1 case, but "Picture" is an ordinary word
    // and must pass.
    picked->SetName("Picture");
    picked->SetParent(panel);
    picked->SetBounds(20, 60, 80, 16);
    picked->SetValue(Variant(String("Picture")));
    auto* ok = new TQzSpeedButton(&form);
    ok->SetName("SBOk");
    ok->SetParent(panel);
    ok->SetBounds(20, 100, 90, 25);
    ok->SetCaption("Accept");
    auto* cancel = new TQzBitBtn(&form);
    cancel->SetName("BtCancel");
    cancel->SetParent(panel);
    // At 120 by 25 the caption fits; the table's BtCancel has the same words on 60 by 22 and is a
    // fault.
    cancel->SetBounds(120, 100, 120, 25);
    cancel->SetCaption("Cancel changes");
    auto* box = new TQzGroupBox(&form);
    box->SetName("GbOptions");
    box->SetParent(panel);
    box->SetBounds(20, 140, 300, 120);
    box->Title()->SetCaption("Options");
    for (auto [name, caption, top] : {std::tuple{"CBActive", "Active", 30}, std::tuple{"CBShadow", "Shadow", 55}}) {
        auto* check = new TQzCheckBox(&form);
        check->SetName(name);
        check->SetParent(box);
        check->SetBounds(20, top, 14, 14);
        check->Check()->SetStyle(cksShape);
        check->CaptionLabel()->SetCaption(caption);
        check->UpdateState();
    }
    auto* radio = new TQzRadioButton(&form);
    radio->SetName("RBOne");
    radio->SetParent(box);
    radio->SetBounds(160, 30, 14, 14);
    radio->Check()->SetStyle(cksShape);
    radio->CaptionLabel()->SetCaption("One of them");
    radio->UpdateState();
    auto* kinds = new TQzRadioGroup(&form);
    kinds->SetName("RGKind");
    kinds->SetParent(panel);
    kinds->SetBounds(280, 20, 100, 100);
    kinds->Title()->SetCaption("Kind");
    // Drawn marks tell a chosen item from the others without a package image; with the default
    // style the group would be reported.
    kinds->Radios()->SetStyle(rasShape);
    for (const char* value : {"1", "2"}) kinds->Items()->Add()->SetValue(value);
    auto* scrolled = new TQzScrollBox(&form);
    scrolled->SetName("ScrollBox");
    scrolled->SetParent(panel);
    scrolled->SetBounds(330, 140, 55, 60);
    auto* far = new TQzSpeedButton(&form);
    far->SetName("SBFar");
    far->SetParent(scrolled);
    // Starts at 200 in a box 55 wide. A scroll box can be scrolled to it, so this is no fault,
    // while a button sticking out of a plain panel is.
    far->SetBounds(200, 10, 60, 25);
    far->SetCaption("Far");
    auto* start = new TQzSpeedButton(&form);
    start->SetName("SBInitial");
    start->SetParent(panel);
    start->SetBounds(330, 210, 55, 25);
    start->SetCaption("Start");
    auto* pages = new TQzPanel(&form);
    pages->SetName("PanelMain");
    pages->SetParent(panel);
    // Covers 325 to 387 across and 205 to 240 down, so the start button, at 330 to 385 and 210 to
    // 235, is hidden whole. The panel has to be placed after the button to lie on top of it.
    pages->SetBounds(325, 205, 62, 35);
    auto* bar = new TQzStatusBar(&form);
    bar->SetName("StatusBar");
    bar->SetParent(panel);
    bar->SetBounds(2, 264, 386, 22);
    TQzStatusBarPanel* state = bar->Panels()->Add();
    state->SetWidth(120);
    state->SetValue(Variant(String("Ready")));
    auto* hidden = new TQzSpeedButton(&form);
    hidden->SetName("SBHidden");
    hidden->SetParent(panel);
    // The very rectangle of SBOk: if hidden controls were looked at, the two would lie over each
    // other.
    hidden->SetBounds(20, 100, 90, 25);
    // The qualified call runs TControl's own SetVisible, whatever a class nearer to the button
    // declares under that name.
    hidden->TControl::SetVisible(false);
}

TEST_F(LayoutCheckTest, ACleanFormHasNoFault) {
    TForm& form = NewShownForm("FrClean");
    BuildCleanForm(form);
    const std::vector<TLayoutFault> faults = Check(form);
    EXPECT_TRUE(faults.empty()) << Described(faults);
}

TEST_F(LayoutCheckTest, EachFaultIsFoundOnItsControlAndNothingElse) {
    struct TCase {
        const char* Fault;
        std::function<void(TForm&)> Build;
        // The control the fault must name; an edit's caption is a control of its own, written as
        // "EdPassword.ILabel".
        const char* Control;
        // Only the beginning of the fault's text: the check may write more after it.
        const char* What;
    };
    // Each form must give exactly one fault, so whatever else a case puts on it has to be clean;
    // that is why edits get proper captions even where the caption is not the point.
    const TCase cases[] = {
        {"a label showing its own name",
         [](TForm& f) {
             // AutoSize stays on, so the label fits its text and the name is the only fault.
             Label(f, f, "QzLabel1", "QzLabel1", {10, 10, 100, 26});
         },
         "QzLabel1", "shows its own name \"QzLabel1\""},
        {"an edit's caption showing the edit's name",
         [](TForm& f) {
             auto* edit = Place<TQzEdit>(f, f, "EdCodeName", {120, 20, 270, 42});
             edit->ILabel()->SetCaption("EdCodeName");
         },
         "EdCodeName.ILabel", "shows the component name \"EdCodeName\""},
        {"a label too narrow for its text",
         [](TForm& f) {
             // AutoSize is off: a label free to grow would make room for its text and show no
             // fault.
             Label(f, f, "LaLong", "Update record", {10, 10, 40, 30}, false);
         },
         "LaLong", "cuts its text \"Update record\""},
        {"a word-wrapped label too low for its lines",
         [](TForm& f) {
             // Six words wrapped in a width of 50 need several lines, and the label is only 16
             // high.
             TQzLabel* label = Label(f, f, "LaWrapped", "One two three four five six", {10, 10, 60, 26}, false);
             label->Text()->SetWordWrap(true);
         },
         "LaWrapped", "cuts its text \"One two three four five six\""},
        {"a speed button too narrow for one word",
         [](TForm& f) {
             // A single word offers no place to wrap, so 30 pixels of width have to cut it.
             Button(f, f, "SBDec", "Decrement", {10, 10, 40, 34});
         },
         "SBDec", "cuts its text \"Decrement\""},
        {"a bit button whose wrapped caption is too low",
         [](TForm& f) {
             auto* button = Place<TQzBitBtn>(f, f, "BtCancel", {10, 10, 70, 32});
             button->SetCaption("Cancel changes");
         },
         "BtCancel", "cuts its text \"Cancel changes\""},
        {"a group box narrower than its title",
         [](TForm& f) {
             auto* box = Place<TQzGroupBox>(f, f, "GbWide", {10, 10, 70, 90});
             box->Title()->SetCaption("Appearance of the lists");
         },
         "GbWide", "cuts its title \"Appearance of the lists\""},
        {"a navigator lying over an edit",
         [](TForm& f) {
             // The edit covers 100 to 200 across and the navigator 150 to 300, so its right half
             // is hidden. The fault is named on the control placed later, which lies on top.
             Place<TQzEdit>(f, f, "EdCode", {100, 40, 200, 62})->ILabel()->SetCaption("Code");
             Place<TQzPanel>(f, f, "Navigator", {150, 30, 300, 90});
         },
         "Navigator", "lies over EdCode"},
        {"a button outside its panel",
         [](TForm& f) {
             auto* panel = Place<TQzPanel>(f, f, "PanelTools", {10, 10, 210, 60});
             // The bounds count from the panel, which is 200 wide: the button ends at 240, 40
             // beyond the edge.
             Button(f, *panel, "SBFar", "Far", {180, 10, 240, 35});
         },
         "SBFar", "lies outside PanelTools"},
        {"a caption beyond the edge of its form",
         [](TForm& f) {
             // Only 10 pixels are left beside the edit, too few for "Password"; the fault belongs
             // to the caption, not to the edit.
             Place<TQzEdit>(f, f, "EdPassword", {10, 40, 160, 62})->ILabel()->SetCaption("Password");
         },
         "EdPassword.ILabel", "lies outside FrFaulty"},
        {"a button with neither picture nor text",
         [](TForm& f) {
             Button(f, f, "SBCloseSession", "", {10, 10, 35, 35});
         },
         "SBCloseSession", "shows neither a picture nor a text"},
        {"a check box whose marks come from images no package holds",
         [](TForm& f) {
             // No style is set, so the default stays, which takes its marks from package images;
             // the boxes made by Box avoid this.
             auto* box = Place<TQzCheckBox>(f, f, "CBActive", {20, 20, 34, 34});
             box->CaptionLabel()->SetCaption("Active");
             box->UpdateState();
         },
         "CBActive", "draws no box"},
        {"a check box that writes the same mark checked and unchecked",
         [](TForm& f) {
             // Box gives a sound drawn square first; the marks are then changed to the text "o"
             // for both states, and UpdateState runs again to take up the new style.
             TQzCheckBox* box = Box<TQzCheckBox>(f, f, "CBSame", "Same", {20, 20});
             TQzCheckText& marks = *box->Check()->Text();
             marks.SetBox(true);
             marks.SetUnChecked("o");
             marks.SetChecked("o");
             box->Check()->SetStyle(cksText);
             box->UpdateState();
         },
         "CBSame", "looks the same checked and unchecked"},
        {"a radio button whose marks come from images no package holds",
         [](TForm& f) {
             auto* radio = Place<TQzRadioButton>(f, f, "RBFirst", {20, 20, 34, 34});
             radio->CaptionLabel()->SetCaption("First");
             radio->UpdateState();
         },
         "RBFirst", "draws no circle"},
        {"a status panel too narrow for its two lines",
         [](TForm& f) {
             // The first panel is 60 wide and holds the text; the second is wide and empty and
             // must give no fault. The line break inside the text is written as \n in the fault.
             auto* bar = Place<TQzStatusBar>(f, f, "StatusBar", {0, 280, 420, 304});
             TQzStatusBarPanel* panel = bar->Panels()->Add();
             panel->SetWidth(60);
             panel->SetValue(Variant(String("Several words\nof text")));
             bar->Panels()->Add()->SetWidth(200);
         },
         "StatusBar", "cuts the text \"Several words\\nof text\" of its panel 0"},
        {"a radio group whose marks come from images no package holds",
         [](TForm& f) {
             // Three items look alike, yet one fault is expected, on the group and not on each
             // item.
             Choices(f, f, "RGKind", {20, 20, 160, 130});
         },
         "RGKind", "draws its items alike, chosen or not"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Fault);
        TForm& form = NewShownForm("FrFaulty");
        c.Build(form);
        const std::vector<TLayoutFault> faults = Check(form);
        // Has to stop the test when the count is wrong, since faults[0] is read right after it.
        ASSERT_EQ(faults.size(), 1u) << Described(faults);
        EXPECT_EQ(faults[0].Form, "FrFaulty");
        EXPECT_EQ(faults[0].Control, c.Control);
        EXPECT_EQ(faults[0].What.substr(0, String(c.What).size()), c.What) << faults[0].What;
        // The next case starts without this form, and Forms must not keep a pointer to it. Taking
        // off the last entry relies on this form being the last, so no Build may add a form to
        // Forms.
        delete &form;
        Forms.pop_back();
    }
}

// The check may run in the middle of a user's work: the boxes it turns
// over for a moment keep their values, no handler hears of it, and the box
// that had the focus keeps it.
TEST_F(LayoutCheckTest, TheCheckLeavesValuesEventsAndFocusAsTheyWere) {
    TForm& form = NewShownForm("FrState");
    TQzCheckBox* box = Box<TQzCheckBox>(form, form, "CBActive", "Active", {20, 20});
    box->SetValue(Variant(String("1")));
    TQzRadioGroup* group = Choices(form, form, "RGKind", {20, 60, 180, 170});
    // Without this the group's default marks would be a fault of their own, and the test wants
    // none.
    group->Radios()->SetStyle(rasShape);
    int heard = 0;
    // Set after the values, so that only changes made from here on are counted.
    box->OnValidate = [&](TObject*) { ++heard; };
    box->OnStartEdit = [&](TObject*) { ++heard; };
    group->OnValidate = [&](TObject*) { ++heard; };
    group->OnStartEdit = [&](TObject*) { ++heard; };
    form.Show();
    Settle();
    box->SetFocus();
    Settle();
    // Without the focus here, the last expectation would say nothing about the check.
    ASSERT_TRUE(box->Focused());
    // Called directly and not through Check, as the form is already shown and has its focus.
    const std::vector<TLayoutFault> faults = CheckLayout(form);
    EXPECT_TRUE(faults.empty()) << Described(faults);
    EXPECT_TRUE(box->Checked());
    // The value and the state drawn are asked for separately: a box turned back in one of them
    // only would still be wrong.
    EXPECT_EQ(box->GetDisplayState(), cksChecked);
    EXPECT_EQ(group->Value().AsString(), "2");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(box->Visible());
    EXPECT_TRUE(box->Focused());
}

// A form a scroll box shows is walked too, and its faults name it; a
// control that is not shown is not looked at.
TEST_F(LayoutCheckTest, AnEmbeddedFormIsCheckedAndAHiddenControlIsNot) {
    TForm& host = NewShownForm("FrHost");
    auto* scrollBox = Place<TQzScrollBox>(host, host, "ScrollBox", {0, 0, 420, 320});
    TForm* page = CreateNewForm<TForm>(nullptr);
    // The page has no owner, so it is put in Forms beside the host.
    Forms.push_back(page);
    page->SetName("FrPage");
    page->SetBounds(0, 0, 300, 200);
    Label(*page, *page, "QzLabel2", "QzLabel2", {10, 10, 100, 26});
    // Blank as SBCloseSession in the table, so it would be a second fault if hidden controls were
    // looked at.
    TQzSpeedButton* hidden = Button(*page, *page, "SBBlank", "", {10, 50, 35, 75});
    hidden->TControl::SetVisible(false);
    // The page is embedded while the host is still hidden; Check then shows both together.
    scrollBox->ShowForm(page, nullptr, true);
    const std::vector<TLayoutFault> faults = Check(host);
    ASSERT_EQ(faults.size(), 1u) << Described(faults);
    // The fault starts with FrPage, not FrHost: it names the form the label lies on, even though
    // the check was started on the host.
    EXPECT_EQ(DescribeLayoutFault(faults[0]), "FrPage/QzLabel2: shows its own name \"QzLabel2\"");
}

}  // namespace
