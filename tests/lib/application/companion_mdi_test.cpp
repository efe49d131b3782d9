// An MDI form's client window, subclassed by the companion, paints the
// form's background set behind the children; a maximised child fills it.
// The look of such a program is kept as a picture.
#include "companion_fixture.h"

namespace {

// Builds a main form in MDI style, opens child forms in it and judges the result by pixels read
// back from the display, not by asking the forms. SetUp makes the main form before each test, so a
// test only adds background sets, attaches them by name and shows the forms. ClientPixel then
// turns a client-window position into a screen colour.
class CompanionMDI : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        MakeMainForm("    Style = fmsMDIForm\n");
        FMain->SetBounds(40, 40, 640, 480);
    }
    // GetScreenPixel returns a COLORREF with red in the low byte, so the bytes are repacked as
    // 0xRRGGBB. TColor uses the low-byte-red order too: the set colour 0x808000 is expected here
    // as 0x008080.
    uint32_t ClientPixel(int x, int y) {
        TPoint p{x, y};
        ClientToScreen(FMain->ClientHandle(), &p);
        const COLORREF c = FDisplay->GetScreenPixel(p.X, p.Y);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
};

TEST_F(CompanionMDI, TheClientWindowShowsTheFormsBackgroundBehindItsChildren) {
    AddBackGround("Teal", 0, TColor(0x808000));
    FMain->CForm->SetBackGround()->SetName("Teal");
    FMain->Show();
    auto* first = MakeForm<TCompanionFormA>("Child1", "    Style = fmsMDIChildSize\n");
    auto* second = MakeForm<TCompanionFormB>("Child2", "    Style = fmsMDIChildSize\n");
    // Both children end at y = 160, so the probe point (300, 350) lies below them and can only
    // show the client window.
    first->SetBounds(10, 10, 200, 150);
    second->SetBounds(240, 10, 200, 150);
    first->Show();
    second->Show();
    ProcessPendingMessages();
    ASSERT_TRUE(FMain->ClientHandle());
    EXPECT_EQ(FMain->MDIChildCount(), 2);
    EXPECT_EQ(ClientPixel(300, 350), 0x008080u) << "the set's colour behind the children";
    second->SetWindowState(wsMaximized);
    ProcessPendingMessages();
    TRect client{}, child{};
    GetClientRect(FMain->ClientHandle(), &client);
    GetClientRect(second->Handle(), &child);
    EXPECT_EQ(child.Width(), client.Width()) << "the maximised child's client fills the client";
    second->SetWindowState(wsNormal);
    // The maximised child covered the probe point, so the client is invalidated with erase to have
    // the background painted anew before it is read.
    InvalidateRect(FMain->ClientHandle(), nullptr, true);
    ProcessPendingMessages();
    EXPECT_EQ(ClientPixel(300, 350), 0x008080u) << "and the background shows again";
}

TEST_F(CompanionMDI, TheProgramPictureShowsTwoChildrenUnderAPaletteForm) {
    AddBackGround("Sky", 1, TColor(0xF0C080))->SetColor2(TColor(0x603010));
    FMain->CForm->SetBackGround()->SetName("Sky");
    FMain->SetCaption("Orders");
    FMain->Show();
    auto* first = MakeForm<TCompanionFormA>("Child1", "    Style = fmsMDIChildSize\n", "  Caption = 'Customers'\n");
    auto* second = MakeForm<TCompanionFormB>("Child2", "    Style = fmsMDIChildSize\n", "  Caption = 'Invoices'\n");
    AddBackGround("Sand", 0, TColor(0xB0E0F0));
    second->CForm->SetBackGround()->SetName("Sand");
    // Shown first: a child without stored settings is centred when it shows.
    first->Show();
    second->Show();
    first->SetBounds(20, 20, 260, 180);
    second->SetBounds(200, 120, 300, 200);
    auto* palette = MakeForm<TCompanionFormC>("Drop", "    Style = fmsNoBorder\n    CenterOptions = ceoNone\n");
    AddBackGround("Mint", 2, TColor(0xC0F0C0))->SetColor2(TColor(0x408040));
    palette->CForm->SetBackGround()->SetName("Mint");
    palette->SetBounds(520, 330, 160, 120);
    ProcessPendingMessages();
    const String file = TestOutputFile("companion_mdi_palette.png");
    // Set before RunPalette, which returns only after CloseForm has run. The timer repeats, so it
    // is killed first: ProcessPendingMessages could otherwise enter the callback again.
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        ProcessPendingMessages();
        FDisplay->SaveScreenPng(file);
        palette->CForm->CloseForm(mrOk);
    });
    EXPECT_EQ(palette->CForm->RunPalette(), mrOk);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
