// Every appearance group and the application's whole skin configuration in
// one text form file: untouched they write nothing (but the one value that
// is always written), changed in every value they read back and write again
// unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../application/application_fixture.h"
#include "group_protocol.h"
#include "lib/application/common_windows.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/ilabel_text.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/rtl/streams.h"

using namespace group_protocol;

namespace {

// A root that writes the components it owns.
class TGroupsRoot : public TComponent {
    QZ_OBJECT(TGroupsRoot, TComponent)
public:
    using TComponent::TComponent;
    // Children are passed in index order, so a component added to the root earlier comes earlier
    // in the form text. Without this override the holder and the application would be missing from
    // it.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }
};

// A component that publishes one group of every class.
class TGroupsHolder : public TComponent, public TQzCaptionLabelAccess {
    QZ_OBJECT(TGroupsHolder, TComponent)
public:
    // The body is empty because the groups are built by the default member initialisers below, in
    // the order of their declaration.
    explicit TGroupsHolder(TComponent* owner) : TComponent(owner) {}

    // This is the private label text, not the group published as "LabelText". CaptionText gets the
    // holder through this interface, and the pointer is set before CaptionText is built because it
    // is declared earlier.
    TQzLabelText& LabelText() const override { return *FCaptionLabelText; }
    String MaskText() const override { return FMask; }
    void SetMaskText(const String& value) override { FMask = value; }

    // Lists the groups in the order they were built, as plain pointers the holder still owns. The
    // private caption label text comes first, although it is not published.
    std::vector<TPersistent*> Groups() const {
        std::vector<TPersistent*> groups;
        for (const auto& owned : FOwned) groups.push_back(owned.get());
        return groups;
    }

private:
    // Builds a group, keeps it in FOwned and returns a plain pointer to it. The pointer stays
    // valid when the vector grows, since only the unique_ptr moves and not the group.
    template <class G, class... A>
    G* Own(A... args) {
        FOwned.push_back(std::make_unique<G>(args...));
        return static_cast<G*>(FOwned.back().get());
    }

    // Separate from Own because that takes its arguments by value: passing *this would need a copy
    // of the holder, which a vector of unique_ptr does not allow.
    TQzILabelText* OwnCaptionText() {
        FOwned.push_back(std::make_unique<TQzILabelText>(*this));
        return static_cast<TQzILabelText*>(FOwned.back().get());
    }

    // Must stay declared above every group pointer. Members are initialised in declaration order,
    // and each initialiser below pushes into this vector.
    std::vector<std::unique_ptr<TPersistent>> FOwned;
    String FMask;
    TQzLabelText* FCaptionLabelText = Own<TQzLabelText>(this);

public:
    // A new group needs three things: a member here, a line in the published list below, and Own,
    // so that Groups() returns it to be changed. Groups whose constructor takes an owner get the
    // holder.
    TQzBasicShape* BasicShape = Own<TQzBasicShape>();
    TQzBrush* Brush = Own<TQzBrush>();
    TQzPen* Pen = Own<TQzPen>();
    TQzFullShape* FullShape = Own<TQzFullShape>();
    TQzButtonShape* ButtonShape = Own<TQzButtonShape>();
    TQzCheckShape* CheckShape = Own<TQzCheckShape>();
    TQzBasicImage* BasicImage = Own<TQzBasicImage>(this);
    TQzCheckImage* CheckImage = Own<TQzCheckImage>(this);
    TQzRadioImage* RadioImage = Own<TQzRadioImage>(this);
    TQzEditImage* EditImage = Own<TQzEditImage>(this);
    TQzDownImage* DownImage = Own<TQzDownImage>(this);
    TQzSpeedDownImage* SpeedDownImage = Own<TQzSpeedDownImage>(this);
    TQzFullImage* FullImage = Own<TQzFullImage>(this);
    TQzButtonImage* ButtonImage = Own<TQzButtonImage>(this);
    TQzImagesButton* ImagesButton = Own<TQzImagesButton>();
    TQzBGsButton* BGsButton = Own<TQzBGsButton>();
    TQzBasicText* BasicText = Own<TQzBasicText>(this);
    TQzCheckText* CheckText = Own<TQzCheckText>(this);
    TQzSingleCheck* SingleCheck = Own<TQzSingleCheck>(this);
    // Published as "LabelText"; the member needs another name because LabelText is already the
    // method above.
    TQzLabelText* LabelTextGroup = Own<TQzLabelText>(this);
    TQzMemoText* MemoText = Own<TQzMemoText>(this);
    TQzRichEditText* RichEditText = Own<TQzRichEditText>(this);
    TQzStatusBarTexts* StatusBarTexts = Own<TQzStatusBarTexts>(this);
    TQzEditText* EditText = Own<TQzEditText>(this);
    TQzButtonText* ButtonText = Own<TQzButtonText>(this);
    TQzSmallText* SmallText = Own<TQzSmallText>(this);
    TQzBoxText* BoxText = Own<TQzBoxText>(this);
    TQzGroupTexts* GroupTexts = Own<TQzGroupTexts>(this);
    TQzRadioGroupTexts* RadioGroupTexts = Own<TQzRadioGroupTexts>(this);
    TQzTabsTexts* TabsTexts = Own<TQzTabsTexts>(this);
    TQzILabelText* CaptionText = OwnCaptionText();
    TQzRadioShape* RadioShape = Own<TQzRadioShape>();
    TQzBitBtnShape* BitBtnShape = Own<TQzBitBtnShape>();
    TQzGroupImages* GroupImages = Own<TQzGroupImages>(this);
    TQzButtonRepeats* Repeats = Own<TQzButtonRepeats>(this);
    TQzEditBtns* EditBtns = Own<TQzEditBtns>();
    TQzGroupChecks* GroupChecks = Own<TQzGroupChecks>(this);
    TQzSingleRadio* SingleRadio = Own<TQzSingleRadio>(this);
    TQzGroupRadios* GroupRadios = Own<TQzGroupRadios>(this);
    TQzPanelSkin* PanelSkin = Own<TQzPanelSkin>();
    TQzImageFormSkin* ImageFormSkin = Own<TQzImageFormSkin>();
    TQzCfgCommonWnds* CommonWnds = Own<TQzCfgCommonWnds>(this);
};

}  // namespace

QZ_DEFINE_CLASS(TGroupsRoot)

QZ_PUBLISHED(TGroupsHolder, TComponent) {
    // These names begin the paths in the form text and in Values, as in ButtonText.Visible. A
    // group left out here would still be changed through Groups(), but neither written nor
    // compared.
    prop("BasicShape", &T::BasicShape);
    prop("Brush", &T::Brush);
    prop("Pen", &T::Pen);
    prop("FullShape", &T::FullShape);
    prop("ButtonShape", &T::ButtonShape);
    prop("CheckShape", &T::CheckShape);
    prop("BasicImage", &T::BasicImage);
    prop("CheckImage", &T::CheckImage);
    prop("RadioImage", &T::RadioImage);
    prop("EditImage", &T::EditImage);
    prop("DownImage", &T::DownImage);
    prop("SpeedDownImage", &T::SpeedDownImage);
    prop("FullImage", &T::FullImage);
    prop("ButtonImage", &T::ButtonImage);
    prop("ImagesButton", &T::ImagesButton);
    prop("BGsButton", &T::BGsButton);
    prop("BasicText", &T::BasicText);
    prop("CheckText", &T::CheckText);
    prop("SingleCheck", &T::SingleCheck);
    prop("LabelText", &T::LabelTextGroup);
    prop("MemoText", &T::MemoText);
    prop("RichEditText", &T::RichEditText);
    prop("StatusBarTexts", &T::StatusBarTexts);
    prop("EditText", &T::EditText);
    prop("ButtonText", &T::ButtonText);
    prop("SmallText", &T::SmallText);
    prop("BoxText", &T::BoxText);
    prop("GroupTexts", &T::GroupTexts);
    prop("RadioGroupTexts", &T::RadioGroupTexts);
    prop("TabsTexts", &T::TabsTexts);
    prop("CaptionText", &T::CaptionText);
    prop("RadioShape", &T::RadioShape);
    prop("BitBtnShape", &T::BitBtnShape);
    prop("GroupImages", &T::GroupImages);
    prop("Repeats", &T::Repeats);
    prop("EditBtns", &T::EditBtns);
    prop("GroupChecks", &T::GroupChecks);
    prop("SingleRadio", &T::SingleRadio);
    prop("GroupRadios", &T::GroupRadios);
    prop("PanelSkin", &T::PanelSkin);
    prop("ImageFormSkin", &T::ImageFormSkin);
    prop("CommonWnds", &T::CommonWnds);
}

namespace {

// The order is fixed, so the same index means the same group in two applications. The round-trip
// test pairs them that way.
std::vector<TPersistent*> Configuration(const TQzCApplication& a) {
    return {a.CfgMessages(),   a.CfgHelps(),        a.CfgCalculator(),  a.CfgCalendar(),
            a.CfgRichEdit(),   a.CfgMemoEditor(),   a.CfgImageEditor(), a.CfgPopupMenus(),
            a.CfgScrollBars(), a.CfgMainBtnsForm(), a.CfgCommonWnds(),  a.CfgHints()};
}

class GroupsFormFile : public ApplicationTest {
protected:
    // Reading creates the components from the class names in the text, which works for registered
    // classes only.
    void SetUp() override {
        ApplicationTest::SetUp();
        RegisterClasses({TQzCApplication::StaticClass(), TGroupsRoot::StaticClass(), TGroupsHolder::StaticClass()});
    }
    // The roots take the components they own with them, so they go before the base fixture is torn
    // down.
    void TearDown() override {
        FRoots.clear();
        ApplicationTest::TearDown();
    }
    TGroupsRoot* NewRoot() {
        FRoots.push_back(std::make_unique<TGroupsRoot>(nullptr));
        // Original and copy bear the same name because their texts are compared whole, the root's
        // own line included.
        FRoots.back()->SetName("Host");
        return FRoots.back().get();
    }
    // Writes the root in binary form first and then converts that to text, the reverse of Read.
    static String Text(TComponent& root) {
        TMemoryStream binary;
        {
            // The inner block ends the writer before the stream is read, so that everything it
            // still buffers has reached the stream.
            TWriter writer(binary);
            writer.WriteRootComponent(&root);
        }
        // Writing leaves the position at the end; the conversion reads from the current position.
        binary.SetPosition(0);
        TStringStream text;
        ObjectBinaryToText(binary, text);
        return text.DataString();
    }
    // Fills a fresh root from the text. The fixture owns the result, which stays valid until
    // TearDown.
    TGroupsRoot* Read(const String& text) {
        TGroupsRoot* root = NewRoot();
        TStringStream in(text);
        TMemoryStream binary;
        ObjectTextToBinary(in, binary);
        binary.SetPosition(0);
        TReader reader(binary);
        reader.ReadRootComponent(root);
        return root;
    }
    std::vector<std::unique_ptr<TGroupsRoot>> FRoots;
};

TEST_F(GroupsFormFile, UntouchedGroupsWriteOnlyTheButtonCaptionsVisibility) {
    TGroupsRoot* root = NewRoot();
    auto* holder = new TGroupsHolder(root);
    holder->SetName("Holder");
    const String text = Text(*root);
    // The match runs from the holder's object line to its end, so one more value written by any
    // group would break it. The indent is that of a child of the root.
    EXPECT_NE(text.find("  object Holder: TGroupsHolder\r\n    ButtonText.Visible = True\r\n  end\r\n"), String::npos)
        << text;

    // Added only now, so that the text checked above holds the holder alone.
    auto* application = new TQzCApplication(root);
    application->SetName("App");
    EXPECT_EQ(Text(*root).find("Cfg"), String::npos) << Text(*root);
}

TEST_F(GroupsFormFile, EveryChangedValueReadsBackAndWritesAgainUnchanged) {
    TGroupsRoot* root = NewRoot();
    auto* application = new TQzCApplication(root);
    application->SetName("App");
    auto* holder = new TGroupsHolder(root);
    holder->SetName("Holder");
    // ChangeLeaf picks a value that differs from the present one: a plain number goes from 15 to
    // 22, and an enumeration with the values 0 and 1 goes from 1 to (1 + 1 - 0) % 2 + 0 = 0. A
    // leaf left at its default might not be written and would prove nothing.
    for (TPersistent* group : Configuration(*application)) ChangeEveryLeaf(*group);
    for (TPersistent* group : holder->Groups()) ChangeEveryLeaf(*group);
    const String written = Text(*root);

    TGroupsRoot* copy = Read(written);
    // Writing the copy again also shows values that change their written form on the way.
    EXPECT_EQ(Text(*copy), written);
    auto* readHolder = As<TGroupsHolder>(copy->FindComponent("Holder"));
    auto* readApplication = As<TQzCApplication>(copy->FindComponent("App"));
    ASSERT_NE(readHolder, nullptr);
    ASSERT_NE(readApplication, nullptr);
    // Equal texts alone are not enough: a value that is never written would be missing from both.
    // Comparing the leaves in memory finds it.
    EXPECT_EQ(Values(readHolder), Values(holder));
    const auto groups = Configuration(*application);
    const auto readGroups = Configuration(*readApplication);
    for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(Values(readGroups[i]), Values(groups[i])) << i;
}

// The horizontal scroll-bar view is read after the vertical one, which has
// passed its sizes on to it while SyncWidths was still on.
TEST_F(GroupsFormFile, HorizontalScrollBarSizesAtTheirDefaultSurviveWithSyncWidthsOff) {
    TGroupsRoot* root = NewRoot();
    auto* application = new TQzCApplication(root);
    application->SetName("App");
    TQzCfgScrollBars& bars = *application->CfgScrollBars();
    // Switched off before the sizes are set, so that 20 and 22 stay with the vertical bar; the
    // check below shows the horizontal one still at 15.
    bars.VertScrollBar()->SetSyncWidths(false);
    bars.VertScrollBar()->SetButtonsWidth(20);
    bars.VertScrollBar()->SetButtonsHeight(22);
    EXPECT_EQ(bars.HorzScrollBar()->ButtonsHeight(), 15);

    TGroupsRoot* copy = Read(Text(*root));
    TQzCfgScrollBars& read = *As<TQzCApplication>(copy->FindComponent("App"))->CfgScrollBars();
    EXPECT_FALSE(read.SyncWidths());
    EXPECT_EQ(read.VertScrollBar()->ButtonsWidth(), 20);
    // Reading must end with 15 here, not with the vertical bar's 22 that was passed on along the
    // way. The width is held to the same rule: 15, not 20.
    EXPECT_EQ(read.HorzScrollBar()->ButtonsHeight(), 15);
    EXPECT_EQ(read.HorzScrollBar()->ButtonsWidth(), 15);
}

}  // namespace
