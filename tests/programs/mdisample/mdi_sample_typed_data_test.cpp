// A child holding what the user typed is not closed unasked: Escape, Close
// All and its close command ask whether to drop it, and Cancel keeps the
// child open with the text; a child nobody typed into closes at once, and
// so does one whose OK accepted the text.
#include <functional>
#include <vector>

#include "lib/entry/edit.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "mdi_sample_fixture.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"

namespace {

class MdiSampleTypedData : public MdiSampleTest {
protected:
    void SetUp() override {
        MdiSampleTest::SetUp();
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Asked.push_back(request.Text);
                return Answer;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        SetMessageDialogs(nullptr, nullptr, nullptr);
        MdiSampleTest::TearDown();
    }

    void OpenCustomers() {
        Main->miCustomersClick(nullptr);
        TDriver::Settle();
        ASSERT_NE(Main->Form2, nullptr);
    }

    std::vector<String> Asked;
    TQzButtonKind Answer = bkiCancel;
};

struct TCase {
    const char* Name;
    std::function<void(TForm1&, TDriver&)> Close;
};

const TCase Closings[] = {
    {"Escape",
     [](TForm1&, TDriver& driver) {
         driver.Display().KeyDown(VK_ESCAPE);
         driver.Display().KeyUp(VK_ESCAPE);
         Application->ProcessMessages();
         TDriver::Settle();
     }},
    {"Close All",
     [](TForm1& main, TDriver&) {
         main.miCloseAllClick(nullptr);
         TDriver::Settle();
     }},
    {"its close command",
     [](TForm1& main, TDriver&) {
         SendMessage(main.Form2->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         TDriver::Settle();
     }},
};

TEST_F(MdiSampleTypedData, AChildHoldingTypedTextAsksBeforeItCloses) {
    for (const TCase& c : Closings) {
        SCOPED_TRACE(c.Name);
        Asked.clear();
        OpenCustomers();
        Driver->TypeInto("Form2/Edit1", "Meier GmbH");
        // On to the next field, as a user goes on: Escape in the field just
        // typed into would take back the typing instead.
        Driver->Press(VK_TAB);
        Answer = bkiCancel;
        c.Close(*Main, *Driver);
        EXPECT_EQ(Asked.size(), 1u);
        ASSERT_NE(Main->Form2, nullptr) << "closed with the typed text though the answer kept it";
        EXPECT_EQ(Driver->Find<TQzEdit>("Form2/Edit1").Text(), "Meier GmbH");
        Answer = bkiOK;
        c.Close(*Main, *Driver);
        EXPECT_EQ(Asked.size(), 2u);
        EXPECT_EQ(Main->Form2, nullptr) << "OK to dropping the text left the child open";
    }
}

TEST_F(MdiSampleTypedData, AChildWithoutTypedTextClosesUnasked) {
    for (const TCase& c : Closings) {
        SCOPED_TRACE(c.Name);
        OpenCustomers();
        c.Close(*Main, *Driver);
        EXPECT_EQ(Main->Form2, nullptr);
    }
    EXPECT_TRUE(Asked.empty());
}

TEST_F(MdiSampleTypedData, OkAcceptsTheTypedTextAndClosesUnasked) {
    OpenCustomers();
    Driver->TypeInto("Form2/Edit1", "Meier GmbH");
    Main->Form2->SetModalResult(mrOk);
    Main->Form2->Close();
    TDriver::Settle();
    EXPECT_EQ(Main->Form2, nullptr);
    EXPECT_TRUE(Asked.empty());
}

}  // namespace
