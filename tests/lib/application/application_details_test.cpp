// The application's icon, its text height, the data folder it names, the key
// and insert-mode texts it gives, its hint windows, and drop-downs placed
// beside controls.
#include "application_fixture.h"

#include "lib/application/application_services.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/hint_window.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/windows/windows.h"

namespace {

using ApplicationDetails = ApplicationTest;

// The bytes pass through a memory stream into the entry that Add creates for the id; graphicClass
// decides how they are decoded.
void AddImage(TQzPkgImagesImages& images, Integer id, const std::vector<Byte>& data, TGraphicClass graphicClass) {
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), static_cast<Int64>(data.size()));
    // Writing leaves the position at the end, so without the rewind the load would find nothing to
    // read.
    stream.SetPosition(0);
    images.Add(id)->LoadFromGraphicStream(&stream, graphicClass);
}

TEST_F(ApplicationDetails, TheProgramIconIsTheIconImageAndNothingElse) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    TQzPkgImagesImages& images = application->PkgDisplay()->UserImages().Images();
    // One 16 by 16 image: the count of 1 and the width of 16 expected below come from here.
    AddImage(images, 1, EncodeIco({TIconImage{TRaster(16, 16, 0xFF00FF00), 32, false}}), TIcon::StaticClass());
    TBitmap bitmap;
    bitmap.SetWidth(8);
    bitmap.SetHeight(8);
    TMemoryStream bitmapData;
    bitmap.SaveToStream(bitmapData);
    // Memory and Size span the whole stream whatever its position, so this stream needs no rewind
    // after saving.
    AddImage(images, 2,
             std::vector<Byte>(static_cast<const Byte*>(bitmapData.Memory()),
                               static_cast<const Byte*>(bitmapData.Memory()) + bitmapData.Size()),
             TBitmap::StaticClass());

    TQzMemoryImage icon("", false, -1);
    icon.SetPkgName("User");
    icon.SetId(1);
    application->SetIcon(&icon);  // a change of the reference applies the icon
    EXPECT_EQ(Application->Icon()->ImageCount(), 1);
    EXPECT_EQ(Application->Icon()->Width(), 16);
    // Image 2 exists and holds a valid bitmap, so the empty icon expected next results from its
    // graphic class, not from an id that can't be found. It also shows that the icon of image 1
    // doesn't linger.
    icon.SetId(2);
    application->SetIcon(&icon);
    EXPECT_TRUE(Application->Icon()->Empty()) << "a bitmap is no icon: the program's own icon";
}

TEST_F(ApplicationDetails, TheDataFolderIsTheActiveApplicationsPathAgainstTheProgramFolder) {
    const String programFolder = ExtractFilePath(ParamStr(0));
    // With no application component yet, the folder falls back to the program's own.
    EXPECT_EQ(GetDataFolder(), programFolder);
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    const String current = GetCurrentDir();
    // Blank paths count as unset, relative ones are appended to the program folder, and an
    // absolute one stands alone. Backslashes become slashes and a closing slash is added:
    // "packs\dark" gives the program folder followed by "packs/dark/".
    const std::pair<String, String> cases[] = {{"", programFolder},
                                               {"  ", programFolder},
                                               {"packs", programFolder + "packs/"},
                                               {"packs\\dark", programFolder + "packs/dark/"},
                                               {"/srv/data", "/srv/data/"}};
    for (const auto& [path, expected] : cases) {
        application->SetPath(path);
        EXPECT_EQ(GetDataFolder(), expected) << "'" << path << "'";
    }
    // The paths are resolved as text against the program folder; the process's current directory
    // must not move on the way.
    EXPECT_EQ(GetCurrentDir(), current);
}

TEST_F(ApplicationDetails, KeyAndInsertModeTextsComeFromTheSystemStrings) {
    THeadlessBackend& display = UseHeadlessBackend();
    TQzCApplication* application = nullptr;
    // The keys go to the program's active window.
    NewApplicationForm(&application)->Show();
    TQzPkgStrings& system = application->PkgLanguage()->SystemStrings();
    // The ids tie each caption to a state: 73 is read for Num Lock on, 75 for insert mode and 76
    // for overwrite mode. No label is added for Num Lock off, whose text is empty.
    system.Labels().Add(73, "NUM", "");
    system.Labels().Add(75, "INS", "");
    system.Labels().Add(76, "OVR", "");
    EXPECT_EQ(String(GetTypeInfoValue(timNumLock)), "");
    // Num Lock is a toggle, so one full press turns it on and the next turns it off. Messages are
    // pumped before the text is read so that the key events have been handled.
    const auto press = [&] {
        display.KeyDown(VK_NUMLOCK);
        display.KeyUp(VK_NUMLOCK);
        Application->ProcessMessages();
    };
    press();
    EXPECT_EQ(String(GetTypeInfoValue(timNumLock)), "NUM");
    press();
    EXPECT_EQ(String(GetTypeInfoValue(timNumLock)), "");
    SetInsertMode(true);
    EXPECT_EQ(String(GetTypeInfoValue(timInsertMode)), "INS");
    SetInsertMode(false);
    EXPECT_EQ(String(GetTypeInfoValue(timInsertMode)), "OVR");

    // Shift counts only while it is held, unlike the toggle above, so down and up are checked
    // separately.
    display.KeyDown(VK_SHIFT);
    Application->ProcessMessages();
    EXPECT_EQ(GetShiftState(), TShiftState{ssShift});
    display.KeyUp(VK_SHIFT);
    Application->ProcessMessages();
    EXPECT_EQ(GetShiftState(), TShiftState{});
}

// A list dropped from a control: a pop-up window that keeps its parent, its
// bounds on the screen.
class TPopupList : public TCustomControl {
    QZ_OBJECT(TPopupList, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    void CreateParams(TCreateParams& params) override {
        // The inherited call fills in the style that the next line edits, so it has to come first.
        inherited::CreateParams(params);
        // WS_CHILD and WS_POPUP exclude each other in a window style, so one is cleared as the
        // other is set.
        params.Style = (params.Style & ~DWORD(WS_CHILD)) | WS_POPUP;
    }
};

// Adds no behaviour; the hint test only needs a class distinct from THintWindow to recognise in
// the handler's answer.
class TSkinnedHint : public THintWindow {
    QZ_OBJECT(TSkinnedHint, THintWindow)
public:
    using THintWindow::THintWindow;
};

}  // namespace

// These definitions stand at global scope, so the unnamed namespace is closed before them and
// reopened after.
QZ_DEFINE_CLASS(TSkinnedHint)
QZ_DEFINE_CLASS(TPopupList)

namespace {

// The skinned class is chosen only if a source is installed and the display package has HintWinRgn
// set. The three calls cover no source, a source with the flag off, and both together; the first
// two answer nullptr.
TEST_F(ApplicationDetails, TheHintHandlerChoosesTheSkinnedHintWindowWhenOneIsInstalledAndAskedFor) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    application->LoadPackages();
    ASSERT_TRUE(Application->OnShowHint);
    // A program linking the library's skinned hint window starts with it installed.
    SetSkinnedHintClassSource(nullptr);
    String text = "Tip";
    bool canShow = true;
    THintInfo info;
    // Starting from a class that isn't null proves that the handler itself writes the nullptr.
    info.HintWindowClass = THintWindow::StaticClass();
    Application->OnShowHint(text, canShow, info);
    EXPECT_EQ(info.HintWindowClass, nullptr) << "the platform's own";
    SetSkinnedHintClassSource([] { return TSkinnedHint::StaticClass(); });
    application->PkgDisplay()->SetHintWinRgn(false);
    info.HintWindowClass = THintWindow::StaticClass();
    Application->OnShowHint(text, canShow, info);
    EXPECT_EQ(info.HintWindowClass, nullptr) << "the display package asks for plain hints";
    application->PkgDisplay()->SetHintWinRgn(true);
    // The field still holds nullptr from the call before, so the class found afterwards must come
    // from this call.
    Application->OnShowHint(text, canShow, info);
    EXPECT_EQ(info.HintWindowClass, TSkinnedHint::StaticClass());
    // The source is set through a free function, not on the application, so it would outlast this
    // test's application if left installed.
    SetSkinnedHintClassSource(nullptr);
}

TEST_F(ApplicationDetails, TheActiveApplicationReadsTheDefaultTextHeightIntoTheLibraryFont) {
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    application->SetName("App");
    // The library font is shared beyond this test, so its height is kept here and put back at the
    // end. The check in between is an EXPECT, which lets the restore run even when it fails.
    const int saved = LibraryFont()->Height();
    TMemoryStream binary;
    {
        TStringStream text("object App: TQzCApplication\n  DefaultTextHeight = -20\nend\n");
        ObjectTextToBinary(text, binary);
    }
    binary.SetPosition(0);
    TReader reader(binary);
    // ReadComponent starts at the component itself, so the signature in front of it has to be
    // consumed first.
    reader.ReadSignature();
    reader.SetRoot(form);
    reader.ReadComponent(application);
    EXPECT_EQ(LibraryFont()->Height(), -20);
    LibraryFont()->SetHeight(saved);
}

TEST_F(ApplicationDetails, DropDownsAndLabelsArePlacedBesideTheirControls) {
    TForm* form = Adopt(CreateNewForm<TForm>(nullptr));
    // Without a border the client area starts at the form's corner, so a child's screen position
    // is simply 100, 100 plus its own.
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 300, 200);
    auto* edit = new TPanel(form);
    edit->SetParent(form);
    edit->SetBounds(10, 20, 50, 30);
    // The panel's left edge is at 100 + 10 = 110 and its bottom at 100 + 20 + 30 = 150 on the
    // screen.
    EXPECT_EQ(PlacePopupAtControl(edit, 80, 40, 0, true, 0, eclBottomLeft), (TPoint{110, 150}));
    // The right edge is 100 + 300 = 400, and the distance of 2 makes it 402.
    EXPECT_EQ(PlacePopupAtControl(form, 80, 40, 2, true, 0, eclRightTop), (TPoint{402, 100}))
        << "a form without parent is its own screen anchor";

    auto* list = new TPopupList(form);
    list->SetParent(form);
    list->SetBounds(500, 400, 50, 30);
    // CreateParams runs when the window is created, so this gives the list its pop-up style before
    // it is used as an anchor.
    list->HandleNeeded();
    // The bottom is 400 + 30 = 430. Adding the form's origin, as for the panel, would wrongly give
    // 600, 530.
    EXPECT_EQ(PlacePopupAtControl(list, 80, 40, 0, true, 0, eclBottomLeft), (TPoint{500, 430}))
        << "a pop-up's bounds are on the screen already";

    auto* label = new TPanel(form);
    label->SetParent(form);
    label->SetBounds(0, 0, 20, 10);
    // In the parent's coordinates the left is 10 - 20 - 3 = -13, and the top centres the 10 high
    // label on the 30 high panel: 20 + (30 - 10) / 2 = 30.
    PlaceLabelAtControl(edit, label, eclLeftCenter, 3);
    EXPECT_EQ(label->BoundsRect(), (TRect{-13, 30, 7, 40}));

    TForm* dropDown = Adopt(CreateNewForm<TForm>(nullptr));
    dropDown->SetBounds(0, 0, 60, 20);
    // The rectangle is relative to the panel, so its bottom left is 110, 150 on the screen. The
    // form lands one pixel below that, at 151, and keeps its size of 60 by 20.
    PlaceControlAtRect(edit, TRect{0, 0, 50, 30}, dropDown, eclBottomLeft);
    EXPECT_EQ(dropDown->BoundsRect(), (TRect{110, 151, 170, 171}));
}

}  // namespace
