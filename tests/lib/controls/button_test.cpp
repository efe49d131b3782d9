// Push and bit buttons: the Kind presets, the default and cancel keys of a
// form, the modal result a click leaves, and a shaped window that lets
// clicks outside its shape through.
#include "lib/appearance/control_groups.h"
#include "lib/appearance/image_groups.h"
#include "lib/appearance/shape_groups.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/foundation/image_references.h"
#include "lib/foundation/text_references.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "tests/lib/controls/button_fixture.h"

namespace {

class BitBtnTest : public ButtonTest {
protected:
    TQzBitBtn* NewButton(TWinControl* parent, int left = 20, int top = 20, int width = 81, int height = 25) {
        auto* button = new TQzBitBtn(parent);
        button->SetParent(parent);
        button->SetBounds(left, top, width, height);
        button->UpdateState();
        Settle();
        return button;
    }
};

TEST_F(BitBtnTest, KindPresetsSetResultRolesCaptionAndImage) {
    struct Case {
        TQzButtonKind kind;
        TModalResult result;
        bool isDefault;
        bool cancel;
    };
    const Case cases[] = {
        {bkiOK, mrOk, true, false},       {bkiCancel, mrCancel, false, true}, {bkiHelp, mrNone, false, false},
        {bkiYes, mrYes, true, false},     {bkiNo, mrNo, false, true},         {bkiClose, mrOk, false, true},
        {bkiAbort, mrAbort, false, false}, {bkiRetry, mrRetry, false, false}, {bkiIgnore, mrIgnore, false, false},
        {bkiAll, mrAll, false, false},     {bkiCommit, mrNone, true, false},   {bkiRollBack, mrNone, false, true},
        {bkiDetail, mrNone, false, false},
    };
    for (const Case& c : cases) {
        TQzBitBtn button(nullptr);
        button.SetKind(c.kind);
        EXPECT_EQ(button.ModalResult(), c.result) << int(c.kind);
        EXPECT_EQ(button.Default(), c.isDefault) << int(c.kind);
        EXPECT_EQ(button.CheckRequireds(), c.isDefault) << int(c.kind);
        EXPECT_EQ(button.CheckValuesPending(), c.isDefault) << int(c.kind);
        EXPECT_EQ(button.Cancel(), c.cancel) << int(c.kind);
        EXPECT_EQ(button.CaptionId()->PkgName(), "System");
        EXPECT_EQ(button.CaptionId()->Id(), Integer(c.kind) + 2) << int(c.kind);
        EXPECT_EQ(button.Image()->Image()->PkgName(), "System");
        EXPECT_EQ(button.Image()->Image()->Id(), Integer(c.kind) + 8) << int(c.kind);
    }
}

TEST_F(BitBtnTest, KindNoneKeepsTheIdsAndTypedCaptionsOnlyThen) {
    TQzBitBtn button(nullptr);
    button.SetKind(bkiOK);
    button.SetCaption("Typed");
    EXPECT_NE(button.Caption(), "Typed") << "the package caption stays";
    button.SetKind(bkiNone);
    EXPECT_EQ(button.CaptionId()->Id(), 3);
    EXPECT_EQ(button.ModalResult(), mrOk) << "bkiNone changes no role";
    button.SetCaption("Typed");
    EXPECT_EQ(button.Caption(), "Typed");
}

TEST_F(BitBtnTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    struct Case {
        Word key;
        TModalResult result;
    };
    for (const Case& c : {Case{VK_RETURN, mrOk}, Case{VK_ESCAPE, mrCancel}}) {
        TForm* form = NewForm();
        auto* box = new TQzCheckBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 20, 20);
        TQzBitBtn* ok = NewButton(form, 20, 60);
        ok->SetKind(bkiOK);
        TQzBitBtn* cancel = NewButton(form, 120, 60);
        cancel->SetKind(bkiCancel);
        int clicks = 0;
        ok->OnClick = cancel->OnClick = [&](TObject*) { ++clicks; };
        box->SetFocus();
        Settle();
        Display->KeyDown(c.key);
        Display->KeyUp(c.key);
        Settle();
        EXPECT_EQ(form->ModalResult(), c.result) << c.key;
        EXPECT_EQ(clicks, 1) << c.key;
    }
}

TEST_F(BitBtnTest, FailingClickLeavesNoModalResult) {
    TForm* form = NewForm();
    TQzBitBtn* button = NewButton(form);
    button->SetModalResult(mrYes);
    button->OnClick = [](TObject*) { throw Exception("refused"); };
    EXPECT_THROW(button->Click(), Exception);
    EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(BitBtnTest, ModalResultWithoutAFormOnlyClicks) {
    TQzBitBtn button(nullptr);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    button.SetKind(bkiOK);
    EXPECT_NO_THROW(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(BitBtnTest, ShapedButtonTakesClicksOnlyInsideItsShape) {
    TForm* form = NewForm();
    TQzBitBtn* button = NewButton(form, 20, 20, 80, 60);
    button->Shape()->SetShape(shaEllipse);
    int clicks = 0, formClicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->OnClick = [&](TObject*) { ++formClicks; };
    ClickAt(*button, 2, 2);
    EXPECT_EQ(clicks, 0) << "the corner lies outside the ellipse";
    EXPECT_EQ(formClicks, 1) << "the click reaches the form below";
    ClickAt(*button, 40, 30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BitBtnTest, RectangularFacePaintsItsBackgroundAndDefaultFrame) {
    TForm* form = NewForm();
    form->SetColor(TColor(0x336699));
    TQzBitBtn* button = NewButton(form, 20, 20, 80, 30);
    button->SetDefault(true);
    button->UpdateState();
    Settle();
    EXPECT_NE(ControlPixel(*button, 40, 15), 0x996633u) << "the face is painted";
    EXPECT_EQ(ControlPixel(*button, 0, 15), 0u) << "the active default frame in Dft_BBColDefault (black)";
}

}  // namespace
