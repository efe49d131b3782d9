// The Insert key on the multi-line pages, as the program runs them embedded
// in its main form: it switches between inserting and typing over, on the
// memo page as on the rich edit page, and the status bar's mode follows.
#include <functional>
#include <stdexcept>

#include "lib/application/application_services.h"
#include "lib/controls/menu_item.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/core/application.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

class ControlTourInsertKey : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    void TearDown() override {
        SetInsertMode(true);
        ControlTourProgram::TearDown();
    }

    // Opens the page of class `pageClass` as its menu entry does.
    TCustomForm& OpenPage(const String& pageClass) {
        for (TQzMenuItem* item : Main->PageList()) {
            item->Click();
            TDriver::Settle();
            if (Main->PageForm() && Main->PageForm()->ClassName() == pageClass) return *Main->PageForm();
        }
        throw std::runtime_error("no page " + pageClass);
    }
    void Key(Word key) {
        THeadlessBackend& display = Driver->Display();
        display.KeyDown(key);
        display.KeyUp(key);
        // Through the program's loop, which gives the main form's companion its keys.
        Application->ProcessMessages();
        TDriver::Settle();
    }
};

template <class T>
TWinControl* First(TCustomForm& page) {
    for (Integer i = 0; i < page.ComponentCount(); ++i)
        if (auto* found = dynamic_cast<T*>(page.Components(i))) return found;
    return nullptr;
}

TEST_F(ControlTourInsertKey, InsertSwitchesToTypingOverOnEveryTextPage) {
    struct TCase {
        const char* Page;
        std::function<TWinControl*(TCustomForm&)> Text;
    };
    const TCase cases[] = {
        {"TFrMemo1", First<TQzMemo>},
        {"TFrRichEdit1", First<TQzRichEdit>},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Page);
        SetInsertMode(true);
        TWinControl* text = c.Text(OpenPage(c.Page));
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        TDriver::Settle();
        ASSERT_TRUE(text->Focused());
        text->SetText("abcdef");
        auto* edit = dynamic_cast<TCustomEdit*>(text);
        ASSERT_NE(edit, nullptr);
        edit->SetSelStart(0);
        Key(VK_INSERT);
        EXPECT_FALSE(GetInsertMode()) << "Insert left the page inserting";
        Driver->Display().TypeText("ZZ");
        Application->ProcessMessages();
        TDriver::Settle();
        EXPECT_EQ(text->Text().substr(0, 6), "ZZcdef");
        Key(VK_INSERT);
        EXPECT_TRUE(GetInsertMode()) << "a second Insert did not switch back";
    }
}

}  // namespace
