// The image bar: what its type label says, when its buttons are enabled,
// loading, saving and clearing through its buttons with the dialogs
// answered as a user would, and which image it is bound to.
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/data/fields.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/exceptions.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/controls/image_fixture.h"

namespace {

namespace fs = std::filesystem;

// An image bound to a data field, as the data-aware images are.
template <class Base>
class TFieldImage : public Base {
public:
    explicit TFieldImage(TComponent* owner) : Base(owner) {}
    TField* GetField() override { return Field; }
    // The image only points at the field. The test owns it and must keep it alive for as long as
    // the bar can ask the image for it.
    TField* Field = nullptr;
};

class ImageBarTest : public ImageTest {
protected:
    // The bar starts without an image. Each test binds its own, so what SetUp leaves behind is
    // also the state the first test checks.
    void SetUp() override {
        ImageTest::SetUp();
        Form = NewForm(100, 100, 500, 300);
        Bar = new TQzImageBar(Form);
        Bar->SetParent(Form);
        Bar->SetBounds(20, 200, 200, 30);
        Bar->UpdateState();
        Settle();
    }
    TQzBasicLabel* TypeLabel() const { return dynamic_cast<TQzBasicLabel*>(Bar->GetElement(iesType)); }
    // The cast gives null when the element is missing or is not a speed button, and the callers
    // use the result unchecked. Ask only for the load, save and clear elements here.
    TQzCustomSpeedButton* Button(TQzImageBarElement element) const {
        return dynamic_cast<TQzCustomSpeedButton*>(Bar->GetElement(element));
    }
    bool Enabled(TQzImageBarElement element) const { return Button(element)->IsEnabledEffective(); }
    String TypeText() const { return VarToStr(TypeLabel()->Value()); }

    TForm* Form = nullptr;
    TQzImageBar* Bar = nullptr;
};

TEST_F(ImageBarTest, ABarWithoutImageSaysEmptyAndOffersNothing) {
    EXPECT_EQ(TypeText(), "(Empty)");
    EXPECT_FALSE(TypeLabel()->Enabled());
    for (auto element : {iesLoadImage, iesSaveImage, iesClearImage}) EXPECT_FALSE(Enabled(element)) << element;
    // Indexes 0 to 3 are the type label and the three buttons. With nothing to offer they are
    // disabled, not hidden.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Bar->GetElementVisible(i)) << i;
}

// The type label says what it holds in the language chosen after the bar
// was placed, as the buttons' hints do.
TEST_F(ImageBarTest, TheTypeLabelFollowsAChangeOfLanguage) {
    ASSERT_EQ(TypeText(), "(Empty)");
    TQzPkgStringsLabels& labels = QzApplication->PkgLanguage()->SystemStrings().Labels();
    constexpr Integer EmptyLabel = 78;
    labels.Delete(labels.FindById(EmptyLabel));
    labels.Add(EmptyLabel, "Vac\u00edo", "Vac\u00edo");
    // The texts were changed directly in the table, so the notice of a new language is sent by
    // hand. The label is read after it.
    NotifyForm(Form, mmcLanguageChanged, 0);
    Settle();
    EXPECT_EQ(TypeText(), "(Vac\u00edo)");
}

TEST_F(ImageBarTest, TheButtonsFollowTheImagesStateAndTheBarsRules) {
    struct TCase {
        const char* what;
        bool filled, readOnly, syncState, alwaysSave, barReadOnly;
        bool load, save, clear;
    };
    // The rows follow three rules. Load needs a bar that is not read-only and an image that is
    // writable or not in step. Clear needs the same and a picture. Save needs a picture and either
    // that same permission or alwaysSave. For example, "read-only, always save" fails the
    // permission, so load and clear are off, but it has a picture and alwaysSave, so save is on.
    const TCase cases[] = {
        {"empty", false, false, true, false, false, true, false, false},
        {"filled", true, false, true, false, false, true, true, true},
        {"read-only, in step", true, true, true, false, false, false, false, false},
        {"read-only, not in step", true, true, false, false, false, true, true, true},
        {"read-only, empty, not in step", false, true, false, false, false, true, false, false},
        {"read-only, always save", true, true, true, true, false, false, true, false},
        {"always save needs a picture", false, true, true, true, false, false, false, false},
        {"the bar itself read-only", true, false, true, false, true, false, false, false},
        {"the bar read-only, always save", true, false, true, true, true, false, true, false},
    };
    // Every row runs against both image classes, since the bar has to treat them alike through the
    // image host.
    for (int kind = 0; kind < 2; ++kind) {
        for (const TCase& c : cases) {
            TControl* control = kind == 0 ? static_cast<TControl*>(NewImage<TQzImage>(Form))
                                          : static_cast<TControl*>(NewImage<TQzFocusImage>(Form));
            TQzImageHost* host = AsImageHost(control);
            // The control is held as a plain TControl, so SetReadOnly is reached by a cast to the
            // concrete class. A cast that does not fit gives null and is skipped.
            if (auto* image = dynamic_cast<TQzImage*>(control)) image->SetReadOnly(c.readOnly);
            if (auto* image = dynamic_cast<TQzFocusImage*>(control)) image->SetReadOnly(c.readOnly);
            if (c.filled) host->GetPicture()->SetGraphic(SampleBitmap().get());
            Bar->SetSyncState(c.syncState);
            Bar->SetAlwaysSave(c.alwaysSave);
            Bar->SetReadOnly(c.barReadOnly);
            Bar->SetImage(control);
            // The bar's rules and the image are all set first, and one UpdateState then brings the
            // buttons in line before they are read.
            Bar->UpdateState();
            const String what = String(c.what) + (kind == 0 ? " (image)" : " (focus image)");
            EXPECT_EQ(Enabled(iesLoadImage), c.load) << what;
            EXPECT_EQ(Enabled(iesSaveImage), c.save) << what;
            EXPECT_EQ(Enabled(iesClearImage), c.clear) << what;
            EXPECT_TRUE(TypeLabel()->Enabled()) << what;
            // The image is still bound when it is freed. A bar that kept the pointer would hold a
            // dangling one when the next round binds its own image.
            delete control;
            EXPECT_EQ(Bar->Image(), nullptr) << "a freed image leaves the bar: " << what;
        }
    }
}

TEST_F(ImageBarTest, TheTypeLabelNamesTheFormatAndFollowsThePicture) {
    TQzImage* image = NewImage(Form);
    Bar->SetImage(image);
    EXPECT_EQ(TypeText(), "(Empty)");
    // No UpdateState is called in this test. Each new text or button state therefore depends on
    // the image telling the bar about its change.
    image->Blob()->LoadFromFile(SampleFile("bmp"));
    EXPECT_EQ(TypeText(), "(Bitmap)") << "the image tells its bar";
    EXPECT_TRUE(Enabled(iesClearImage));
    image->Blob()->LoadFromFile(SampleFile("gif"));
    EXPECT_EQ(TypeText(), "(Gif)");
    image->Blob()->LoadFromFile(SampleFile("png"));
    EXPECT_EQ(TypeText(), "(Png)");
    image->Blob()->Clear();
    EXPECT_EQ(TypeText(), "(Empty)");
    EXPECT_FALSE(Enabled(iesSaveImage));
    image->SetReadOnly(true);
    EXPECT_FALSE(Enabled(iesLoadImage)) << "a change of the image's state reaches the bar";
}

TEST_F(ImageBarTest, AnImageOnAFieldThatHoldsNoPictureDisablesTheBar) {
    struct TCase {
        const char* what;
        bool blob, null;
        const char* text;
        bool load;
    };
    // The image is empty in both rows, so the label reads the same and only the load button tells
    // them apart: a string field cannot take a picture, a blob field can.
    const TCase cases[] = {
        {"a text field", false, true, "(Empty)", false},
        {"an empty picture field", true, true, "(Empty)", true},
    };
    for (const TCase& c : cases) {
        auto* image = NewImage<TFieldImage<TQzImage>>(Form);
        std::unique_ptr<TField> field;
        if (c.blob) field = std::make_unique<TBlobField>(nullptr);
        else field = std::make_unique<TStringField>(nullptr);
        image->Field = field.get();
        Bar->SetImage(image);
        Bar->UpdateState();
        EXPECT_EQ(TypeText(), c.text) << c.what;
        EXPECT_EQ(Enabled(iesLoadImage), c.load) << c.what;
        // The order matters: the bar lets go of the image, the image is deleted, and the field
        // goes last at the end of the round, so nothing is left pointing at a freed object.
        Bar->SetImage(nullptr);
        delete image;
    }
}

TEST_F(ImageBarTest, LoadSaveAndClearThroughTheButtons) {
    TQzImage* image = NewImage(Form);
    image->SetRegistryDirectory("Bar/Folder");
    Bar->SetImage(image);
    const String bitmap = SampleFile("bmp");
    const String gif = SampleFile("gif");
    std::vector<String> events;
    // The name is passed by reference and the bar loads whatever it holds afterwards. The dialog
    // gives sample.bmp and the handler puts sample.gif there, so the picture becomes a TGIFImage
    // and AfterLoad reports the gif.
    Bar->BeforeLoad = [&](TObject*, String& name) {
        events.push_back("before load " + fs::path(name).filename().string());
        name = gif;  // the handler may choose another file
    };
    Bar->AfterLoad = [&](TObject*, String& name) {
        events.push_back("after load " + fs::path(name).filename().string());
    };
    Bar->BeforeSave = [&](TObject*, String& name) {
        events.push_back("before save " + fs::path(name).filename().string());
    };
    Bar->AfterSave = [&](TObject*, String& name) {
        events.push_back("after save " + fs::path(name).filename().string());
    };
    Bar->BeforeClear = [&](TObject*) { events.push_back("before clear"); };
    Bar->AfterClear = [&](TObject*) { events.push_back("after clear"); };

    // The answer must be ready before the click, because the click itself opens the dialog.
    AnswerFileDialog(bitmap);
    ClickCentre(*Button(iesLoadImage));
    ASSERT_FALSE(image->IsEmpty());
    EXPECT_EQ(image->Picture()->Graphic()->ClassName(), "TGIFImage");
    // The folder of the chosen file is stored under the image's registry directory, "Bar/Folder".
    EXPECT_EQ(QzApplication->ReadUserString("Bar/Folder", ""), Folder.string());

    // The name has no extension. The bar adds the one of the current picture before BeforeSave
    // runs, so the handler already sees "fresh.gif".
    AnswerFileDialog((Folder / "fresh").string());
    ClickCentre(*Button(iesSaveImage));
    EXPECT_TRUE(fs::exists(Folder / "fresh.gif")) << "a new name, with the picture's extension";

    // The first answer is Cancel and keeps the picture. The event list below holds a single
    // "before clear" although two questions were asked, so BeforeClear runs only after the user
    // has agreed.
    Answer = bkiCancel;
    ClickCentre(*Button(iesClearImage));
    EXPECT_FALSE(image->IsEmpty());
    Answer = bkiOK;
    ClickCentre(*Button(iesClearImage));
    EXPECT_TRUE(image->IsEmpty());
    ASSERT_EQ(Questions.size(), 2u);
    EXPECT_EQ(Questions[1].Text, "The image will be erased. Do you want to continue?");
    EXPECT_EQ(events, (std::vector<String>{"before load sample.bmp", "after load sample.gif", "before save fresh.gif",
                                           "after save fresh.gif", "before clear", "after clear"}));
}

// A name typed without its extension still names the file the picture goes
// into: when that one exists, the bar asks before replacing it, as the
// memo bar does, and a No keeps it.
TEST_F(ImageBarTest, SavingOverAnExistingFileAsksFirst) {
    TQzImage* image = NewImage(Form);
    Bar->SetImage(image);
    AnswerFileDialog(SampleFile("gif"));
    ClickCentre(*Button(iesLoadImage));
    ASSERT_FALSE(image->IsEmpty());
    const fs::path kept = Folder / "kept.gif";

    struct TCase {
        const char* typed;
        bool yes;
    };
    // The No rounds come with and without the extension, since both must lead to the same question
    // about kept.gif. The Yes round comes last.
    for (const TCase& c : {TCase{"kept", false}, TCase{"kept.gif", false}, TCase{"kept", true}}) {
        // The file is written anew in each round with exactly 3 bytes. A size of 3 afterwards
        // means it was left alone, and another size means the picture replaced it.
        WriteBytes(kept.string(), {1, 2, 3});
        std::vector<String> asked;
        // 1 the name typed, 2 the question answered, 3 the dialog given up
        // after a No (it asks for another name then).
        int step = 0;
        // Clicking the save button does not return until the dialogs are closed, so they are
        // answered from here as each one becomes active. The step tells a first visit to the file
        // dialog from the return to it after a No.
        Screen->OnActiveFormChange = [&](TObject*) {
            TCustomForm* form = Screen->ActiveForm();
            if (!form) return;
            if (As<TFileDialogForm>(form)) {
                if (step == 0) {
                    // The step moves on before the keys are sent, because they can change the
                    // active form and so call this handler again while it is still running.
                    step = 1;
                    Display->TypeText((Folder / c.typed).string());
                    Keys({VK_RETURN});
                } else if (step == 2) {
                    step = 3;
                    Keys({VK_ESCAPE});
                }
                return;
            }
            auto* text = dynamic_cast<TLabel*>(form->FindComponent("MessageText"));
            // A form without a "MessageText" label is not the question, and a question is answered
            // only once, directly after a name was typed.
            if (!text || step != 1) return;
            step = 2;
            asked.push_back(text->Caption());
            auto& button = *static_cast<TControl*>(form->FindComponent(c.yes ? "YesButton" : "NoButton"));
            // The click takes screen coordinates, so the middle of the button is converted from
            // its own.
            const TPoint p = button.ClientToScreen(TPoint{button.Width() / 2, button.Height() / 2});
            Display->Click(p.X, p.Y);
        };
        ClickCentre(*Button(iesSaveImage));
        // The handler refers to locals of this round and must be removed before they go out of
        // scope.
        Screen->OnActiveFormChange = nullptr;
        EXPECT_EQ(asked, std::vector<String>{"File 'kept.gif' already exists. Do you want overwrite it?"}) << c.typed;
        EXPECT_EQ(fs::file_size(kept) != 3, c.yes) << c.typed << (c.yes ? " yes" : " no");
    }
}

TEST_F(ImageBarTest, ClearingAsksThroughTheLibrarysMessageBox) {
    // The hooks for message dialogs are emptied and the library's own installed, so that clearing
    // opens a real box instead of taking a prepared answer. They are removed again at the end of
    // the test.
    SetMessageDialogs(nullptr, nullptr, nullptr);
    InstallLibraryMessageDialogs();
    TQzImage* image = NewImage(Form);
    image->Picture()->SetGraphic(SampleBitmap().get());
    Bar->SetImage(image);
    struct TCase {
        bool clickOk;
        bool erased;
    };
    // Cancel comes first because it keeps the picture, which the second round then needs for
    // something to erase.
    for (const TCase& c : {TCase{false, false}, TCase{true, true}}) {
        String text;
        WhenActive<TFrMessage>([&](TFrMessage& box) {
            // The text starts empty and is set only when the box appears, so the check below also
            // fails if no box was shown.
            text = box.ButtonControls().size() == 2 ? "two buttons" : "other buttons";
            if (!c.clickOk) {
                Keys({VK_RETURN});  // the default button is Cancel
                return;
            }
            TControl& ok = *box.ButtonControls()[0];
            const TPoint p = ok.ClientToScreen(TPoint{ok.Width() / 2, ok.Height() / 2});
            Display->Click(p.X, p.Y);
        });
        ClickCentre(*Button(iesClearImage));
        EXPECT_EQ(text, "two buttons");
        EXPECT_EQ(image->IsEmpty(), c.erased) << c.clickOk;
    }
    RemoveLibraryMessageDialogs();
}

TEST_F(ImageBarTest, AFailedLoadRaisesSkipsAfterLoadAndStillKeepsTheFolder) {
    TQzImage* image = NewImage(Form);
    image->SetRegistryDirectory("Bar/Folder");
    // The image holds a picture before the load, so finding it empty afterwards shows that the
    // failed load removed the old one.
    image->Picture()->SetGraphic(SampleBitmap().get());
    Bar->SetImage(image);
    const String bad = (Folder / "bad.bmp").string();
    // The file starts with the bitmap signature but ends after 4 bytes, far short of the 14 that a
    // bitmap file header takes, so reading it must fail.
    WriteBytes(bad, {'B', 'M', 0, 0});
    bool after = false;
    Bar->AfterLoad = [&](TObject*, String&) { after = true; };
    String raised;
    ::Application->OnException = [&](TObject*, Exception* e) { raised = e->Message(); };
    AnswerFileDialog(bad);
    ClickCentre(*Button(iesLoadImage));
    ::Application->OnException = nullptr;
    EXPECT_FALSE(raised.empty());
    EXPECT_FALSE(after);
    EXPECT_TRUE(image->IsEmpty()) << "no earlier picture shown as if it were the file";
    EXPECT_EQ(QzApplication->ReadUserString("Bar/Folder", ""), Folder.string());
}

TEST_F(ImageBarTest, AnImageBelongsToOneBarAndOnlyImagesCanBeBound) {
    TQzImage* image = NewImage(Form);
    Bar->SetImage(image);
    auto* second = new TQzImageBar(Form);
    second->SetParent(Form);
    // The image is not released from the first bar beforehand. Binding it to the second has to
    // update three places: the first bar's image, the second bar's image and the image's own link
    // to its bar.
    second->SetImage(image);
    EXPECT_EQ(Bar->Image(), nullptr) << "taken away from the first bar";
    EXPECT_EQ(second->Image(), image);
    EXPECT_EQ(image->ImageBar(), second);

    auto* label = new TQzLabel(Form);
    try {
        // The object is refused before anything is changed, so the second bar keeps the image it
        // had.
        second->SetImage(label);
        ADD_FAILURE() << "a label is no image";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid Object");
    }
    EXPECT_EQ(second->Image(), image) << "the binding stays";
    // The link is cleared from this side too: when a bar is freed, its image must not go on
    // pointing at it.
    delete second;
    EXPECT_EQ(image->ImageBar(), nullptr) << "a freed bar leaves its image";
}

TEST_F(ImageBarTest, ElementsShowIsStoredAndReadBack) {
    Bar->SetName("Bar1");
    // A set equal to the default is left out of the form text. The property is written only after
    // the type element is taken out below.
    EXPECT_EQ(FormText(Bar).find("ElementsShow"), String::npos) << "all four is the default";
    Bar->SetElementsShow(TQzImageBarElementsShow{iesLoadImage, iesSaveImage, iesClearImage});
    const String text = FormText(Bar);
    EXPECT_NE(text.find("ElementsShow = [iesLoadImage, iesSaveImage, iesClearImage]"), String::npos) << text;

    auto* again = new TQzImageBar(Form);
    again->SetParent(Form);
    // The text is read into a second bar that still has all four elements, so the missing type
    // label can only come from the stored set.
    ReadFormText(text, again);
    again->UpdateState();
    EXPECT_EQ(again->ElementsShow(), (TQzImageBarElementsShow{iesLoadImage, iesSaveImage, iesClearImage}));
    EXPECT_FALSE(again->GetElementVisible(iesType));
    EXPECT_TRUE(again->GetElementVisible(iesLoadImage));
}

TEST_F(ImageBarTest, TheButtonsTakeTheirHintsFromTheBar) {
    // The load button starts with the string id 30 as its hint.
    EXPECT_EQ(Button(iesLoadImage)->CaptionId()->Id(), 30);
    Bar->SetHintSave("Keep it");
    // A hint given as plain text replaces the link to the string table, and the id becomes -1 to
    // say there is none.
    EXPECT_EQ(Button(iesSaveImage)->CaptionId()->Id(), -1);
    EXPECT_EQ(Button(iesSaveImage)->Hint(), "Keep it");
    TQzMemoryLabel label("", false, -1);
    // The label starts with the id -1, and SetLabel points it at entry 106 of "System". The clear
    // button must then carry that id, which is the opposite way from the plain text above.
    label.SetLabel("System", 106);
    Bar->SetHintClearId(&label);
    EXPECT_EQ(Button(iesClearImage)->CaptionId()->Id(), 106);
}

}  // namespace
