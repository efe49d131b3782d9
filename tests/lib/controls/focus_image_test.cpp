// The focusable image: the clipboard keys and messages, the edit state that
// a change starts and leaving the control posts, the required check on
// exit, and a grid loading a cell's picture, which is no edit.
#include "lib/application/form_companion.h"
#include "lib/controls/image_menu.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/rtl/exceptions.h"
#include "tests/lib/controls/image_fixture.h"

namespace {

// Counts what a data-aware descendant is asked to do.
class TCountingFocusImage : public TQzFocusImage {
public:
    explicit TCountingFocusImage(TComponent* owner) : TQzFocusImage(owner) {}
    // Both overrides only count and do not call the inherited method, so a test can tell a post
    // from a cancel without any data behind the image.
    void UpdateData() override { ++Posts; }
    void ResetData() override { ++Resets; }
    int Posts = 0;
    int Resets = 0;
};

// A control that notes the library's bus messages it is sent.
class TBusListener : public TQzPanel {
public:
    explicit TBusListener(TComponent* owner) : TQzPanel(owner) {}
    std::vector<std::pair<Integer, LPARAM>> Heard;

protected:
    void WndProc(TMessage& message) override {
        // The message is noted and then still handed to the panel, so listening does not change
        // the answer the sender gets. Each entry holds WParam first, which the last grid test
        // reads as the message code, then LParam.
        if (message.Msg == MasterMessage()) Heard.emplace_back(Integer(message.WParam), message.LParam);
        TQzPanel::WndProc(message);
    }
};

class FocusImageTest : public ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        Form = NewForm();
        Image = NewImage<TCountingFocusImage>(Form);
        Other = NewImage<TCountingFocusImage>(Form, 200);
        // Every test starts with the focus already in Image and the entry settled. Other exists so
        // that the focus has somewhere to go when a test leaves Image.
        Image->SetFocus();
        Settle();
    }
    // The letter is used as a virtual key code, so it must be a capital: 'C' is the C key, while a
    // small 'c' has the code of a numpad key. Control stays down around the letter and is released
    // before the messages are settled.
    void Ctrl(char letter) {
        Display->KeyDown(VK_CONTROL);
        Keys({Word(letter)});
        Display->KeyUp(VK_CONTROL);
        Settle();
    }
    TForm* Form = nullptr;
    TCountingFocusImage* Image = nullptr;
    TCountingFocusImage* Other = nullptr;
};

TEST_F(FocusImageTest, TheClipboardKeysCopyCutAndPasteUnderTheirConditions) {
    ASSERT_TRUE(Image->Focused());
    Image->Picture()->SetGraphic(SampleBitmap().get());
    Image->SetReadOnly(true);
    Ctrl('C');
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP)) << "copying works on a read-only image";
    Ctrl('X');
    EXPECT_FALSE(Image->IsEmpty()) << "no cut from a read-only image";
    Image->SetReadOnly(false);
    Ctrl('X');
    EXPECT_TRUE(Image->IsEmpty());

    Image->SetReadOnly(true);
    // The copy above has already put a bitmap on the clipboard, so it is the read-only state that
    // stops this paste and not a lack of something to paste. The next attempt turns this round:
    // writable image, but only text on the clipboard.
    Ctrl('V');
    EXPECT_TRUE(Image->IsEmpty()) << "no paste into a read-only image";
    Image->SetReadOnly(false);
    Clipboard()->SetAsText("words");
    Ctrl('V');
    EXPECT_TRUE(Image->IsEmpty()) << "no bitmap on the clipboard";
    // The odd size marks this bitmap, so a width of 24 afterwards shows that the picture came from
    // this assignment.
    Clipboard()->Assign(SampleBitmap(24, 12).get());
    Ctrl('V');
    ASSERT_FALSE(Image->IsEmpty());
    EXPECT_EQ(Image->Picture()->Width(), 24);
}

TEST_F(FocusImageTest, TheClipboardMessagesDoTheSame) {
    Image->Picture()->SetGraphic(SampleBitmap().get());
    Image->Perform(WM_COPY);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    Image->Perform(WM_CUT);
    EXPECT_TRUE(Image->IsEmpty());
    Image->Perform(WM_PASTE);
    EXPECT_FALSE(Image->IsEmpty());
    // The answer is a set of flags and only one bit is tested. Without DLGC_WANTARROWS a dialog
    // would use the arrow keys to move the focus instead of passing them to the image.
    EXPECT_NE(Image->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, 0u);
}

TEST_F(FocusImageTest, ItsAdapterPutsThePictureOnTheClipboardTheImagesDoesNot) {
    Image->Picture()->SetGraphic(SampleBitmap().get());
    Clipboard()->Assign(Image->Blob());
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));

    TQzImage* plain = NewImage(Form, 300);
    // Both images hold the same kind of picture, so the exception comes from the class of the
    // image and not from its content.
    plain->Picture()->SetGraphic(SampleBitmap().get());
    EXPECT_THROW(Clipboard()->Assign(plain->Blob()), Exception);
}

TEST_F(FocusImageTest, AChangeStartsAnEditThatLeavingPostsOnce) {
    int starts = 0, inplaceStarts = 0;
    Image->OnStartEdit = [&](TObject*) { ++starts; };
    Image->OnInplaceStartEdit = [&](TObject*) { ++inplaceStarts; };
    Image->LoadFrom(SampleBitmap().get());
    // The second load arrives while the first one's edit is still open, so neither start event
    // fires again.
    Image->LoadFrom(SampleBitmap(10, 10).get());
    EXPECT_EQ(starts, 1) << "one start per edit";
    EXPECT_EQ(inplaceStarts, 1);
    EXPECT_TRUE(Image->Editing());
    EXPECT_TRUE(Image->Modified());

    // Leaving calls UpdateData once and closes the edit, but leaves Modified as it was.
    Other->SetFocus();
    Settle();
    EXPECT_EQ(Image->Posts, 1);
    EXPECT_FALSE(Image->Editing());
    EXPECT_TRUE(Image->Modified()) << "modified until the next entry says otherwise";

    Image->SetFocus();
    Other->SetFocus();
    Settle();
    EXPECT_EQ(Image->Posts, 1) << "no change, no second post";

    Image->LoadFrom(SampleBitmap().get());
    // Cancelling closes the edit through ResetData instead of UpdateData, and needs no change of
    // focus.
    Image->CancelEdit();
    EXPECT_EQ(Image->Resets, 1);
    EXPECT_FALSE(Image->Editing());
}

TEST_F(FocusImageTest, LockedChecksSilenceTheStartOfAnEditButNotTheEdit) {
    auto* companion = new TQzCForm(Form);
    // The lock is held by the form's companion, not by the image. It stops the OnStartEdit call
    // only; the image still goes into its editing and modified state.
    companion->LockChecks();
    int starts = 0;
    Image->OnStartEdit = [&](TObject*) { ++starts; };
    Image->LoadFrom(SampleBitmap().get());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Image->Editing());
    EXPECT_TRUE(Image->Modified());
}

TEST_F(FocusImageTest, EnteringClearsModifiedWhenTheApplicationSaysSo) {
    Image->LoadFrom(SampleBitmap().get());
    // The first trip out and back runs before the option is set and shows that Modified survives
    // it. The second makes the same moves with the option on, so the option alone accounts for the
    // difference.
    Other->SetFocus();
    Image->SetFocus();
    Settle();
    EXPECT_TRUE(Image->Modified());
    QzApplication->SetFocusModified(true);
    Other->SetFocus();
    Image->SetFocus();
    Settle();
    EXPECT_FALSE(Image->Modified());
}

TEST_F(FocusImageTest, ARequiredEmptyImageKeepsTheFocusWhenLeft) {
    Image->SetRequired(true);
    Image->SetName("Portrait");
    Image->Picture()->SetGraphic(SampleBitmap().get());
    // Clearing counts as a change and opens an edit. That matters because the required check runs
    // only when there is something to post: an image that was merely empty would be left without
    // complaint.
    Image->Blob()->Clear();  // the user erased it
    // The error reaches the user through the application.
    String raised;
    ::Application->OnException = [&](TObject*, Exception* e) { raised = e->Message(); };
    // Depending on where the error surfaces, it comes to the application's handler or out of these
    // calls. Both ways fill the same string.
    try {
        Other->SetFocus();
        Settle();
    } catch (const Exception& e) {
        raised = e.Message();
    }
    ::Application->OnException = nullptr;
    EXPECT_EQ(raised, "(Portrait) Required value.");
    EXPECT_TRUE(Image->Focused());
    // The check comes before the post, so a refused exit loses nothing: the edit stays open and
    // the same edit is posted once the check is switched off below.
    EXPECT_EQ(Image->Posts, 0);
    EXPECT_TRUE(Image->Editing());

    Image->SetRequiredOnExit(false);
    Other->SetFocus();
    Settle();
    EXPECT_EQ(Image->Posts, 1) << "without the check on exit it posts";
}

TEST_F(FocusImageTest, APictureLoadedByAGridIsNoEdit) {
    int starts = 0;
    Image->OnStartEdit = [&](TObject*) { ++starts; };
    Image->SetRequired(true);
    // Both changes are made between the two SetInplaceLoading calls. The image ends up required
    // and empty, which would hold the focus if either change had opened an edit.
    Image->SetInplaceLoading(true);
    Image->LoadFrom(SampleBitmap().get());
    Image->Blob()->Clear();
    Image->SetInplaceLoading(false);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(Image->Editing());
    EXPECT_FALSE(Image->Modified());
    EXPECT_NO_THROW(Other->SetFocus()) << "nothing to post, so no required check either";
    Settle();
    EXPECT_EQ(Image->Posts, 0);
}

TEST_F(FocusImageTest, AGridThatUsesItIsAskedAboutAndToldOfItsEnd) {
    auto* grid = new TBusListener(Form);
    grid->SetParent(Form);
    Image->SetInplaceOwner(grid);
    // The answer to this message is the grid's own pointer carried in the LRESULT, so the sender
    // can treat the grid as the control in question.
    EXPECT_EQ(SendMasterMessage(Image, mmcFocusStandIn, 0), reinterpret_cast<LRESULT>(grid));
    Image->SetRequired(true);
    EXPECT_NO_THROW(SendMasterMessage(Image, mmcValidate, 0)) << "no required check as an in-place editor";
    // Destroying the image is what sends the notice. Only the last entry is compared, as the grid
    // may have heard other messages before. The pointer is cleared because the object is gone.
    delete Image;
    Image = nullptr;
    ASSERT_FALSE(grid->Heard.empty());
    EXPECT_EQ(grid->Heard.back().first, mmcDesignControlDestroyed);
}

TEST_F(FocusImageTest, ThePopupMenuOffersTheEditorOnlyWhenAsked) {
    // The same image opens its menu twice, first with the item and then without, so the menu has
    // to follow a change made after it was first shown.
    for (bool show : {true, false}) {
        Image->SetShowEditItem(show);
        const TPoint p = At(*Image, 50, 50);
        // The Escape has to be arranged before the click, since the menu opens during the click
        // and something must close it for the test to go on.
        WhenMenuOpen([this] { Keys({VK_ESCAPE}); });
        Display->Click(p.X, p.Y, rmbRight);
        Settle();
        ASSERT_NE(Image->AutoPopupMenu(), nullptr);
        EXPECT_EQ(MenuItem(Image->AutoPopupMenu(), imlEdit) != nullptr, show);
        // Two entries go when the option is off, not one: 9 with the edit item and 7 without.
        EXPECT_EQ(Image->AutoPopupMenu()->Items()->Count(), show ? 9 : 7);
    }
}

}  // namespace
