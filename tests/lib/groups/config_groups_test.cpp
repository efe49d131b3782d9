// The application's skin configuration: every setter's protocol, changes
// that reach the application's link, the broadcasts of the scroll-bar, main
// button, common-window and hint groups, and the scroll-bar views that share
// one storage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../application/application_fixture.h"
#include "group_protocol.h"
#include "lib/application/common_windows.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/windows.h"

using namespace group_protocol;

namespace {

// One row of a table test that treats unrelated group classes alike. The functions hide the
// concrete type, so the loops need nothing but TPersistent.
struct TConfigCase {
    const char* Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
    // Returns a reference to the handler itself, so a test can assign a counter through it. The
    // caller must pass an object of the class the case was made for, because the cast behind it is
    // unchecked.
    std::function<TNotifyEvent&(TPersistent&)> OnChange;
    // Property paths handed to the protocol check as the ones whose change is not reported.
    std::set<String> Silent;
};

// Builds the case for any group class with an OnChange member. The silent set is taken by value
// and moved into the case, so callers can pass a temporary.
template <class G>
TConfigCase ConfigCase(const char* name, std::set<String> silent = {}) {
    return {name,
            [] {
                // Groups whose constructor accepts a component get a null owner, the others are
                // default-constructed. The choice has to be made with if constexpr, since the
                // branch that does not fit G would not compile.
                if constexpr (std::is_constructible_v<G, TComponent*>) return std::make_unique<G>(nullptr);
                else return std::make_unique<G>();
            },
            [](TPersistent& g) -> TNotifyEvent& { return static_cast<G&>(g).OnChange; }, std::move(silent)};
}

TEST(ConfigGroups, EverySetterFiresOnlyOnAChangeAndNestedChangesReachTheGroup) {
    const TConfigCase cases[] = {
        ConfigCase<TQzCfgButtons>("buttons"),
        ConfigCase<TQzCfgTextButtons>("text buttons"),
        ConfigCase<TQzCfgShapeButtons>("shape buttons"),
        ConfigCase<TQzCfgAccelButtons>("accel buttons"),
        ConfigCase<TQzCfgMainPen>("main pen"),
        ConfigCase<TQzCfgMainButtons>("main buttons"),
        ConfigCase<TQzCfgMainTextButtons>("main text buttons"),
        ConfigCase<TQzCfgLabels>("labels"),
        ConfigCase<TQzCfgEdits>("edits"),
        ConfigCase<TQzCfgCheckBoxes>("check boxes"),
        ConfigCase<TQzCfgPopupMenus>("popup menus"),
        ConfigCase<TQzCfgMessages>("messages"),
        ConfigCase<TQzCfgHelps>("helps"),
        ConfigCase<TQzCfgCalculator>("calculator"),
        ConfigCase<TQzCfgCalendar>("calendar"),
        ConfigCase<TQzCfgRichEdit>("rich edit"),
        ConfigCase<TQzCfgMemoEditor>("memo editor"),
        ConfigCase<TQzCfgImageEditor>("image editor"),
        ConfigCase<TQzPanelSkin>("panel skin"),
        ConfigCase<TQzImageFormSkin>("form skin"),
        ConfigCase<TQzImageFormCommonSkin>("common skin"),
        ConfigCase<TQzCfgHintsSkin>("hints skin"),
        ConfigCase<TQzCfgCommonWnds>("caption bar"),
    };
    for (const TConfigCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto group = c.Make();
        // The group is fresh for each case, so the check starts from the class's own defaults and
        // a handler left behind cannot affect the next case.
        ExpectEverySetterProtocol(*group, c.OnChange(*group), c.Silent);
    }
}

TEST(ConfigGroups, ConfigurationGroupsCopyNothing) {
    TQzCfgEdits target, source;
    // The source is moved away from the default first. That way the target still reading ebs3D
    // after the exception shows that nothing was copied before the throw.
    source.SetBorderStyle(ebsLine);
    EXPECT_THROW(target.Assign(&source), Exception);
    EXPECT_EQ(target.BorderStyle(), ebs3D);
    TQzCfgCalendar calendar, other;
    EXPECT_THROW(calendar.Assign(&other), Exception);
}

TEST(ConfigGroups, DefaultsThatDiffer) {
    // The pen of the main configuration starts solid while a plain pen starts clear, so the
    // derived group must override the inherited default.
    EXPECT_EQ(TQzCfgMainPen().Style(), pesSolid);
    EXPECT_EQ(TQzPen().Style(), pesClear);
    TQzCfgCheckBoxes checkBoxes;
    // These checks read the fallback ids, which apply to references that have been given no value
    // of their own.
    EXPECT_EQ(checkBoxes.Check()->Image()->UnChecked()->DefaultId(), 28);
    EXPECT_EQ(checkBoxes.Check()->Text()->CheckedId()->DefaultId(), 27);
    TQzCfgCalendar calendar;
    EXPECT_EQ(calendar.Calendar()->SetColSunday()->DefaultSet()->Name(), "Dft_StandOut");
    EXPECT_EQ(calendar.Calendar()->SetBackGround()->DefaultSet()->Name(), "Dft_EdBackGround");
    EXPECT_EQ(TQzCfgHelps().SetBackGround()->DefaultSet()->Name(), "Dft_HelpBG");
    EXPECT_EQ(TQzCfgImageEditor().SetBackGround()->DefaultSet()->Name(), "Dft_EdBackGround");
    EXPECT_EQ(TQzCfgMessages().ButtonsWidth(), 75);
}

TEST(ConfigGroups, MessageButtonsAreAtLeast75Wide) {
    TQzCfgMessages messages;
    TCounter counter;
    messages.OnChange = counter.Event();
    // 50 is raised to 75, which is already the current width, so no change is reported. 90 is
    // above the minimum, is stored as given and counts once.
    messages.SetButtonsWidth(50);
    EXPECT_EQ(messages.ButtonsWidth(), 75);
    EXPECT_EQ(counter.Count, 0);
    messages.SetButtonsWidth(90);
    EXPECT_EQ(counter.Count, 1);
}

TEST(ConfigGroups, PanelSkinShadowsAreClampedAndAssignCopiesSilently) {
    TQzPanelSkin skin;
    // The smoothness is held between 0 and 100: 150 becomes 100 and -3 becomes 0. For the margin
    // the lower bound of 0 is checked.
    skin.SetSmoothSh(150);
    EXPECT_EQ(skin.SmoothSh(), 100);
    skin.SetSmoothSh(-3);
    EXPECT_EQ(skin.SmoothSh(), 0);
    skin.SetMarginSh(-1);
    EXPECT_EQ(skin.MarginSh(), 0);

    TQzImageFormSkin source;
    // Every leaf of the source is changed before the copy. Two untouched skins would compare equal
    // even if Assign did nothing.
    ChangeEveryLeaf(source);
    TQzImageFormSkin target;
    TCounter counter;
    target.OnChange = counter.Event();
    target.Assign(&source);
    // This skin copies without calling OnChange, unlike the caption bar parts, which report an
    // assignment once. Code that assigns a skin cannot count on a notification.
    EXPECT_EQ(counter.Count, 0);
    EXPECT_EQ(Values(&target), Values(&source));
}

TEST(ConfigGroups, CaptionBarPartsAssignWithOneReport) {
    for (const TConfigCase& c :
         {TConfigCase{"text",
                      [] { return std::make_unique<TQzCommonWndsText>(nullptr); },
                      [](TPersistent& g) -> TNotifyEvent& { return static_cast<TQzCommonWndsText&>(g).OnChange; },
                      {}},
          TConfigCase{"title",
                      [] { return std::make_unique<TQzCommonWndsTitle>(nullptr); },
                      [](TPersistent& g) -> TNotifyEvent& { return static_cast<TQzCommonWndsTitle&>(g).OnChange; },
                      {}},
          TConfigCase{"button",
                      [] { return std::make_unique<TQzCommonWndsButton>(nullptr); },
                      [](TPersistent& g) -> TNotifyEvent& { return static_cast<TQzCommonWndsButton&>(g).OnChange; },
                      {}},
          ConfigCase<TQzCfgCommonWnds>("caption bar")}) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        auto target = c.Make();
        // The protocol check writes to the target's properties, so this target is used up by it
        // and cannot serve for the copy test.
        ExpectEverySetterProtocol(*target, c.OnChange(*target));
        // A new target brings the defaults back. Otherwise values left by the protocol check could
        // match the source by chance and hide a property that Assign misses.
        target = c.Make();
        ChangeEveryLeaf(*source);
        TCounter counter;
        c.OnChange(*target) = counter.Event();
        target->Assign(source.get());
        // However many leaves differ, the whole assignment gives one report. A setter that
        // reported on its own during the copy would push the count above one.
        EXPECT_EQ(counter.Count, 1);
        // A button shape keeps its own margins.
        const auto copied = Values(target.get());
        // Paths are compared one by one rather than as whole maps, so the margins can be left out.
        // The filter looks for "Margin" anywhere in the path and therefore also skips nested ones,
        // in all four cases.
        for (const auto& [path, value] : Values(source.get()))
            if (path.find("Margin") == String::npos) {
                EXPECT_EQ(copied.at(path), value) << path;
            }
    }
}

TEST(ConfigGroups, CaptionButtonsStartOnTheirSystemImages) {
    TQzCfgCommonWnds bar(nullptr);
    // The five buttons share one class but start on different images, so the ids must be set per
    // button by the caption bar.
    EXPECT_EQ(bar.BtnMinimize()->Image()->Image()->DefaultId(), 88);
    EXPECT_EQ(bar.BtnMaximize()->Image()->Image()->DefaultId(), 90);
    EXPECT_EQ(bar.BtnRestore()->Image()->Image()->DefaultId(), 89);
    EXPECT_EQ(bar.BtnClose()->Image()->Image()->DefaultId(), 91);
    EXPECT_EQ(bar.BtnHelp()->Image()->Image()->DefaultId(), 92);
    // The image's own id stays at -2 while the fallback is 92, so the two values are kept apart
    // and setting the fallback does not count as choosing an image.
    EXPECT_EQ(bar.BtnHelp()->Image()->Image()->Id(), -2);
    // The image belongs to the caption bar itself, not to the button it is reached through.
    EXPECT_EQ(bar.BtnHelp()->Image()->Owner(), &bar);
}

// A component on a form whose link records the broadcasts it hears.
class TConfigListener : public TComponent {
    // Declares the class information that QZ_DEFINE_CLASS defines at the end of the file; the two
    // must name the same class.
    QZ_OBJECT(TConfigListener, TComponent)
public:
    explicit TConfigListener(TComponent* owner) : TComponent(owner), Link(this, lnkControl) {
        Link.OnNotify = [this](Integer code, void* param) {
            // Other codes are dropped, so an empty Heard means that none of these three broadcasts
            // arrived. A test for a further code has to add it here first, or its count stays at
            // zero.
            if (code == 38 || code == 41 || code == 44) Heard.emplace_back(code, param);
        };
    }
    // Each comparison adds 1 or 0, so the result is the number of recorded broadcasts with this
    // code since the listener was created. Tests that need a smaller span take the count before
    // and after.
    int Count(Integer code) const {
        int n = 0;
        for (const auto& [c, p] : Heard) n += c == code;
        return n;
    }
    TQzLinkEvt Link;
    // Code and parameter in order of arrival, so back() is the latest broadcast. The parameter is
    // kept as a bare pointer and is compared, never dereferenced.
    std::vector<std::pair<Integer, void*>> Heard;
};

class ApplicationConfig : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        // Creates the form and hands back the application through the pointer argument.
        // FApplication is null until then, so this has to come before the lines that use it.
        TForm* form = NewApplicationForm(&FApplication);
        // The form is passed as owner and, as usual for components, frees the listener with
        // itself. The fixture therefore keeps a plain pointer and deletes nothing.
        FListener = new TConfigListener(form);
        FApplication->Link().CancelFirstLoad();
        FListener->Link.CancelFirstLoad();
    }
    TQzCApplication* FApplication = nullptr;
    TConfigListener* FListener = nullptr;
};

TEST_F(ApplicationConfig, AnUntouchedConfigurationShowsTheDefaultSets) {
    EXPECT_EQ(FApplication->CfgPopupMenus()->SetBGSelected()->DefaultSet()->Name(), "Dft_EdSelectedBG");
    // No set is assigned here, yet the fallback is available. Code that reads a set must be ready
    // for GetSet to return null and use DefaultSet instead.
    EXPECT_EQ(FApplication->CfgPopupMenus()->SetBGSelected()->GetSet(), nullptr);
    EXPECT_EQ(FApplication->CfgHints()->SetBackGround()->Name(), "<Default>");
    EXPECT_EQ(FApplication->CfgScrollBars()->VertScrollBar()->SetBackGround()->DefaultSet()->Name(), "Dft_SBGeneralBG");
}

TEST_F(ApplicationConfig, ANestedChangeMarksAChangeOnTheApplicationsLink) {
    struct TChange {
        const char* Name;
        std::function<void(TQzCApplication&)> Apply;
    };
    // The changes start at different depths, from a direct reference of the popup menus to a pen
    // two groups below the calculator. Each level between has to pass its report on for the
    // application's link to be marked.
    const TChange changes[] = {
        {"calculator pen", [](TQzCApplication& a) { a.CfgCalculator()->MainButtons()->Pen()->SetStyle(pesDot); }},
        {"messages button shape", [](TQzCApplication& a) { a.CfgMessages()->Buttons()->Shape()->SetShape(shaStar); }},
        {"rich edit edits", [](TQzCApplication& a) { a.CfgRichEdit()->Edits()->SetColSelBox()->SetName("Blue"); }},
        {"popup menus", [](TQzCApplication& a) { a.CfgPopupMenus()->SetColAccelChar()->SetName("Red"); }},
        {"common labels", [](TQzCApplication& a) { a.CfgCommonWnds()->Labels()->SetFont()->SetName("Big"); }},
        {"hints font", [](TQzCApplication& a) { a.CfgHints()->SetFont()->SetName("Big"); }},
        {"image editor", [](TQzCApplication& a) { a.CfgImageEditor()->SetBackGround()->SetName("Paper"); }},
    };
    for (const TChange& change : changes) {
        // The global update is held open so that the mark can be seen. EndUpdate settles it, which
        // is why the flag is expected to be set before that call and gone after it.
        QzScreen->BeginUpdate();
        change.Apply(*FApplication);
        EXPECT_TRUE(FApplication->Link().ChangePending()) << change.Name;
        QzScreen->EndUpdate();
        EXPECT_FALSE(FApplication->Link().ChangePending()) << change.Name;
    }
}

TEST_F(ApplicationConfig, AScrollBarSizeThroughTheHorizontalViewReachesTheVerticalWithOneBroadcast) {
    TQzCfgScrollBars& bars = *FApplication->CfgScrollBars();
    // The height of horizontal buttons and the width of vertical ones are the same stored value,
    // so 20 written through one view is read back through the other. The shared write must still
    // give one broadcast, not one per view.
    bars.HorzScrollBar()->SetButtonsHeight(20);
    EXPECT_EQ(bars.VertScrollBar()->ButtonsWidth(), 20);
    EXPECT_EQ(FListener->Count(38), 1);
    // The broadcast carries the application as its parameter, not the scroll-bar group that
    // changed.
    EXPECT_EQ(FListener->Heard.back().second, FApplication);
    // Scroll-bar changes go out as their own broadcast and leave no pending change on the link.
    EXPECT_FALSE(FApplication->Link().ChangePending());

    // -5 is raised to 0, which differs from the stored 20 and so gives the second broadcast. The
    // later -1 is also raised to 0, now the current value, so the count stays at 2. The comparison
    // is made on the limited value, not on the argument.
    bars.VertScrollBar()->SetButtonsWidth(-5);
    EXPECT_EQ(bars.VertScrollBar()->ButtonsWidth(), 0);
    EXPECT_EQ(bars.HorzScrollBar()->ButtonsHeight(), 0);
    EXPECT_EQ(FListener->Count(38), 2);
    bars.VertScrollBar()->SetButtonsWidth(-1);
    EXPECT_EQ(FListener->Count(38), 2);
}

TEST_F(ApplicationConfig, EveryScrollBarSetterBroadcastsOnlyOnAChange) {
    TQzCfgScrollBars& bars = *FApplication->CfgScrollBars();
    // SyncWidths changes the sizes without a broadcast.
    const std::set<String> silent = {"SyncWidths"};
    // The two views have different classes, and the casts to the common base give the list a
    // single element type.
    for (TQzCfgScrollBar* view :
         {static_cast<TQzCfgScrollBar*>(bars.VertScrollBar()), static_cast<TQzCfgScrollBar*>(bars.HorzScrollBar())}) {
        SCOPED_TRACE(view->ClassName());
        for (const auto& [path, before] : Values(view)) {
            // The count is read again for each path, because the broadcasts of the paths before it
            // are still in Heard.
            const int heard = FListener->Count(38);
            // With true the helper writes the value the property already has, with false a
            // different one. Both calls go through the setter, so the pair checks that it compares
            // before it broadcasts.
            ChangeLeaf(view, path, true);
            EXPECT_EQ(FListener->Count(38), heard) << path << " set to its own value";
            ChangeLeaf(view, path, false);
            EXPECT_EQ(FListener->Count(38), heard + (silent.count(path) ? 0 : 1)) << path;
        }
    }
}

TEST_F(ApplicationConfig, WithSyncBGsTheHorizontalViewWritesTheVerticalBackgrounds) {
    TQzCfgScrollBars& bars = *FApplication->CfgScrollBars();
    TQzSetBackGround* vertOver = bars.VertScrollBar()->ButtonDec()->SetBGs()->SetBGOver();
    // While SyncBGs is on, as it is at the start, the horizontal view returns the very object of
    // the vertical one. The pointers are equal, and the increment and decrement buttons share it
    // too.
    EXPECT_EQ(bars.HorzScrollBar()->ButtonInc()->SetBGs()->SetBGOver(), vertOver);
    TQzSetBackGround blue;
    blue.SetName("Blue");
    // The setter copies the name out of the local set into the shared object, so the vertical
    // pointer taken earlier sees "Blue".
    bars.HorzScrollBar()->ButtonInc()->SetBGs()->SetSetBGOver(&blue);
    EXPECT_EQ(vertOver->Name(), "Blue");

    // Switched off, the horizontal backgrounds are their own, copied from the vertical ones.
    bars.VertScrollBar()->SetSyncBGs(false);
    // The pointer must be fetched again after the switch, because the getter now returns the
    // horizontal storage instead of the vertical object.
    TQzSetBackGround* horzOver = bars.HorzScrollBar()->ButtonInc()->SetBGs()->SetBGOver();
    EXPECT_NE(horzOver, vertOver);
    EXPECT_EQ(horzOver->Name(), "Blue");
    // Changing the vertical set afterwards shows that the copy was made once, at the switch, and
    // that the two are independent from then on.
    vertOver->SetName("Red");
    EXPECT_EQ(horzOver->Name(), "Blue");
    // Switched on again, they are copied again, with one broadcast.
    const int heard = FListener->Count(38);
    bars.VertScrollBar()->SetSyncBGs(true);
    EXPECT_EQ(FListener->Count(38), heard + 1);
    // The pointer was taken while the switch was off, so it names the horizontal storage and not
    // the shared object. Reading "Red" there shows that the values really were copied back; the
    // "Blue" held before is lost.
    EXPECT_EQ(horzOver->Name(), "Red");
}

TEST_F(ApplicationConfig, TheHorizontalButtonBackgroundsBroadcastOnlyWhileTheyAreShown) {
    TQzCfgScrollBars& bars = *FApplication->CfgScrollBars();
    // Asks for the horizontal storage directly, past the redirection of the views. The write is
    // accepted, but with SyncBGs on it changes nothing visible and stays quiet.
    bars.ButtonBG(sbHorizontal, spsUp)->SetName("Hidden");
    EXPECT_EQ(FListener->Count(38), 0) << "SyncBGs shows the vertical ones";
    // The thumb's background is not covered by SyncBGs, so the horizontal one is in use and
    // broadcasts even now.
    bars.ThumbBG(sbHorizontal, spsUp)->SetName("Thumb");
    EXPECT_EQ(FListener->Count(38), 1);
    bars.VertScrollBar()->SetSyncBGs(false);
    // Read after the switch, so that a broadcast by SetSyncBGs itself is not mistaken for one by
    // the button background.
    const int heard = FListener->Count(38);
    bars.ButtonBG(sbHorizontal, spsDown)->SetName("Shown");
    EXPECT_EQ(FListener->Count(38), heard + 1);
}

TEST_F(ApplicationConfig, StyleIsSharedAndTheArrowImagesStartOnTheirSystemImages) {
    TQzCfgScrollBars& bars = *FApplication->CfgScrollBars();
    bars.HorzScrollBar()->SetStyle(sbsCustom);
    EXPECT_EQ(bars.VertScrollBar()->Style(), sbsCustom);
    TQzCfgScrollBarImages* vertDec = bars.VertScrollBar()->ButtonDec()->Images();
    // Style is one value for both views, but the arrow images are separate: the vertical decrement
    // and the horizontal increment button start on different ids.
    EXPECT_EQ(vertDec->ImageUp()->DefaultId(), 71);
    EXPECT_EQ(vertDec->ImageDown()->DefaultId(), 98);
    TQzCfgScrollBarImages* horzInc = bars.HorzScrollBar()->ButtonInc()->Images();
    EXPECT_EQ(horzInc->ImageUp()->DefaultId(), 74);
    EXPECT_EQ(horzInc->ImageOver()->DefaultId(), 101);
}

TEST_F(ApplicationConfig, AConfigurationOfAnApplicationThatIsNotActiveBroadcastsNothing) {
    TQzCApplication* second = nullptr;
    // The second application is created while the fixture's one is active, and it does not take
    // over that role.
    NewApplicationForm(&second);
    second->CfgScrollBars()->VertScrollBar()->SetButtonsWidth(30);
    second->CfgMainBtnsForm()->BtnCancel()->ImageClose()->SetImage("Icons", 2);
    EXPECT_TRUE(FListener->Heard.empty());
    // The same change on the active application is heard. This shows that the silence above comes
    // from the second application being inactive and not from the kind of change.
    FApplication->CfgMainBtnsForm()->BtnCancel()->ImageClose()->SetImage("Icons", 2);
    EXPECT_EQ(FListener->Count(41), 1);
}

TEST_F(ApplicationConfig, MainButtonTextsAreQuietAndReferencesBroadcastWithoutTheLink) {
    TQzCfgMainBtnsForm& buttons = *FApplication->CfgMainBtnsForm();
    // A literal text is stored without a broadcast, whereas a change of a text id below does send
    // one.
    buttons.BtnOk()->SetStrOk("Accept");
    EXPECT_TRUE(FListener->Heard.empty());
    QzScreen->BeginUpdate();
    buttons.BtnOk()->ImageOk()->SetImage("Icons", 1);
    QzScreen->EndUpdate();
    // The check comes after EndUpdate, so a broadcast suppressed by the global update is dropped
    // and not sent later.
    EXPECT_TRUE(FListener->Heard.empty()) << "no broadcast inside a global update";
    buttons.BtnOk()->StrSaveRecordId()->SetId(12);
    EXPECT_EQ(FListener->Count(41), 1);
    // The main buttons speak through code 41 alone. They leave the application's link unmarked,
    // unlike the common windows, which do both.
    EXPECT_FALSE(FApplication->Link().ChangePending());
    EXPECT_EQ(buttons.BtnOk()->StrOkId()->DefaultId(), 3);
    EXPECT_EQ(buttons.BtnCancel()->ImageCancelChanges()->DefaultId(), 83);
}

TEST_F(ApplicationConfig, ACommonWindowsChangeBroadcastsOnceAndReachesTheLink) {
    TQzCfgCommonWndsSkin& common = *FApplication->CfgCommonWnds();
    QzScreen->BeginUpdate();
    common.Title()->Text()->SetColText()->SetName("Ink");
    // Here the broadcast is sent although a global update is open, unlike that of the main
    // buttons. The link is marked as well, and that mark waits for EndUpdate.
    EXPECT_EQ(FListener->Count(44), 1);
    // The parameter is the common-window group itself, where the scroll bars send the application.
    EXPECT_EQ(FListener->Heard.back().second, &common);
    EXPECT_TRUE(FApplication->Link().ChangePending());
    QzScreen->EndUpdate();
    common.Labels()->SetFont()->SetName("Big");
    EXPECT_EQ(FListener->Count(44), 2);

    // Assigning another caption bar copies title and buttons only, with one broadcast.
    TQzCfgCommonWndsSkin other(nullptr);
    // All leaves of the other bar are changed, the edits included, so the comparisons below can
    // tell the copied parts from those left alone.
    ChangeEveryLeaf(other);
    const int heard = FListener->Count(44);
    common.Assign(&other);
    EXPECT_EQ(FListener->Count(44), heard + 1);
    EXPECT_EQ(Values(common.Title()), Values(other.Title()));
    EXPECT_EQ(Values(common.BtnHelp()->ImagesButton()), Values(other.BtnHelp()->ImagesButton()));
    // The edits still differ because the assignment does not touch them. Making Assign copy
    // everything would break this.
    EXPECT_NE(Values(common.Edits()), Values(other.Edits()));
}

TEST_F(ApplicationConfig, HintSettingsPostCode49OnlyForRealChangesWhileHintsShow) {
    TQzCfgHints& hints = *FApplication->CfgHints();
    TForm* form = As<TForm>(FApplication->Owner());
    // Asking for the handle makes sure the form has a window, since posted messages need one to
    // arrive at.
    form->Handle();
    Application->SetShowHint(true);
    auto drainPosts = [&] {
        int posted = 0;
        MSG msg;
        // The filter range holds the master message alone, and PM_REMOVE takes each one out of the
        // queue. A call therefore counts the posts since the last call, and posts with another
        // wParam are removed but not counted.
        while (PeekMessage(&msg, form->Handle(), MasterMessage(), MasterMessage(), PM_REMOVE))
            posted += msg.wParam == 49;
        return posted;
    };
    // Discards what the setup and SetShowHint have posted so far, so the first real count starts
    // at zero.
    drainPosts();
    // Both values are the ones the hints already have, so neither setter may post.
    hints.SetSpacing3D(4);
    hints.SetFontStyle(hfs3D);
    EXPECT_EQ(drainPosts(), 0);
    hints.SetFont()->SetName("Big");
    EXPECT_EQ(drainPosts(), 1);
    Application->SetShowHint(false);
    // This is a real change, but with hints switched off there is nothing to refresh and no post
    // is made.
    hints.SetColShadow()->SetName("Grey");
    EXPECT_EQ(drainPosts(), 0);
    // Application is global, so the setting is put back; the assignment below also needs hints
    // shown to produce its post.
    Application->SetShowHint(true);

    // Assign copies everything with one post and one change.
    TQzCfgHints source(nullptr);
    ChangeEveryLeaf(source);
    TCounter counter;
    // The handler that connects the hints to the application is kept aside, because the counter
    // takes its place for the assignment.
    const TNotifyEvent linkHandler = hints.OnChange;
    hints.OnChange = counter.Event();
    // Clears posts left over from switching hints on again, so the next count belongs to Assign
    // alone.
    drainPosts();
    hints.Assign(&source);
    EXPECT_EQ(drainPosts(), 1);
    EXPECT_EQ(counter.Count, 1);
    auto copied = Values(&hints), wanted = Values(&source);
    // The handler is among the listed values, and the target holds the counter while the source
    // holds none. It is removed from both maps so that the settings alone are compared.
    copied.erase("OnChange");
    wanted.erase("OnChange");
    EXPECT_EQ(copied, wanted);
    hints.OnChange = linkHandler;
}

}  // namespace

// Stands outside the unnamed namespace, at the end, and completes the declaration made by
// QZ_OBJECT in the class.
QZ_DEFINE_CLASS(TConfigListener)
