// The lists of the list-box pages chosen with the mouse: every item, the
// ones with two-digit values too, is taken without an error, and the
// extended list of the second page chooses as a file list does.
#include <functional>
#include <vector>

#include "edit_page_fixture.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/lists/list_box.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/pages/wd_list_boxes.h"

namespace {

class ListChoiceTest : public EditPageTest {
protected:
    void SetUp() override {
        EditPageTest::SetUp();
        Application->OnException = [this](TObject*, Exception* e) { Errors.push_back(e->Message()); };
    }
    void TearDown() override {
        Application->OnException = nullptr;
        EditPageTest::TearDown();
    }

    void Show(TCustomForm* page) {
        Driver.reset();
        Page.reset(page);
        Driver = std::make_unique<TDriver>(*page);
        TDriver::Settle();
    }

    // A click on the row's text, or on its check mark at the row's left.
    void ClickRow(TQzListBox& list, Integer row, bool onCheckMark = false) {
        const TRect rect = list.ItemRect(row);
        ASSERT_LE(rect.Bottom, list.ClientHeight()) << "row " << row << " is shown";
        const TPoint at{onCheckMark ? rect.Left + 7 : rect.Right - 10, (rect.Top + rect.Bottom) / 2};
        Driver->Click(Path(list.Name()), at);
    }

    std::vector<String> Errors;
};

String ChosenValueText(const TQzListBox& list) {
    return VarIsNull(list.Value()) ? String("<null>") : VarToStr(list.Value());
}

// Item 11 has the value 10: each list that holds its chosen items in one
// value takes it whole.
TEST_F(ListChoiceTest, EveryMultiValueListTakesItsEleventhItem) {
    struct TCase {
        std::function<TCustomForm*()> Make;
        const char* List;
        bool OnCheckMark;
        const char* Value;  // a grayed item carries "0" after it
    };
    const TCase cases[] = {
        {[] { return CreateNewForm<TFrListBox2>(nullptr); }, "QzListBox1", true, "10"},
        {[] { return CreateNewForm<TFrListBox2>(nullptr); }, "QzListBox2", false, "10"},
        {[] { return CreateNewForm<TFrListBox4>(nullptr); }, "QzListBox1", true, "100"},
        {[] { return CreateNewForm<TFrListBox5>(nullptr); }, "QzListBox2", false, "10"},
    };
    for (const TCase& c : cases) {
        Show(c.Make());
        auto& list = Find<TQzListBox>(c.List);
        const String label = Page->Name() + "/" + c.List;
        ClickRow(list, 10, c.OnCheckMark);
        EXPECT_TRUE(Errors.empty()) << label << ": " << (Errors.empty() ? "" : Errors.front());
        EXPECT_NE(list.ShownItem(10)->State(), cksUnChecked) << label;
        EXPECT_EQ(ChosenValueText(list), c.Value) << label;
        Errors.clear();
    }
}

// A plain click chooses one item, Shift+click the range from it.
TEST_F(ListChoiceTest, TheSecondPagesListChoosesOneItemOrARange) {
    Show(CreateNewForm<TFrListBox2>(nullptr));
    auto& list = Find<TQzListBox>("QzListBox2");
    ClickRow(list, 2);
    EXPECT_EQ(ChosenValueText(list), " 2");
    ClickRow(list, 10);
    EXPECT_EQ(ChosenValueText(list), "10");
    Driver->Display().KeyDown(VK_SHIFT);
    {
        const TScopeExit release([this] { Driver->Display().KeyUp(VK_SHIFT); });
        ClickRow(list, 13);
    }
    EXPECT_EQ(ChosenValueText(list), "10111213");
    for (Integer row = 0; row < list.Count(); ++row)
        EXPECT_EQ(list.ShownItem(row)->State(), row >= 10 && row <= 13 ? cksChecked : cksUnChecked) << row;
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors.front());
}

}  // namespace
