// A picture of a skinned main form: its title bar with icon, caption and
// caption buttons, group boxes with their titles in several places, a splitter with its knob
// and an element bar. Written to the test output folder for a person to look at.
#include <optional>

#include "lib/groups/control_text_groups.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/group_box.h"
#include "lib/panels/navigator.h"
#include "lib/panels/splitter.h"
#include "platform/controls/stock/button.h"
#include "skinned_form_fixture.h"

namespace {

// The picture's element bar: buttons of the class library stand in for the
// library's speed buttons, which come with the buttons.
class TPictureBar : public TQzNavigator {
    QZ_OBJECT(TPictureBar, TQzNavigator)
public:
    explicit TPictureBar(TComponent* owner) : TQzNavigator(owner) { CreateElements(); }

protected:
    int GetElementCount() override { return 7; }
    TControl* CreateElement(int index) override {
        if (index == 3) return nullptr;
        auto* button = new TButton(this);
        button->SetCaption(String(1, char('A' + index)));
        button->SetBounds(0, 0, 22, 20);
        return button;
    }
};
QZ_DEFINE_CLASS(TPictureBar)

class PanelsPicture : public SkinnedFormTest {
protected:
    void SetUp() override {
        SkinnedFormTest::SetUp();
        // The caption buttons are speed buttons; other tests clear the slots.
        InstallSpeedButtonPartners();
        TQzNavigatorElementAccess access;
        access.IsSpeedButton = [](TControl* c) { return dynamic_cast<TButton*>(c) != nullptr; };
        access.RequestedVisible = [](TControl* c) -> std::optional<bool> {
            if (dynamic_cast<TButton*>(c)) return c->Visible();
            return std::nullopt;
        };
        SetNavigatorElementAccess(access);
    }
    void TearDown() override {
        SetNavigatorElementAccess({});
        SkinnedFormTest::TearDown();
    }

    // The System images a display package gives the caption buttons: black
    // glyphs on white, white being the transparent colour.
    static void UseCaptionGlyphs(TSkinnedForm* form) {
        auto glyph = [form](Integer id, auto&& ink) {
            TBitmap bitmap;
            bitmap.SetSize(12, 12);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) bitmap.ScanLine(y)[x] = ink(x, y) ? 0x000000u : 0xFFFFFFu;
            TMemoryStream picture;
            bitmap.SaveToStream(picture);
            picture.SetPosition(0);
            form->App->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&picture,
                                                                                            TBitmap::StaticClass());
        };
        glyph(88, [](int x, int y) { return y >= 8 && y <= 9 && x >= 2 && x <= 8; });  // minimize
        glyph(90, [](int x, int y) {                                                   // maximize
            return x >= 1 && x <= 10 && y >= 1 && y <= 10 && (y <= 2 || y == 10 || x == 1 || x == 10);
        });
        glyph(91,
              [](int x, int y) { return x >= 2 && x <= 9 && (x == y || x == y + 1 || x + y == 11 || x + y == 12); });
    }

    TQzGroupBox* Box(TWinControl* parent, const char* title, TQzTextBoxLayout layout, TQzTextBoxBorderStyle style,
                     TRect bounds) {
        auto* box = new TQzGroupBox(Main);
        box->SetParent(parent);
        box->SetBoundsRect(bounds);
        box->Title()->SetCaption(title);
        box->Title()->SetLayout(layout);
        box->SetBorderStyle(style);
        return box;
    }
};

TEST_F(PanelsPicture, ASkinnedMainFormWithGroupBoxesASplitterAndAnElementBar) {
    TSkinnedForm* form = MakeSkinnedForm();
    UseSkin(form);
    UseIcon(form);
    UseCaptionGlyphs(form);
    form->SetCaption("Lumatrix - skinned form");
    form->SetBounds(40, 40, 640, 420);

    auto* bar = new TPictureBar(form);
    bar->SetParent(form->Frame);
    bar->SetAlign(alTop);

    auto* left = new TQzSinglePanel(form);
    left->SetParent(form->Frame);
    left->SetAlign(alLeft);
    left->SetWidth(200);
    left->SetBevelOuter(bes3DBottom);
    auto* splitter = new TQzSplitter(form);
    splitter->SetParent(form->Frame);
    splitter->SetAlign(alLeft);
    splitter->SetLeft(300);
    splitter->SetWidth(16);
    splitter->SetStyle(sstAdvanced);
    auto* client = new TQzSinglePanel(form);
    client->SetParent(form->Frame);
    client->SetAlign(alClient);
    client->SetBevelOuter(besNone);

    Box(left, "Top left", tblTopLeft, bbs3DBottom, TRect{8, 8, 190, 110});
    Box(left, "Bottom right", tblBottomRight, bbs3DDoubleBottom, TRect{8, 120, 190, 230});
    Box(left, "Left", tblLeftCenter, bbsSingle, TRect{8, 240, 190, 320});
    Box(client, "Centred", tblTopCenter, bbs3DTop, TRect{10, 8, 380, 120});
    Box(client, "Right", tblRightTop, bbs3DBottom, TRect{10, 130, 380, 230});
    Box(client, "Bottom left", tblBottomLeft, bbs3DDoubleTop, TRect{10, 240, 380, 320});

    form->Show();
    Settle();
    form->Invalidate();
    Settle();
    Display->SaveWindowPng(form->Handle(), TestOutputFile("panels_skinned_form.png"));

    // The title, the bar and the splitter are where the layout says.
    EXPECT_EQ(bar->Top(), 2 + 28 + 2);
    EXPECT_EQ(bar->Height(), 28);
    EXPECT_EQ(splitter->Left(), left->Left() + left->Width());
    TRect knob;
    splitter->GetKnobRect(knob);
    EXPECT_FALSE(IsRectEmpty(knob));
    // The caption buttons are drawn in the title: each differs from the skin
    // right beside it somewhere inside its place.
    for (int kind : {hrkClose, hrkMaximize, hrkMinimize}) {
        TRect place;
        form->Frame->GetHeaderRect(kind, place);
        ASSERT_FALSE(IsRectEmpty(place)) << kind;
        const TPoint origin = form->Frame->ClientToScreen(TPoint{0, 0});
        const COLORREF skin = Display->GetScreenPixel(origin.X + place.Left - 1, origin.Y + place.Top - 1);
        bool drawn = false;
        for (int y = place.Top; y < place.Bottom && !drawn; ++y)
            for (int x = place.Left; x < place.Right && !drawn; ++x)
                drawn = Display->GetScreenPixel(origin.X + x, origin.Y + y) != skin;
        EXPECT_TRUE(drawn) << "nothing drawn at caption button place " << kind;
    }
}

}  // namespace
