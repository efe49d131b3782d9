/*
 * Edits a copy of the application's privilege items in a tree, either as visibility or as access
 * levels. The constructor builds and connects the controls; DoCreate then copies the items, binds
 * the tree to them and loads the visibility file. Both modes share one package, so a switch writes
 * the file of the mode left before it loads the other. The package's InfoType tells which mode is
 * shown, and saving goes by it and not by the radio buttons.
 */
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/tree_privileges1.h"

#include <functional>
#include <iterator>

#include "lib/application/application.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/tree_privileges.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/sets_group.h"
#include "platform/controls/core/application.h"
#include "programs/gridtour/forms/form_stretch.h"
#include "platform/rtl/files.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TFrTreePrivileges1)

namespace {

constexpr Integer AccessLabel = 141;

constexpr Integer TreePrivilegesWidth = 480;
constexpr Integer TreePrivilegesHeight = 336;
constexpr Integer ItemColumnId = 1;
constexpr Integer LevelColumnId = 2;

// Colour sets by access level (none, read, read/write), and the font of the
// items that head a group.
const char* const LevelColors[] = {"sc01", "sc18", "sc17"};
const char* const HeadFont = "sf08";

// Gives back indexes into the sets group that BuildTree fills: font 0 is the head font, and a
// colour index is a place in LevelColors. Cells that match neither case keep the values passed in.
void PrivilegesCellSets(TQzTreeNode* node, TQzTreeColumn* column, Integer& color, Integer& font) {
    if (column->Id() == ItemColumnId && node->Level() == 1) {
        color = 0;
        font = 0;
    } else if (column->Id() == LevelColumnId) {
        font = 0;
        const Variant level = node->GetValue(LevelColumnId);
        // A null level or one outside the table leaves the colour as it was. With three colours,
        // level 2 gives sc17 and level 3 changes nothing.
        if (!VarIsNull(level) && level.AsInteger() >= 0 && level.AsInteger() < Integer(std::size(LevelColors)))
            color = level.AsInteger();
    }
}

TQzRadioButton* NewModeRadio(TGtForm* form, const String& name, TRect bounds) {
    auto* radio = new TQzRadioButton(form);
    radio->SetName(name);
    radio->SetParent(form);
    radio->SetBoundsRect(bounds);
    return radio;
}

// A file that cannot be written (a read-only folder, a full disk) is told in
// the application's error box, and the example goes on with what it shows.
void TellIfNotWritten(TObject* sender, const std::function<void()>& save) {
    // Only errors derived from Exception are reported and swallowed here; anything else passes on
    // to the caller.
    try {
        save();
    } catch (Exception&) {
        Application->HandleException(sender);
    }
}

}  // namespace

String PrivilegesVisiblesFile() { return GetDataFolder() + "Privileges.vis"; }
String PrivilegesAccessFile() { return GetDataFolder() + "Privileges.acc"; }

TFrTreePrivileges1::TFrTreePrivileges1(TComponent* owner) : TGtForm(owner) {
    SetName("FrTreePrivileges1");
    SetCaption("TQzTreePrivileges");
    SetBounds(0, 0, TreePrivilegesWidth, TreePrivilegesHeight);
    CForm()->SetStyle(fmsNoSizeable);
    CForm()->SetConfirmCancel(true);
    const Integer right = TreePrivilegesWidth - 8;
    TQzLabel* title = NewGtLabel(this, "LaTitle", "TQzTreePrivileges ( Mode File )", {10, 6, right - 100, 28});
    title->Image()->Image()->SetImage("FixImages", 113);
    FRBVisibles = NewModeRadio(this, "RBVisibles", {10, 36, 110, 56});
    SetGtCaption(FRBVisibles, "Visibles", 254);
    FRBAccess = NewModeRadio(this, "RBAccess", {120, 36, 220, 56});
    // The library's own word for access levels, in the language loaded.
    if (auto* caption = dynamic_cast<TQzBasicLabel*>(FRBAccess->CaptionLabel()->Control())) {
        TQzMemoryLabel access(String(), false, -1);
        access.SetLabel("System", AccessLabel);
        caption->SetValueId(&access);
        // When the label has no text in the language loaded, the plain English word is shown
        // instead.
        caption->SetValue(Variant(access.GetCaption().empty() ? String("Access") : access.GetCaption()));
    }
    // Checked before the click handlers are attached, so SwitchMode cannot run while the package
    // and the tree do not exist yet.
    FRBVisibles->SetChecked(true);
    FRBVisibles->OnClick = [this](TObject*) { SwitchMode(); };
    FRBAccess->OnClick = [this](TObject*) { SwitchMode(); };
    TQzSpeedButton* save = NewGtButton(this, "QzSpeedButton2", "", -1, {right - 106, 34, right - 82, 58});
    save->Image()->Image()->SetImage("FixImages", 114);
    save->OnClick = [this](TObject*) { SaveShownMode(); };
    TQzBitBtn* close = NewGtKindButton(this, "BtnCancel", bkiClose, {right - 76, 34, right, 58});
    // An embedded form is closed through its companion.
    close->OnClick = [this](TObject*) { CForm()->CloseForm(mrOk); };
    FPkgPri = NewNamed<TQzPkgPrivileges>(this, "PkgPri");
    BuildTree();
    // Set before the form's load, whose companion set-up chains it. The
    // edits are kept whichever way the form closes.
    OnCloseQuery = [this](TObject*, bool&) { TellIfNotWritten(this, [this] { SaveShownMode(); }); };
}

void TFrTreePrivileges1::BuildTree() {
    auto* sets = NewNamed<TQzSetsGroup>(this, "QzSetsGroup1");
    // Added in the order of LevelColors, so that an access level serves directly as the index of
    // its colour: level 1 picks sc18. Another order here would show the wrong colours.
    for (const char* color : LevelColors) sets->SetsColor()->Add()->SetColor()->SetName(color);
    sets->SetsFont()->Add()->SetFont()->SetName(HeadFont);

    FTreePri = new TQzTreePrivileges(this);
    FTreePri->SetName("TreePri");
    FTreePri->SetParent(this);
    FTreePri->SetBounds(10, 64, TreePrivilegesWidth - 20, TreePrivilegesHeight - 74);
    StretchWithForm(FTreePri, TreePrivilegesWidth, TreePrivilegesHeight);
    FTreePri->SetOptions({gopEditing, gopAlwaysShowSelection, gopCancelOnExit, gopCanAppend, gopCanInsert, gopCanDelete,
                          gopConfirmDelete, gopTracking, gopTrackHints, gopEditOnlyF2, gopArrowExpand});
    FTreePri->CheckStates()->SetVisible(true);
    FTreePri->RowsCfg()->SetVertLines(false);
    FTreePri->SetSetsGroup(sets);
    FTreePri->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzTreeNode* node, TQzTreeColumn* column, Integer& color,
                                    Integer&, Integer& font) { PrivilegesCellSets(node, column, color, font); };
}

void TFrTreePrivileges1::DoCreate() {
    // The program's privilege items, edited apart from the program's own package.
    if (TQzCApplication* application = GetCApplication()) FPkgPri->Assign(application->Privileges());
    // This has to agree with the Visibles button the constructor checked, because SwitchMode does
    // nothing when the button and the package already name the same mode.
    FPkgPri->SetInfoType(pitVisibles);
    FTreePri->SetPkgPrivileges(FPkgPri);
    LoadVisibility();
    FTreePri->FullExpand();
    FTreePri->First();
    TGtForm::DoCreate();
}

void TFrTreePrivileges1::LoadVisibility() {
    // A missing file is created from the package as it stands, so the first run starts from the
    // items copied in DoCreate. A failed write is reported and the form carries on.
    if (FileExists(PrivilegesVisiblesFile())) FPkgPri->LoadVisiblesFromFile(PrivilegesVisiblesFile());
    else TellIfNotWritten(this, [this] { FPkgPri->SaveVisiblesToFile(PrivilegesVisiblesFile()); });
}

void TFrTreePrivileges1::LoadAccess() {
    // When the file is missing, the levels already in the package are kept and become its first
    // contents.
    if (FileExists(PrivilegesAccessFile())) FPkgPri->LoadFromFile(PrivilegesAccessFile());
    else TellIfNotWritten(this, [this] { FPkgPri->SaveToFile(PrivilegesAccessFile()); });
}

void TFrTreePrivileges1::SwitchMode() {
    const bool visibles = FRBVisibles->Checked();
    // The radio buttons answer the click of either; only a change of mode counts.
    if (visibles == (FPkgPri->InfoType() == pitVisibles)) return;
    // `visibles` is the mode being entered, so the file written is that of the other one. This
    // comes before the load below, which brings the other file into the same package.
    if (visibles) FPkgPri->SaveToFile(PrivilegesAccessFile());
    else FPkgPri->SaveVisiblesToFile(PrivilegesVisiblesFile());
    {
        FTreePri->BeginGridUpdate();
        // Ends the grid update even if a load throws, since a grid left in update would stay that
        // way. The inner block closes it before UpdateState runs.
        TScopeExit endUpdate([this] { FTreePri->EndGridUpdate(); });
        FPkgPri->SetInfoType(visibles ? pitVisibles : pitAccess);
        // Vertical lines are drawn only in access mode; DoCreate starts in the other mode and
        // BuildTree has them off to match.
        FTreePri->RowsCfg()->SetVertLines(!visibles);
        if (visibles) LoadVisibility();
        else LoadAccess();
        FTreePri->FullExpand();
    }
    FTreePri->UpdateState();
}

void TFrTreePrivileges1::SaveShownMode() {
    // Called by the save button directly, so a write error there reaches the button's caller. On
    // closing, the call is wrapped in TellIfNotWritten, so the error is reported and does not
    // break off the close.
    if (FPkgPri->InfoType() == pitVisibles) FPkgPri->SaveVisiblesToFile(PrivilegesVisiblesFile());
    else FPkgPri->SaveToFile(PrivilegesAccessFile());
}
