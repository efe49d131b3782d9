// The rich edit's own parts beside those it shares with the memo: its
// editor and popup options, its text sets, its bus codes and "Data".
#include "lib/text_controls/rich_edit.h"

#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_text_groups.h"
#include "lib/text_controls/text_control_methods.h"
#include "lib/text_controls/text_published.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TQzRichEditBlob)
QZ_DEFINE_CLASS(TQzCustomRichEdit)

QZ_PUBLISHED(TQzRichEdit, TQzCustomRichEdit) {
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    PublishTextControlLook(*this);
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssBoth);
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("RegistryDirectory", &T::RegistryDirectory, &T::SetRegistryDirectory).def("");
    // The same full set the constructor starts with; the two must agree, as must those of
    // PopupOptions.
    prop("EditorOptions", &T::EditorOptions, &T::SetEditorOptions).def(AllRichEditorOptions());
    prop("PopupOptions", &T::PopupOptions, &T::SetPopupOptions).def(AllRichPopupMenuOptions());
    prop("Required", &T::Required, &T::SetRequired).def(false);
    PublishTextControlStates(*this);
    prop("HideScrollBars", &T::HideScrollBars, &T::SetHideScrollBars).def(true);
    prop("PlainText", &T::PlainText, &T::SetPlainText).def(false);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("OnChange", &T::OnChange);
    prop("OnProtectChange", &T::OnProtectChange);
    prop("OnResizeRequest", &T::OnResizeRequest);
    prop("OnSaveClipboard", &T::OnSaveClipboard);
    prop("OnSelectionChange", &T::OnSelectionChange);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    PublishTextControlEvents(*this);
}

namespace {

// Runs during static initialisation, so the class is registered before main starts.
const bool qzRichEditRegistered = [] {
    RegisterClass(TQzRichEdit::StaticClass());
    return true;
}();

// The function-local static is built on first use, so a dialog can be set from another file's
// static initialiser whatever the order in which the files are initialised.
TQzRichEditorDialog& RichEditorDialog() {
    static TQzRichEditorDialog dialog;
    return dialog;
}

// Gives the content as it would be streamed, so in rich text the formatting is part of the result.
// The length comes from the stream's size, not from a terminating zero.
std::string RichContentBytes(const TCustomRichEdit& edit) {
    TMemoryStream stream;
    edit.Lines()->SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

}  // namespace

// Walks the enum from its first to its last name and relies on the values having no gaps. An
// option added after repBtnBullets stays out of the set until the bound is moved.
TQzRichEditorOptions AllRichEditorOptions() {
    TQzRichEditorOptions options;
    for (int option = repBtnNew; option <= repBtnBullets; ++option) options.Include(TQzRichEditorOption(option));
    return options;
}

// Depends on the order of the enum in the same way: rppCut has to stay first and rppSyncEditor
// last.
TQzRichPopupMenuOptions AllRichPopupMenuOptions() {
    TQzRichPopupMenuOptions options;
    for (int option = rppCut; option <= rppSyncEditor; ++option) options.Include(TQzRichPopupMenuOption(option));
    return options;
}

// Replaces the dialog set before. An empty function switches the editor off, since ExecuteEditor
// tests for one before it calls.
void SetRichEditorDialog(TQzRichEditorDialog dialog) { RichEditorDialog() = std::move(dialog); }

template class TQzTextControl<TQzCustomRichEditOle, TQzCustomRichEdit, TQzRichEditText, TQzRichEditBlob>;

// ---------------------------------------------------------------- life

TQzCustomRichEdit::TQzCustomRichEdit(TComponent* owner)
    : TQzTextControl(owner), FEditorOptions(AllRichEditorOptions()), FPopupOptions(AllRichPopupMenuOptions()) {
    MakeBlob(*this);
    // Agrees with the default published for ScrollBars.
    TCustomMemo::SetScrollBars(ssBoth);
}

// The alignment info saved here is what HandleBusMessage later uses when the parent is resized.
// FEmpty is taken from the lines just loaded, before the state is refreshed.
void TQzCustomRichEdit::AfterLoaded() {
    SaveAlignInfo(this, FAlignInfo);
    FEmpty = Lines()->Count() == 0;
    UpdateState();
}

// The content is loaded before the dialog gets the control, and it is loaded even when no dialog
// is set.
void TQzCustomRichEdit::ExecuteEditor(bool syncReadOnly) {
    LoadContent();
    if (RichEditorDialog()) RichEditorDialog()("RichEdit", *this, syncReadOnly);
}

// ---------------------------------------------------------------- effective states

bool TQzCustomRichEdit::CanModify() {
    // A disabled or read-only control is refused before the handler is asked, so OnCanModify can
    // forbid a change but cannot allow one here.
    if (!FEnabled || IsEffectivelyReadOnly()) return false;
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return canModify;
}

// ChangeAllowed asks this one, so input is refused while FLoadedText is false even if CanModify
// would agree.
bool TQzCustomRichEdit::CanEdit() { return CanModify() && FLoadedText; }

// ---------------------------------------------------------------- refresh

void TQzCustomRichEdit::ApplyTextSets() {
    // Without a font in the set the control's font stays as it is, and only the background colour
    // below is applied.
    if (TFont* setFont = FText->SetFont()->GetFont()) {
        TFont font;
        font.Assign(setFont);
        // The colour comes from the text colour set and replaces the one in the font set. It is
        // put into a local copy, so the set's own font is not touched.
        font.SetColor(FText->SetColText()->GetColor());
        // A control with formatted text keeps its formatting.
        if (PlainText()) {
            Font()->Assign(&font);
        } else if (Document().Length() == 0) {
            // An empty rich text has no formatting to lose, so the default and typing attributes
            // follow the set too. With even one character in it, neither branch runs.
            Font()->Assign(&font);
            DefAttributes()->Assign(&font);
            SelAttributes()->Assign(&font);
        }
    }
    SetColor(FSetBackGround->GetColor());
}

// ---------------------------------------------------------------- bus codes

bool TQzCustomRichEdit::HandleBusMessage(TMessage& message) {
    // mmcValidate and mmcReapplyState do their work and still return false, the same answer an
    // unknown code gets; only the other two return true.
    switch (static_cast<Integer>(message.WParam)) {
        case mmcValidate: CheckRequired(); return false;
        case mmcParentResized: ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false); return true;
        case mmcEditorDeferred: SyncBar(); return true;
        case mmcReapplyState: UpdateState(); return false;
        default: return false;
    }
}

// ---------------------------------------------------------------- "Data"

void TQzCustomRichEdit::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Data", [this](TStream& stream) { ReadData(stream); }, [this](TStream& stream) { WriteData(stream); },
        DataStored(filer.Ancestor()));
}

// Without a rich edit as ancestor the content is stored in any case, even when empty. With one, it
// is stored only if the streamed bytes differ: an inherited control with unchanged text writes no
// "Data", while in rich text a word made bold is enough to write it.
bool TQzCustomRichEdit::DataStored(const TPersistent* ancestor) {
    const auto* edit = As<TQzCustomRichEdit>(ancestor);
    if (!edit) return true;
    return RichContentBytes(*edit) != RichContentBytes(*this);
}

void TQzCustomRichEdit::ReadData(TStream& stream) {
    try {
        Lines()->LoadFromStream(stream);
    } catch (const Exception&) {
        // A content that does not read is reported; the form loads on.
        Application->HandleException(this);
    }
}

void TQzCustomRichEdit::WriteData(TStream& stream) {
    try {
        Lines()->SaveToStream(stream);
    } catch (const Exception&) {
        // The exception ends here, so a content that cannot be written does not stop the writing
        // of the rest of the form.
        Application->HandleException(this);
    }
}
