/*
 * Builds a small borderless window in code and dresses it in one of three looks held in a constant
 * table. The constructor makes the controls and wires their events. FormCreate then puts the
 * stored skin number into RG and calls ApplySkin, and a later choice reaches ApplySkin through
 * RGValidate. RG is the one holder of the current skin, so ApplySkin takes no argument and
 * CFormSaveRegistry reads the number back from the same group.
 */
#include "programs/controltour/pages/wd_skins1.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/image_form.h"
#include "lib/panels/move_form.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "programs/common/system_menu.h"
#include "programs/controltour/pages/name_captions.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrSkins1)

namespace {

// One complete look of the window.
struct TSkinLook {
    const char* MenuBackGround;
    const char* TitleMask;
    Integer FramePicture;
    const char* FrameBackGround;
    bool TitleShape;
    const char* TitleColour;
    const char* SystemPackage;
    Integer SystemImage;
    Integer SystemTop;
    // Picks the branch in ApplySkin. When false, ButtonShape and OverSet are not read, but UpSet
    // still goes to the brush of the title.
    bool ShapedButtons;
    // Also places the title, two pixels lower: 7 puts it at 9, and 3 puts it at 5.
    Integer ButtonsTop;
    TQzShapes ButtonShape;
    const char* UpSet;
    const char* OverSet;
    TQzAlignHor TitleAlign;
};

// The row is the skin number minus one, so skin 2 reads the second row. A fourth look needs a row
// here, a higher limit in SkinLookOf and a higher bound in the loop that fills RG.
constexpr TSkinLook SkinLooks[] = {
    {"sb0002", "", 114, "sb0014", true, "sc0088", "User", 2, 5, true, 7, shaEllipse, "sb0112", "sb0113", alhLeft},
    {"", "%sadw", 128, "", true, "sc0088", "FixImages", 142, 1, true, 3, shaRoundRect, "sb0114", "sb0115", alhCentered},
    {"", "%sadw", 140, "", false, "sc0089", "FixImages", 142, 1, false, 3, shaRoundRect, "sb0114", "", alhCentered},
};

// Skins other than 1 to 3 take the first look: the window never stays without one.
const TSkinLook& SkinLookOf(Integer skin) { return SkinLooks[skin >= 1 && skin <= 3 ? skin - 1 : 0]; }

// 0 while the group holds no number.
Integer ChosenSkin(const TQzRadioGroup& group) {
    // The null test comes before the conversion. The 0 it yields lies outside 1 to 3, so ApplySkin
    // shows the first look and CFormSaveRegistry writes nothing.
    const Variant value = group.GetTypedValue();
    return VarIsNull(value) ? 0 : value.AsInteger();
}

// Null when there is no application object, so callers test the result before they read or write.
TQzPkgVars* ApplicationVars() {
    TQzCApplication* application = GetCApplication();
    return application ? application->PkgVars() : nullptr;
}

TQzSpeedButton* NewSkinButton(TForm* form, TWinControl* parent, const char* name, TQzDefaultAction action, int left,
                              Integer systemImage = -1) {
    auto* button = new TQzSpeedButton(form);
    button->SetName(name);
    button->SetParent(parent);
    // The top is provisional, since ApplySkin moves each of these buttons to the height of its
    // look.
    button->SetBounds(left, 7, 18, 18);
    button->SetDefaultAction(action);
    // The glyph of its command, on its shape or, in the plain look, alone.
    if (systemImage >= 0) button->Image()->Image()->SetImage("System", systemImage);
    return button;
}

}  // namespace

TFrSkins1::TFrSkins1(TComponent* owner) : TForm(owner) {
    SetName("FrSkins1");
    SetCaption("Skins");
    SetClientWidth(340);
    SetClientHeight(220);
    SetKeyPreview(true);
    CForm = new TQzCForm(this);
    CForm->SetName("CForm");
    CForm->SetStyle(fmsSizeable);
    CForm->SetFormDestroy(true);
    CForm->SetCaption("Skins");
    CForm->OnSaveRegistry = [this](TObject* sender) { CFormSaveRegistry(sender); };

    ImF = new TQzImageForm(this);
    ImF->SetName("ImF");
    ImF->SetParent(this);
    ImF->SetAlign(alClient);
    // The skinned frame is the window's border, after the style gave it one.
    SetBorderStyle(bsNone);
    // Set a second time because the border style has changed in between: the client area is to be
    // 340 by 220 in the borderless window.
    SetClientWidth(340);
    SetClientHeight(220);

    PM = NewSystemMenu(this, "PM");

    // Takes no glyph here, because ApplySkin gives this button its pictures from the look.
    SBT = NewSkinButton(this, ImF, "SBT", btaMenu, 8);
    SBT->SetStyle(btsImage);
    SBT->SetPopupMenu(PM);
    // The numbers do not follow the order on screen. From left to right stand SB1 at 254, SB2 at
    // 274, SB4 at 294 and SB3 at 314, each 18 wide with a gap of 2.
    SB1 = NewSkinButton(this, ImF, "SB1", btaMinimize, 254, 93);
    SB2 = NewSkinButton(this, ImF, "SB2", btaMaximize, 274, 95);
    SB3 = NewSkinButton(this, ImF, "SB3", btaClose, 314, 96);
    SB4 = NewSkinButton(this, ImF, "SB4", btaRestore, 294, 94);

    MoveTop = new TQzMoveForm(this);
    MoveTop->SetName("MoveTop");
    MoveTop->SetParent(ImF);
    // Spans 30 to 250, between the right edge of SBT at 26 and the left edge of SB1 at 254, so it
    // covers none of the buttons.
    MoveTop->SetBounds(30, 0, 220, 30);

    Title = new TQzLabel(this);
    Title->SetName("Title");
    Title->SetParent(ImF);
    // A caption plate wider than its words: hugging them, the shape would
    // read as selected text.
    Title->SetAutoSize(false);
    Title->SetBounds(60, 9, 190, 20);
    Title->Mask()->SetText("%sadw");
    Title->SetValue(String("Lumatrix Library Demo Skins"));
    // The kind of shape is set only here. ApplySkin just shows or hides it and changes its brush.
    Title->Shape()->SetShape(shaRoundRect);
    Title->Shape()->SetVisible(true);

    RG = new TQzRadioGroup(this);
    RG->SetName("RG");
    RG->SetParent(ImF);
    RG->SetBounds(60, 60, 220, 120);
    RG->SetDataType(dtyInteger);
    FollowLanguage(*this, [this] { RG->Title()->SetCaption(UserCaption(526, "Skin choice")); });
    // These values are what ChosenSkin returns, so they must match the row numbers of SkinLooks
    // plus one.
    for (Integer skin = 1; skin <= 3; ++skin) {
        TQzRadioGroupItem* item = RG->Items()->Add();
        item->SetValueAsInteger(skin);
        item->SetDescription("Skin" + std::to_string(skin));
        item->Image()->SetImage("FixImages", 123);
    }
    RG->OnValidate = [this](TObject* sender) { RGValidate(sender); };

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnKeyDown = [this](TObject* sender, Word& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

TFrSkins1::~TFrSkins1() {
    // The companion saves the settings and the controls give up the focus
    // when the window goes: it goes while this form still exists to hear them.
    Destroying();
    if (HandleAllocated()) DestroyHandle();
}

void TFrSkins1::FormCreate(TObject*) {
    {
        // The scope guard unlocks at the end of the inner block, also when reading or setting the
        // value throws, and before ApplySkin runs.
        CForm->LockChecks();
        const TScopeExit unlock([this] { CForm->UnlockChecks(); });
        TQzPkgVars* vars = ApplicationVars();
        // Skin 1 is the default both when nothing is stored and when there are no application
        // variables.
        RG->SetValue(Variant(vars ? vars->ReadString(ActiveSkinPath, "1") : String("1")));
    }
    ApplySkin();
}

void TFrSkins1::FormKeyDown(TObject*, Word& key, TShiftState) {
    // Relies on the key preview set in the constructor, which lets the form see the key before the
    // focused control does.
    if (key == VK_ESCAPE) CForm->CloseForm(mrOk);
}

void TFrSkins1::RGValidate(TObject*) { ApplySkin(); }

void TFrSkins1::CFormSaveRegistry(TObject*) {
    TQzPkgVars* vars = ApplicationVars();
    // With nothing chosen the stored number stays as it was.
    if (vars && ChosenSkin(*RG) > 0) vars->WriteInteger(ActiveSkinPath, ChosenSkin(*RG));
}

// Writes both the settings a look uses and the ones it leaves empty, so the result does not depend
// on the look before it. Skin 2, for example, takes frame picture 128, puts the four buttons at 3
// and centres the title at 5.
void TFrSkins1::ApplySkin() {
    const TSkinLook& look = SkinLookOf(ChosenSkin(*RG));
    PM->SetBackGround()->SetName(look.MenuBackGround);
    Title->Mask()->SetText(look.TitleMask);
    ImF->Skin()->Image()->SetImage("FixImages", look.FramePicture);
    ImF->SetBackGround()->SetName(look.FrameBackGround);
    Title->Shape()->SetVisible(look.TitleShape);
    Title->Text()->SetColText()->SetName(look.TitleColour);

    SBT->SetTop(look.SystemTop);
    // Up and down get the same picture, so pressing the button does not change its image.
    SBT->ImagesButton()->ImageUp()->SetImage(look.SystemPackage, look.SystemImage);
    SBT->ImagesButton()->ImageDown()->SetImage(look.SystemPackage, look.SystemImage);

    for (TQzSpeedButton* button : {SB1, SB2, SB3, SB4}) {
        button->SetTop(look.ButtonsTop);
        if (look.ShapedButtons) {
            button->Shape()->SetShape(look.ButtonShape);
            button->BGsButton()->SetBGUp()->SetName(look.UpSet);
            button->BGsButton()->SetBGOver()->SetName(look.OverSet);
            button->SetStyle(btsShape);
        } else {
            // Clears what a shaped look may have left behind, so that only the glyph remains.
            button->BGsButton()->SetBGUp()->SetName("");
            button->BGsButton()->SetBGOver()->SetName("");
            button->SetStyle(btsImage);
        }
    }

    Title->SetTop(look.ButtonsTop + 2);
    Title->SetLeft(60);
    Title->SetAlignHor(look.TitleAlign);
    // The title plate shares the set of the raised buttons. In the third look the plate is hidden,
    // so the set does not show there.
    Title->Shape()->Brush()->SetBackGround()->SetName(look.UpSet);
}

void TFrSkins1::AfterConstruction() {
    TForm::AfterConstruction();
    HideNameCaptions(*this);
}
