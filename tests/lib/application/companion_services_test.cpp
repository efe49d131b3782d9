// What other parts of the library take from a form's companion: the mask
// settings of the form, drop-down forms beside a control, and the settings
// of the controls of an embedded form.
#include "companion_fixture.h"
#include "companion_host.h"

#include <memory>

#include "lib/foundation/masks/mask.h"
#include "lib/foundation/runtime/master_messages.h"

namespace {

using CompanionServicesOfForms = CompanionTest;

// The mask finds the form through the control it is built on, so the panel is parented to the form
// first. The three values come from the form text, which shows that they passed through the
// companion's published properties.
TEST_F(CompanionServicesOfForms, MasksThatTakeTheirSettingsFromTheFormReadTheCompanion) {
    MakeMainForm();
    auto* form = MakeForm<TCompanionFormA>("FrMask",
                                           "    MaskDecimals = 3\n    MaskDateYear = dyeYear2\n"
                                           "    MaskDateYearFix = 1999\n");
    auto* control = new TPanel(form);
    control->SetParent(form);
    TQzMask mask(control);
    mask.SetTake(mtaForm);
    EXPECT_EQ(mask.Decimals(), 3);
    EXPECT_EQ(mask.DateYear(), dyeYear2);
    EXPECT_EQ(mask.FixedYear(), 1999);
    // Changed after SetTake and without calling it again. The mask must answer 5, so it may not
    // keep the 3 it gave before.
    form->CForm->SetMaskDecimals(5);
    EXPECT_EQ(mask.Decimals(), 5);
    TQzMask lonely(nullptr);
    lonely.SetTake(mtaForm);
    EXPECT_EQ(lonely.Decimals(), 0) << "without a form there are no form settings";
}

TEST_F(CompanionServicesOfForms, ADropDownFormIsPlacedBesideItsControlAndReusedWhenGiven) {
    MakeMainForm();
    FMain->Show();
    auto* button = new TPanel(FMain);
    button->SetParent(FMain);
    button->SetBounds(20, 30, 80, 24);
    TCustomForm* drop = MakeForm<TCompanionFormB>("FrDrop", "    Style = fmsSizeable\n");
    // Measured while the form still has its sizeable border. The call below changes the style to
    // fmsNoBorder, and only the client size, not the outer size, is expected to stay equal.
    const int clientWidth = drop->ClientWidth();
    // Has to be set before ShowDropDownFormAt, which does not return until the form is closed. The
    // mrOk passed to CloseForm is the result the call is expected to return.
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        GetCForm(drop)->CloseForm(mrOk);
    });
    // A second copy of the pointer, so that the check after the call can tell whether the variable
    // still names the same form.
    TCustomForm* const given = drop;
    EXPECT_EQ(ShowDropDownFormAt(FMain, drop, TCompanionFormB::StaticClass(), eclBottomLeft, button), mrOk);
    EXPECT_EQ(drop, given) << "the form in the variable is used";
    TQzCForm* companion = GetCForm(drop);
    EXPECT_FALSE(companion->FormDestroy()) << "a form the caller made stays the caller's";
    EXPECT_EQ(companion->Style(), fmsNoBorder);
    EXPECT_EQ(drop->ClientWidth(), clientWidth) << "the client size survives losing the border";
    EXPECT_EQ(companion->RegisterOptions(), reoAllNoPos);
    EXPECT_EQ(companion->CenterOptions(), ceoNone);
    // The button's bottom left corner in screen coordinates: client point (0, 24) for its height
    // of 24. The left edge must match exactly, while the top may lie lower.
    const TPoint below = button->ClientToScreen(TPoint{0, button->Height()});
    EXPECT_EQ(drop->Left(), below.X);
    EXPECT_GE(drop->Top(), below.Y);
}

// A control that counts the settings messages it hears.
class TSettingsPanel : public TPanel {
public:
    explicit TSettingsPanel(TComponent* owner) : TPanel(owner) {}
    int Saves = 0;
    int Restores = 0;

protected:
    // Counts before passing the message on. The base class gets every message, counted or not, so
    // the panel otherwise behaves as a TPanel.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcSaveSettings)) ++Saves;
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcRestoreSettings)) ++Restores;
        TPanel::WndProc(message);
    }
};

TEST_F(CompanionServicesOfForms, AnEmbeddedFormKeepsNoPlacementButItsControlsKeepTheirSettings) {
    MakeMainForm();
    auto* host = new TTestHost(FMain);
    host->SetParent(FMain);
    host->SetBounds(0, 0, 300, 200);
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrInside");
    auto* outer = new TSettingsPanel(form);
    outer->SetParent(form);
    // Parented to the outer panel and not to the form, so it hears a settings message only if the
    // message travels further down than the form's direct children.
    auto* inner = new TSettingsPanel(form);
    inner->SetParent(outer);
    // Embedding the form is what triggers the restore: both counters must stand at exactly 1
    // afterwards, so a second round of messages would fail the test too.
    host->WindowsLists()->ShowForm(1, form, nullptr, true, 0, bttSelect);
    EXPECT_EQ(outer->Restores, 1);
    EXPECT_EQ(inner->Restores, 1) << "children of windowed controls hear it too";
    form->CForm->SaveSettings();
    EXPECT_EQ(outer->Saves, 1);
    EXPECT_EQ(inner->Saves, 1);
    // Looked up after SaveSettings has run, so a placement written by that save would be found. An
    // embedded form's position belongs to its host, and nothing may be stored for it.
    EXPECT_EQ(UserVars()->FindPath("FrInside\\__Show__/__Info__"), nullptr);
    host->WindowsLists()->CloseAll();
}

using THeardSettings = std::vector<std::pair<String, LPARAM>>;

// A control that notes, in one list shared with others, each settings
// message it hears and the companion that sent it. The list lives as long
// as the last control: forms save their settings again as they close.
class TOrderedSettingsPanel : public TPanel {
public:
    TOrderedSettingsPanel(TComponent* owner, String name, std::shared_ptr<THeardSettings> heard)
        : TPanel(owner), FLabel(std::move(name)), FHeard(std::move(heard)) {}

protected:
    // LParam carries the address of the sending companion as a number. Storing it beside the label
    // lets a test check both the order of the messages and their sender.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage() &&
            (message.WParam == WPARAM(mmcSaveSettings) || message.WParam == WPARAM(mmcRestoreSettings)))
            FHeard->emplace_back(FLabel, message.LParam);
        TPanel::WndProc(message);
    }

private:
    String FLabel;
    std::shared_ptr<THeardSettings> FHeard;
};

TEST_F(CompanionServicesOfForms, TheSettingsOfAFormReachTheControlsOfItsEmbeddedFormsDepthFirst) {
    MakeMainForm();
    auto heard = std::make_shared<THeardSettings>();
    // The three children of the main form are made in the order before, host, after. The expected
    // order of messages relies on this, with the embedded form's panel reached at the host's turn.
    auto* before = new TOrderedSettingsPanel(FMain, "before", heard);
    before->SetParent(FMain);
    auto* host = new TTestHost(FMain);
    host->SetParent(FMain);
    host->SetBounds(0, 0, 300, 200);
    auto* after = new TOrderedSettingsPanel(FMain, "after", heard);
    after->SetParent(FMain);
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrEmbedded");
    auto* inside = new TOrderedSettingsPanel(form, "inside", heard);
    inside->SetParent(form);
    host->WindowsLists()->ShowForm(1, form, nullptr, true, 0, bttSelect);
    // The panel inside the embedded form is expected to hear this address too, that of the main
    // form's companion, and not that of the companion of its own form.
    const auto main = reinterpret_cast<LPARAM>(FMain->CForm);
    // Showing the forms may already have sent settings messages. Clearing the list leaves just the
    // round started by the next call, and the same is done again before the restore.
    heard->clear();
    FMain->CForm->SaveSettings();
    EXPECT_EQ(*heard, (THeardSettings{{"before", main}, {"inside", main}, {"after", main}}));
    heard->clear();
    FMain->CForm->RestoreSettings();
    EXPECT_EQ(*heard, (THeardSettings{{"before", main}, {"inside", main}, {"after", main}}));
    host->WindowsLists()->CloseAll();
}

}  // namespace
