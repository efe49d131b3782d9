// The image control: every graphic format of the registry, the picture's
// class following what was loaded, the required check, the automatic popup
// menu and its actions with the file dialogs answered as a user would, and
// bad pictures that must leave an empty image.
#include <cstring>
#include <fstream>

#include "lib/controls/image_menu.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/image_clipboard.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/string_list.h"
#include "platform/graphics/global_memory.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/clipboard.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/controls/image_fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the image control as a user and a form would: pictures come in from files, the clipboard,
// other adapters and form text, and go out the same ways. Most tests make a control with NewImage,
// act on its Blob, its Picture or its menu, and then look at IsEmpty, the graphic's class and
// size, or painted pixels. Menu actions go through RightClick and Choose, with the answers to
// dialogs and questions prepared beforehand. Near compares each colour channel within a tolerance,
// since JPEG does not keep colours exactly.
bool Near(uint32_t rgb, TColor color, int tolerance = 40) {
    const COLORREF c = ColorToRGB(color);
    return std::abs(int((rgb >> 16) & 0xFF) - int(GetRValue(c))) <= tolerance &&
           std::abs(int((rgb >> 8) & 0xFF) - int(GetGValue(c))) <= tolerance &&
           std::abs(int(rgb & 0xFF) - int(GetBValue(c))) <= tolerance;
}

// Opens the automatic menu with a real right-click and picks items from it by label number.
// RightClick returns the menu after it has been closed, or null when none was built; Choose then
// calls Click on the item directly. The assertions in Choose leave only Choose itself, so the
// calling test goes on after a failure there.
class ImageControlTest : public ImageTest {
protected:
    // A right-click on the control; the menu that comes up is closed again.
    template <class T>
    TQzPopupMenu* RightClick(T& image) {
        const TPoint p = At(image, image.Width() / 2, image.Height() / 2);
        // Prepared before the click, because Escape has to be sent from inside the menu's own
        // loop.
        WhenMenuOpen([this] { Keys({VK_ESCAPE}); });
        Display->Click(p.X, p.Y, rmbRight);
        Settle();
        // The timer keeps polling until a menu opens, so a forgotten one would send its Escape
        // into the next menu.
        MenuTimer->SetEnabled(false);  // when no menu came up
        return image.AutoPopupMenu();
    }
    // Right-clicks the control and clicks the menu's item `labelId`.
    template <class T>
    void Choose(T& image, Integer labelId) {
        TQzPopupMenu* menu = RightClick(image);
        ASSERT_NE(menu, nullptr);
        TQzMenuItem* item = MenuItem(menu, labelId);
        ASSERT_NE(item, nullptr) << labelId;
        ASSERT_TRUE(item->Enabled()) << labelId;
        item->Click();
        Settle();
    }
};

// One row per file extension, with what the control must report after loading that file.
struct TFormatCase {
    const char* extension;
    const char* className;
    const char* description;
    int width, height;  // as shown with the default quality
    bool twoColours;    // the left and right halves differ
};

// The JPEG rows expect 20 x 15 from a 40 x 30 file because the default quality decodes at half
// size. The icon and metafile rows have one colour, as SampleFile draws them entirely in
// SampleLeft.
const TFormatCase Formats[] = {
    {"bmp", "TBitmap", "Bitmap", 40, 30, true},      {"ico", "TIcon", "Icon", 40, 30, false},
    {"wmf", "TMetafile", "Metafile", 40, 30, false}, {"emf", "TMetafile", "Metafile", 40, 30, false},
    {"jpg", "TJPEGImage", "JPeg", 20, 15, true},     {"jpeg", "TJPEGImage", "JPeg", 20, 15, true},
    {"gif", "TGIFImage", "Gif", 40, 30, true},       {"imqz", "TQzImageIMQZ", "QzImage", 40, 30, true},
};

TEST_F(ImageControlTest, EveryRegisteredFormatLoadsShowsItselfAndSavesInItsOwnFormat) {
    TForm* form = NewForm();
    for (const TFormatCase& c : Formats) {
        TQzImage* image = NewImage(form);
        image->Blob()->LoadFromFile(SampleFile(c.extension));
        Settle();
        ASSERT_FALSE(image->IsEmpty()) << c.extension;
        EXPECT_EQ(image->Picture()->Graphic()->ClassName(), c.className) << c.extension;
        EXPECT_EQ(image->GraphicClass(), c.className) << "the class follows the picture loaded: " << c.extension;
        EXPECT_EQ(GetGraphicDescription(image->DialogGraphicClass()), c.description) << c.extension;
        EXPECT_EQ(image->Picture()->Width(), c.width) << c.extension;
        EXPECT_EQ(image->Picture()->Height(), c.height) << c.extension;

        // Both points lie just inside the drawn picture at half its height. A centred 40 x 30
        // picture runs from 32 to 72, so x = 34 and x = 69 are read; loading alone would not show
        // that the picture is painted.
        const TRect r = image->GetImageRect();
        EXPECT_TRUE(Near(ControlPixel(*image, r.Left + 2, r.Top + r.Height() / 2), SampleLeft)) << c.extension;
        const TColor right = c.twoColours ? SampleRight : SampleLeft;
        EXPECT_TRUE(Near(ControlPixel(*image, r.Right - 3, r.Top + r.Height() / 2), right)) << c.extension;

        // The saved file is loaded into a second control to prove that it is complete and kept its
        // format. For a JPEG the width is 20 again and not 10, so the file holds the full-size
        // picture and not the halved one.
        const String saved = (Folder / (String("saved.") + c.extension)).string();
        image->Blob()->SaveToFile(saved);
        TQzImage* again = NewImage(form, 150);
        again->Blob()->LoadFromFile(saved);
        ASSERT_FALSE(again->IsEmpty()) << c.extension;
        EXPECT_EQ(again->Picture()->Graphic()->ClassName(), c.className) << c.extension;
        EXPECT_EQ(again->Picture()->Width(), c.width) << c.extension;
        delete again;
        delete image;
    }
}

TEST_F(ImageControlTest, TheQualityChoosesTheJpegScale) {
    struct TCase {
        TQzQualityGraphic quality;
        int width;
    };
    const String file = SampleFile("jpg", 80, 40);
    TForm* form = NewForm();
    // Each step halves the decoded width: 80, 40, 20, 10. Quality and auto-size are set before
    // loading, so the control takes its size from the load itself; the 6 extra pixels are the
    // frame, 2 x (2 + 1).
    for (const TCase& c : {TCase{qugHigh, 80}, TCase{qugMiddle, 40}, TCase{qugLow, 20}, TCase{qugVeryLow, 10}}) {
        TQzImage* image = NewImage(form);
        image->Image()->SetQuality(c.quality);
        image->SetAutoSize(true);
        image->Blob()->LoadFromFile(file);
        EXPECT_EQ(image->Picture()->Width(), c.width) << int(c.quality);
        EXPECT_EQ(image->Width(), c.width + 6) << "auto-size uses the decoded size";
        delete image;
    }
}

TEST_F(ImageControlTest, SettingTheGraphicClassEmptiesThePictureUnlessTheNameIsTheSame) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->Picture()->SetGraphic(SampleBitmap().get());
    // Two comparisons are at work here. Setting the name the control already has changes nothing,
    // and that test respects letter case, so "tbitmap" counts as a new class and empties the
    // picture. The lookup that follows ignores case and stores the registered spelling.
    image->SetGraphicClass("TBitmap");
    EXPECT_FALSE(image->IsEmpty()) << "the current name";
    image->SetGraphicClass("tbitmap");
    EXPECT_TRUE(image->IsEmpty()) << "compared with its letter case";
    EXPECT_EQ(image->GraphicClass(), "TBitmap") << "looked up without it";

    image->Picture()->SetGraphic(SampleBitmap().get());
    // A blank name and an unknown one both end as no class at all, and the picture is gone as
    // well.
    image->SetGraphicClass("  ");
    EXPECT_TRUE(image->IsEmpty());
    EXPECT_EQ(image->GraphicClass(), "");
    image->SetGraphicClass("TNoSuchGraphic");
    EXPECT_EQ(image->GraphicClass(), "");
    EXPECT_EQ(image->DialogGraphicClass(), nullptr);
}

TEST_F(ImageControlTest, TheRequiredCheckNamesTheCaptionAndTakesTheOwnText) {
    struct TCase {
        const char* what;
        bool required, filled, withName;
        const char* text;
        Integer textId;
        const char* message;  // empty: no error
    };
    // The caption goes in front in brackets when the name is wanted, and a full stop is added to a
    // text that has none; the text with number 70 already ends in a question mark and stays as it
    // is. A text number replaces the control's own text, hence "ignored".
    const TCase cases[] = {
        {"not required", false, false, true, "", -1, ""},
        {"required and filled", true, true, true, "", -1, ""},
        {"required and empty", true, false, true, "", -1, "(Photo) Required value."},
        {"without the name", true, false, false, "", -1, "Required value."},
        {"own text", true, false, true, "A photo, please", -1, "(Photo) A photo, please."},
        {"own text by number", true, false, true, "ignored", 70,
         "(Photo) The image will be erased. Do you want to continue?"},
    };
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzImage* image = NewImage(form);
        image->ILabel()->SetCaption("Photo");
        image->SetRequired(c.required);
        image->SetRequiredName(c.withName);
        image->SetRequiredText(c.text);
        // -1 stands for no number and leaves the reference as the control created it.
        if (c.textId >= 0) {
            image->RequiredTextId()->SetPkgName("System");
            image->RequiredTextId()->SetId(c.textId);
        }
        if (c.filled) image->Picture()->SetGraphic(SampleBitmap().get());
        String raised;
        // The check reports by raising an exception, so a control that passes leaves the string
        // empty, which is what the cases without an error expect.
        try {
            SendMasterMessage(image, mmcValidate, 0);
        } catch (const Exception& e) {
            raised = e.Message();
        }
        EXPECT_EQ(raised, c.message) << c.what;
        // The check must leave the picture as it was, whether it raised or not.
        EXPECT_EQ(image->IsEmpty(), !c.filled) << c.what;
        delete image;
    }
}

TEST_F(ImageControlTest, ThePictureMayBeChangedOnlyWhenEnabledWritableAndAllowed) {
    struct TCase {
        const char* what;
        bool enabled, readOnly, eventAllows;
        bool canModify;
    };
    // The event can forbid a change but not permit one: in the read-only and disabled cases it
    // answers true and the result is still false.
    const TCase cases[] = {
        {"plain", true, false, true, true},
        {"read-only", true, true, true, false},
        {"disabled", false, false, true, false},
        {"the event says no", true, false, false, false},
    };
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzImage* image = NewImage(form);
        image->SetEnabled(c.enabled);
        image->SetReadOnly(c.readOnly);
        // The handler refers to the loop's current case, which is fine because the control is
        // deleted before the case changes.
        image->OnCanModify = [&](TObject*, bool& canModify) { canModify = c.eventAllows; };
        EXPECT_EQ(image->CanModify(), c.canModify) << c.what;
        delete image;
    }
}

TEST_F(ImageControlTest, TheAutomaticMenuComesOnlyWhenAskedForAndListsItsItems) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    EXPECT_EQ(RightClick(*image), nullptr) << "PopupMenuAct is off by default";

    image->SetPopupMenuAct(true);
    auto* own = new TQzPopupMenu(form);
    auto* ownItem = new TQzMenuItem(form);
    ownItem->SetCaption("Own");
    own->Items()->Add(ownItem);
    image->SetPopupMenu(own);
    // RightClick hands back the automatic menu, so null here means that it was not built, even
    // though the control has a menu of its own to show.
    EXPECT_EQ(RightClick(*image), nullptr) << "the control's own menu wins";
    image->SetPopupMenu(nullptr);

    TQzPopupMenu* menu = RightClick(*image);
    ASSERT_NE(menu, nullptr);
    // Caption number and image number of each entry in order; -1 marks a separator, which has the
    // caption "-" and no numbers to compare.
    const std::vector<std::pair<Integer, Integer>> expected{{37, 55}, {38, 56}, {40, 57}, {106, 116}, {-1, -1},
                                                            {30, 49}, {33, 51}, {-1, -1}, {108, 117}};
    ASSERT_EQ(menu->Items()->Count(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        TQzMenuItem* item = menu->Items()->Items(int(i));
        if (expected[i].first < 0) {
            EXPECT_EQ(item->Caption(), "-") << i;
            continue;
        }
        EXPECT_EQ(item->CaptionId()->PkgName(), "System") << i;
        EXPECT_EQ(item->CaptionId()->Id(), expected[i].first) << i;
        EXPECT_EQ(item->Image()->Id(), expected[i].second) << i;
        EXPECT_FALSE(item->CheckRequireds()) << i;
    }
    EXPECT_TRUE(menu->Images()->Visible());
    EXPECT_EQ(menu->Images()->Width(), 16);
    EXPECT_EQ(RightClick(*image), image->AutoPopupMenu());
    EXPECT_NE(RightClick(*image), nullptr) << "each right-click builds the menu anew";
}

TEST_F(ImageControlTest, TheMenuItemsFollowThePictureTheRightsAndTheClipboard) {
    struct TCase {
        const char* what;
        bool filled, readOnly, bitmapOnClipboard;
        bool cut, copy, paste, erase, load, save;
    };
    // Cut, Paste, Delete and Load change the picture and are off when the control is read-only.
    // Copy and Save need only a picture, so the read-only case keeps them. Paste also needs a
    // bitmap on the clipboard, and the editor item is enabled in all four cases.
    const TCase cases[] = {
        {"empty", false, false, false, false, false, false, false, true, false},
        {"empty, a bitmap to paste", false, false, true, false, false, true, false, true, false},
        {"filled", true, false, false, true, true, false, true, true, true},
        {"filled, read-only", true, true, true, false, true, false, false, false, true},
    };
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzImage* image = NewImage(form);
        image->SetPopupMenuAct(true);
        image->SetReadOnly(c.readOnly);
        if (c.filled) image->Picture()->SetGraphic(SampleBitmap().get());
        // The case before may have left a bitmap on the clipboard, so it is cleared each time. The
        // clipboard, the picture and the read-only flag must be in place before the right-click,
        // as the items are read from the menu it builds.
        Clipboard()->Clear();
        if (c.bitmapOnClipboard) Clipboard()->Assign(SampleBitmap().get());
        TQzPopupMenu* menu = RightClick(*image);
        ASSERT_NE(menu, nullptr) << c.what;
        EXPECT_EQ(MenuItem(menu, imlCut)->Enabled(), c.cut) << c.what;
        EXPECT_EQ(MenuItem(menu, imlCopy)->Enabled(), c.copy) << c.what;
        EXPECT_EQ(MenuItem(menu, imlPaste)->Enabled(), c.paste) << c.what;
        EXPECT_EQ(MenuItem(menu, imlDelete)->Enabled(), c.erase) << c.what;
        EXPECT_EQ(MenuItem(menu, imlLoad)->Enabled(), c.load) << c.what;
        EXPECT_EQ(MenuItem(menu, imlSave)->Enabled(), c.save) << c.what;
        EXPECT_TRUE(MenuItem(menu, imlEdit)->Enabled()) << c.what;
        delete image;
    }
}

TEST_F(ImageControlTest, PasteNeedsABitmapNotJustAnyPicture) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetPopupMenuAct(true);
    // The clipboard does hold a picture here, but a metafile, and that alone must not enable
    // Paste.
    TMetafile metafile;
    metafile.LoadFromFile(SampleFile("emf"));
    Clipboard()->Assign(&metafile);
    EXPECT_FALSE(MenuItem(RightClick(*image), imlPaste)->Enabled());
}

TEST_F(ImageControlTest, CopyCutPasteAndDeleteThroughTheMenu) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetPopupMenuAct(true);
    int edits = 0;
    // Counts how often the control announces a change. Copy must not add to it, while Cut and
    // Paste add one each.
    image->OnStartEdit = [&](TObject*) { ++edits; };
    image->Picture()->SetGraphic(SampleBitmap().get());

    Choose(*image, imlCopy);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_FALSE(image->IsEmpty()) << "copy leaves the picture";
    EXPECT_EQ(edits, 0);

    Choose(*image, imlCut);
    EXPECT_TRUE(image->IsEmpty());
    EXPECT_EQ(edits, 1);

    // Cut left the picture on the clipboard, so the 40 x 30 sample comes back. The pixel is read
    // at y = 50, inside the rows from 37 to 67 that the picture covers.
    Choose(*image, imlPaste);
    ASSERT_FALSE(image->IsEmpty());
    EXPECT_EQ(image->Picture()->Width(), 40);
    EXPECT_TRUE(Near(ControlPixel(*image, image->GetImageRect().Left + 2, 50), SampleLeft));
    EXPECT_EQ(edits, 2);

    // The answer is set first because the question is asked and answered while Choose is still
    // running. The fixture records each question, which lets the test read its text and buttons
    // afterwards. Cancel is the default button, and choosing it must leave the picture alone.
    Answer = bkiCancel;
    Choose(*image, imlDelete);
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].Kind, 3);
    EXPECT_EQ(Questions[0].Text, "The image will be erased. Do you want to continue?");
    EXPECT_EQ(Questions[0].Buttons, (std::vector<TQzButtonKind>{bkiOK, bkiCancel}));
    EXPECT_EQ(Questions[0].Default, bkiCancel);
    EXPECT_FALSE(image->IsEmpty()) << "cancelled";
    Answer = bkiOK;
    Choose(*image, imlDelete);
    EXPECT_TRUE(image->IsEmpty());
}

TEST_F(ImageControlTest, AMenuItemCanBeChosenWithTheKeyboard) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetPopupMenuAct(true);
    image->Picture()->SetGraphic(SampleBitmap().get());
    const TPoint p = At(*image, 50, 50);
    // RightClick cannot be used here, as it would close the menu with Escape. The first Down
    // reaches Cut and the second Copy; that the picture is still there afterwards shows that Cut
    // was not the one chosen.
    WhenMenuOpen([this] { Keys({VK_DOWN, VK_DOWN, VK_RETURN}); });  // Cut, then Copy
    Display->Click(p.X, p.Y, rmbRight);
    Settle();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_FALSE(image->IsEmpty());
}

TEST_F(ImageControlTest, LoadAndSaveThroughTheMenuRememberTheFolder) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetPopupMenuAct(true);
    image->SetRegistryDirectory("Dialogs/Images");
    fs::create_directories(Folder / "in");
    fs::create_directories(Folder / "out");
    // The file is moved out of the folder where SampleFile wrote it, so the bare name typed below
    // can be found only through the remembered folder.
    fs::rename(SampleFile("gif"), Folder / "in" / "photo.gif");
    QzApplication->WriteUserString("Dialogs/Images", (Folder / "in").string());

    // The reply must be waiting before the item is chosen, since the dialog opens during Choose.
    AnswerFileDialog("photo.gif");  // found in the remembered folder
    Choose(*image, imlLoad);
    ASSERT_FALSE(image->IsEmpty());
    EXPECT_EQ(image->Picture()->Graphic()->ClassName(), "TGIFImage");

    // A new name without extension: the picture's own one is added, and the
    // file need not exist yet.
    AnswerFileDialog((Folder / "out" / "copy").string());
    Choose(*image, imlSave);
    EXPECT_TRUE(fs::exists(Folder / "out" / "copy.gif"));
    EXPECT_EQ(QzApplication->ReadUserString("Dialogs/Images", ""), (Folder / "out").string());

    CancelFileDialog();
    // The remembered folder is "out" at this point. After the cancelled dialog the current
    // directory is what gets stored, so moving it to "in" makes the write visible. TearDown
    // restores the directory.
    fs::current_path(Folder / "in");
    Choose(*image, imlSave);
    EXPECT_EQ(QzApplication->ReadUserString("Dialogs/Images", ""), (Folder / "in").string())
        << "written back after a cancel too";
}

TEST_F(ImageControlTest, TheEditorItemOpensTheInstalledPictureEditor) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetPopupMenuAct(true);
    // The editor hook is shared by the whole program, so the test empties it first instead of
    // relying on what was installed.
    SetImageEditorDialog(nullptr);
    Choose(*image, imlEdit);  // none installed: nothing happens
    String caption;
    TControl* edited = nullptr;
    SetImageEditorDialog([&](const String& c, TControl* control) {
        caption = c;
        edited = control;
    });
    Choose(*image, imlEdit);
    // The installed function refers to local variables of this test and must be removed before
    // they go out of scope.
    SetImageEditorDialog(nullptr);
    EXPECT_EQ(caption, "Image Editor");
    EXPECT_EQ(edited, image);
}

// ---------------------------------------------------------------- bad pictures

TEST_F(ImageControlTest, ADamagedOrHostileFileLeavesAnEmptyImageAndRaises) {
    struct TCase {
        const char* what;
        const char* name;
        std::vector<Byte> bytes;
    };
    // Only the header is there, so a reader that trusted the claimed size would ask for
    // 10,000,000,000 pixels before noticing that the data is missing. The load must fail with an
    // ordinary exception instead.
    std::vector<Byte> hugeBmp(54, 0);  // a header claiming 100000 x 100000 pixels and nothing after it
    const Byte header[] = {'B', 'M', 54, 0,    0,    0,    0, 0,    0,    0,    54, 0, 0, 0,  40,
                           0,   0,   0,  0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0,  1, 0, 24, 0};
    std::memcpy(hugeBmp.data(), header, sizeof header);
    const TCase cases[] = {
        {"garbage bitmap", "bad.bmp", {'B', 'M', 1, 2, 3}},
        {"huge bitmap header", "huge.bmp", hugeBmp},
        {"garbage JPEG", "bad.jpg", {0xFF, 0xD8, 0xFF, 0, 0, 0}},
        {"garbage GIF", "bad.gif", {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF}},
        {"garbage icon", "bad.ico", {0, 0, 1, 0, 200, 0}},
        {"garbage metafile", "bad.emf", {1, 0, 0, 0}},
        {"garbage single image", "bad.imqz", {'Q', 'z'}},
        {"unknown extension", "picture.xyz", {1, 2, 3}},
        {"empty file", "empty.bmp", {}},
    };
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    for (const TCase& c : cases) {
        // Each case starts with a good picture, so the empty image afterwards shows that the
        // failed load removed it and did not keep the old one.
        image->Picture()->SetGraphic(SampleBitmap().get());
        const String name = (Folder / c.name).string();
        WriteBytes(name, c.bytes);
        EXPECT_THROW(image->Blob()->LoadFromFile(name), Exception) << c.what;
        EXPECT_TRUE(image->IsEmpty()) << c.what;
        // Painting the control after the failure checks that nothing half-loaded is left for the
        // drawing to use.
        image->Repaint();
        Settle();
    }
    EXPECT_THROW(image->Blob()->LoadFromFile((Folder / "missing.bmp").string()), Exception);
}

TEST_F(ImageControlTest, DamagedClipboardContentsLeaveAnEmptyImage) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->Picture()->SetGraphic(SampleBitmap().get());
    // A damaged single image, offered before a good bitmap.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // SetClipboardData requires movable memory and takes over the block when it succeeds, so the
    // test does not free it. The six bytes are the characters of the literal without its closing
    // zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(block), "Qz\1\2\3\4", 6);
    GlobalUnlock(block);
    SetClipboardData(QzImageClipboardFormat(), block);
    CloseClipboard();
    // The good bitmap goes in with a second open and no EmptyClipboard, which would throw away the
    // damaged entry. Windows lists formats in the order they were placed, so the damaged one comes
    // first.
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    SampleBitmap()->SaveToClipboardFormat(format, data, palette);
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(format, reinterpret_cast<HANDLE>(data));
    CloseClipboard();
    ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    ASSERT_TRUE(Clipboard()->HasFormat(QzImageClipboardFormat()));
    // Whether the assignment raises is left open; what counts is that the old picture is gone and
    // the good bitmap has not hidden the damage.
    try {
        image->Blob()->Assign(Clipboard());
    } catch (const Exception&) {}
    EXPECT_TRUE(image->IsEmpty());
}

TEST_F(ImageControlTest, TheAdapterTakesPicturesGraphicsAndOtherAdaptersOnly) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    TQzImage* other = NewImage(form, 150);
    other->Blob()->LoadFromFile(SampleFile("gif"));
    // Assigning from another adapter keeps the graphic's class, a plain graphic is taken as it is,
    // and null empties the image.
    image->Blob()->Assign(other->Blob());
    ASSERT_FALSE(image->IsEmpty());
    EXPECT_EQ(image->Picture()->Graphic()->ClassName(), "TGIFImage");
    image->Blob()->Assign(SampleBitmap(7, 5).get());
    EXPECT_EQ(image->Picture()->Width(), 7);
    image->Blob()->Assign(nullptr);
    EXPECT_TRUE(image->IsEmpty());

    // The image is filled again so that the emptying before the error can be seen.
    image->Blob()->Assign(SampleBitmap().get());
    TStringList notAPicture;
    EXPECT_THROW(image->Blob()->Assign(&notAPicture), Exception);
    EXPECT_TRUE(image->IsEmpty()) << "emptied before the error";
}

TEST_F(ImageControlTest, DamagedFormDataReadsAsAnEmptyImage) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetName("Image1");
    image->Picture()->SetGraphic(SampleBitmap().get());
    // Shadow is switched on so that the text holds a second property, whose return shows that
    // reading went on after the bad picture.
    image->SetShadow(true);
    const String text = FormText(image);
    ASSERT_NE(text.find("Picture.Data"), String::npos) << text;

    // The undamaged text is read first; otherwise an empty result below might only mean that
    // pictures never read back.
    TQzImage* copy = NewImage(form, 150);
    ReadFormText(text, copy);
    ASSERT_FALSE(copy->IsEmpty()) << "a good picture reads back";
    EXPECT_EQ(copy->Picture()->Width(), 40);
    delete copy;

    // "Picture.Data = {" is 16 characters long, so this is the position of the first digit of the
    // data. The earlier assertion matters here, because a failed search would give a meaningless
    // position.
    const size_t data = text.find("Picture.Data = {") + 16;
    for (const char* damage : {"0754426974", "07544269746D61700100", "FF"}) {
        String damaged = text;
        // Everything up to the closing brace is replaced, so the text stays well formed and only
        // the picture's contents are bad.
        const size_t end = damaged.find('}', data);
        damaged.replace(data, end - data, damage);
        TQzImage* reread = NewImage(form, 150);
        ASSERT_NO_THROW(ReadFormText(damaged, reread)) << damage;
        EXPECT_TRUE(reread->IsEmpty()) << damage;
        EXPECT_TRUE(reread->Shadow()) << "the rest of the form data is read: " << damage;
        delete reread;
    }
}

TEST_F(ImageControlTest, FormDataReadsBackInTheClassItWasWrittenIn) {
    struct TCase {
        const char* what;
        bool autoDetect;
        const char* extension;
        const char* className;
    };
    // With AutoDetect on, the data itself names the class. With it off the name is missing from
    // the data, and the class stored with the control has to decide how the bytes are read.
    const TCase cases[] = {
        {"class name in the data", true, "gif", "TGIFImage"},
        {"class name in the data", true, "bmp", "TBitmap"},
        {"the fixed class reads data without a name", false, "gif", "TGIFImage"},
        {"the fixed class reads data without a name", false, "jpg", "TJPEGImage"},
    };
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzImage* image = NewImage(form);
        image->SetName("Image1");
        // Set before loading, so the load and the writing both work under the setting being
        // tested.
        image->SetAutoDetect(c.autoDetect);
        image->Blob()->LoadFromFile(SampleFile(c.extension));
        const String text = FormText(image);
        delete image;
        TQzImage* copy = NewImage(form);
        ReadFormText(text, copy);
        ASSERT_FALSE(copy->IsEmpty()) << c.what << " " << c.extension;
        EXPECT_EQ(copy->Picture()->Graphic()->ClassName(), c.className) << c.what;
        EXPECT_EQ(copy->AutoDetect(), c.autoDetect) << c.what;
        delete copy;
    }
}

// ---------------------------------------------------------------- caption and name

TEST_F(ImageControlTest, RenamingTheControlRenamesACaptionThatShowsTheOldName) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetName("Image1");
    image->ILabel()->SetCaption("Image1");
    // The caption equals the old name, so it follows the new one.
    image->SetName("Portrait");
    EXPECT_EQ(image->ILabel()->Caption(), "Portrait");
    // A caption that differs from the name is the user's own text, and renaming must not overwrite
    // it.
    image->ILabel()->SetCaption("Photo");
    image->SetName("Other");
    EXPECT_EQ(image->ILabel()->Caption(), "Photo");
}

}  // namespace
