// The memo's own parts beside those it shares with the rich edit: its
// package text, its required texts, its transparent look, its text sets,
// its bus codes and "Data".
#include "lib/text_controls/memo.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_text_groups.h"
#include "lib/text_controls/text_control_methods.h"
#include "lib/text_controls/text_published.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

// Publishes and registers the memo, and ties its lines to their two sources. A defined ValueId
// supplies the text, both after loading and whenever it changes; otherwise the streamed "Data"
// property carries the lines, and DataStored keeps the two from being saved together. Messages
// from the bus arrive in HandleBusMessage, which refreshes, realigns or paints the control, and
// PostBarRefresh uses the same route to put off its work. AfterLoaded settles the state that
// depends on the final text and position.
QZ_DEFINE_CLASS(TQzMemoBlob)
QZ_DEFINE_CLASS(TQzCustomMemo)

QZ_PUBLISHED(TQzMemo, TQzCustomMemo) {
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("ValueId", &T::ValueId, &T::SetValueId);
    prop("RegistryDirectory", &T::RegistryDirectory, &T::SetRegistryDirectory).def("");
    PublishTextControlLook(*this);
    // A default only tells the writer which value to leave out. It sets nothing, so it has to
    // match the constructor, which chooses ssVertical too.
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssVertical);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("RequiredOnExit", &T::RequiredOnExit, &T::SetRequiredOnExit).def(true);
    prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
    prop("RequiredText", &T::RequiredText, &T::SetRequiredText).def("");
    prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    PublishTextControlStates(*this);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).def(false);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("OnChange", &T::OnChange);
    PublishTextControlEvents(*this);
}

namespace {

// The constant exists for its initialiser, which registers the class at program start so that
// streams can create a memo by class name.
const bool qzMemoRegistered = [] {
    RegisterClass(TQzMemo::StaticClass());
    return true;
}();

}  // namespace

// Generates the shared control's members for the memo in this unit.
template class TQzTextControl<TCustomMemo, TQzCustomMemo, TQzMemoText, TQzMemoBlob>;

// ---------------------------------------------------------------- life

TQzCustomMemo::TQzCustomMemo(TComponent* owner) : TQzTextControl(owner) {
    MakeBlob(*this);
    FValueId = std::make_unique<TQzMemoryText>("", false, -1);
    // An undefined id leaves the lines alone, so text that came from typing or from "Data" is not
    // wiped. AfterLoaded applies the id without the updating check.
    FValueId->OnChange = [this](TObject*) {
        if (!IsUpdating() && FValueId->IsDefined()) Lines()->SetText(FValueId->GetText());
    };
    FRequiredTextId = std::make_unique<TQzMemoryMessage>("", false, -1);

    TCustomMemo::SetScrollBars(ssVertical);
    TControlStyle style = ControlStyle();
    style.Include(csReplicatable);
    SetControlStyle(style);
}

TQzCustomMemo::~TQzCustomMemo() = default;

// The order matters: the text is set first, FEmpty is then taken from the resulting lines, and
// only after that is the state updated. The alignment info saved last is what a later
// mmcParentResized works from.
void TQzCustomMemo::AfterLoaded() {
    if (FValueId->IsDefined()) Lines()->SetText(FValueId->GetText());
    FEmpty = Lines()->Count() == 0;
    UpdateState();
    SaveAlignInfo(this, FAlignInfo);
}

// Posted and not sent, so SyncBar runs only when the message queue delivers mmcEditorDeferred.
// Without a window handle nothing is posted, and none is created for it.
void TQzCustomMemo::PostBarRefresh() {
    if (HandleAllocated()) PostMessage(Handle(), MasterMessage(), WPARAM(mmcEditorDeferred), 0);
}

// Gives "(line count) line:column", both counted from 1. With five lines and the selection
// starting at 12, in a second line that begins at 10, the result is "(5) 2:3".
String TQzCustomMemo::GetLocationText() const {
    auto* self = const_cast<TQzCustomMemo*>(this);
    const int selStart = SelStart();
    const LRESULT line = self->Perform(EM_LINEFROMCHAR, WPARAM(selStart), 0);
    const LRESULT lineStart = self->Perform(EM_LINEINDEX, WPARAM(line), 0);
    return "(" + std::to_string(Lines()->Count()) + ") " + std::to_string(line + 1) + ":" +
           std::to_string(selStart - lineStart + 1);
}

// ---------------------------------------------------------------- setters

void TQzCustomMemo::SetValueId(TQzMemoryText* value) { FValueId->Assign(value); }
void TQzCustomMemo::SetRequiredTextId(TQzMemoryMessage* value) { FRequiredTextId->Assign(value); }

void TQzCustomMemo::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

// ---------------------------------------------------------------- refresh

void TQzCustomMemo::ApplyTextSets() {
    if (TFont* setFont = FText->SetFont()->GetFont()) {
        // The font is assigned only when name, style or size differs, which spares the control
        // needless font changes.
        if (!SameText(Font()->Name(), setFont->Name()) || Font()->Style() != setFont->Style() ||
            Font()->Size() != setFont->Size())
            Font()->Assign(setFont);
    }
    SetColor(FSetBackGround->GetColor());
    // Comes after Assign, which copies the set font's colour along with the rest.
    Font()->SetColor(FText->SetColText()->GetColor());
}

// ---------------------------------------------------------------- bus codes

bool TQzCustomMemo::HandleBusMessage(TMessage& message) {
    // False does not mean that a code was ignored: mmcValidate and mmcReapplyState do their work
    // here and still return false.
    switch (static_cast<Integer>(message.WParam)) {
        case mmcBackGroundChanged:
            if (FTransparent) Invalidate();
            return true;
        case mmcValidate: CheckRequired(); return false;
        case mmcParentResized: ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false); return true;
        case mmcEditorDeferred: SyncBar(); return true;
        case mmcPaintToDCMode: FPaintToDC = message.LParam == 1; return true;
        case mmcPaintNonClient: PaintNonClient(reinterpret_cast<HDC>(message.LParam)); return true;
        case mmcReapplyState: UpdateState(); return false;
        default: return false;
    }
}

// ---------------------------------------------------------------- "Data"

void TQzCustomMemo::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineProperty(
        "Data", [this](TReader& reader) { ReadData(reader); }, [this](TWriter& writer) { WriteData(writer); },
        DataStored(filer.Ancestor()));
}

// With an ancestor, only a difference is stored, so a memo emptied against a filled ancestor still
// writes its empty text. Without one, an empty text is left out.
bool TQzCustomMemo::DataStored(const TPersistent* ancestor) const {
    if (FValueId->IsDefined()) return false;
    if (ancestor) {
        const auto* memo = As<TQzCustomMemo>(ancestor);
        return !memo || memo->Lines()->Text() != Lines()->Text();
    }
    return !Lines()->Text().empty();
}

void TQzCustomMemo::ReadData(TReader& reader) {
    // Read outside the try, so that a damaged stream still raises; only a refusal by the lines is
    // swallowed.
    const String text = reader.ReadString();
    try {
        Lines()->SetText(text);
    } catch (const Exception&) {
        // A text the lines cannot take leaves them as they were.
    }
}

void TQzCustomMemo::WriteData(TWriter& writer) {
    String text;
    try {
        text = Lines()->Text();
    } catch (const Exception&) {
        // The property's name is already in the stream by now, so some string must follow it; an
        // unreadable text is written as an empty one.
        text.clear();
    }
    writer.WriteString(text);
}
