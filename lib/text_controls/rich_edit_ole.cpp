// What the rich edit offers beyond the platform's: objects embedded from
// files, the find and replace dialogs, the font and colour dialogs,
// character formatting from a font and the location text.
#include <cstring>

#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/dialogs/color_dialog.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/dialogs/font_dialog.h"
#include "platform/controls/rich/rich_objects.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

// Adds search, replace, formatting and object insertion to the platform's rich edit, working on
// the current selection throughout. The constructor makes the dialogs and binds their events to
// Find, Replace and DialogClosed; the Execute methods fill a dialog from the selection and show
// it. Find moves the selection to the next match, and Replace builds on that by exchanging a
// selected match before it searches on. ApplyFont, Replace and InsertObjectDialog call StartEdit
// before they change the content, while CanEdit guards replacing, inserting, cutting and pasting.
QZ_DEFINE_CLASS(TQzCustomRichEditOle)

namespace {

constexpr const char* RichObjectFilter =
    "Pictures (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*";

TSearchTypes SearchTypesOf(const TFindDialog& dialog) {
    TSearchTypes types;
    if (dialog.Options().Contains(frWholeWord)) types.Include(stWholeWord);
    if (dialog.Options().Contains(frMatchCase)) types.Include(stMatchCase);
    return types;
}

int RichTextLength(const TCustomRichEdit& edit) { return edit.Document().Length(); }

}  // namespace

TQzCustomRichEditOle::TQzCustomRichEditOle(TComponent* owner) : TCustomRichEdit(owner) {
    // At design time the dialogs stay null, which is why each Execute method tests its dialog
    // first.
    if (ComponentState().Contains(csDesigning)) return;
    FFontDialog = std::make_unique<TFontDialog>(nullptr);
    FFontDialog->SetDevice(fdBoth);
    FFontDialog->SetMinFontSize(0);
    FFontDialog->SetMaxFontSize(0);
    FColorDialog = std::make_unique<TColorDialog>(nullptr);
    FFindDialog = std::make_unique<TFindDialog>(nullptr);
    FFindDialog->OnFind = [this](TObject*) { Find(*FFindDialog); };
    FFindDialog->OnClose = [this](TObject*) { DialogClosed(); };
    FReplaceDialog = std::make_unique<TReplaceDialog>(nullptr);
    FReplaceDialog->OnFind = [this](TObject*) { Find(*FReplaceDialog); };
    FReplaceDialog->OnReplace = [this](TObject*) { Replace(*FReplaceDialog); };
    FReplaceDialog->OnClose = [this](TObject*) { DialogClosed(); };
}

TQzCustomRichEditOle::~TQzCustomRichEditOle() = default;

// The qualified calls read the state the window really has, as UpdateState last applied it, and
// not the requested values that the derived control's Enabled and ReadOnly return.
bool TQzCustomRichEditOle::CanEdit() { return TControl::Enabled() && !TCustomEdit::ReadOnly(); }

// Gives the line count, then line and column counted from 1. With 5 lines, the caret at 12 and its
// line, index 1, starting at 10, the text is "(5)   2:3".
String TQzCustomRichEditOle::GetLocationText() const {
    auto* self = const_cast<TQzCustomRichEditOle*>(this);
    const int selStart = SelStart();
    const LRESULT line = self->Perform(EM_EXLINEFROMCHAR, 0, LPARAM(selStart));
    const LRESULT lineStart = self->Perform(EM_LINEINDEX, WPARAM(line), 0);
    return "(" + std::to_string(Lines()->Count()) + ")   " + std::to_string(line + 1) + ":" +
           std::to_string(selStart - lineStart + 1);
}

// With nothing selected the format holds for what is typed next at the caret. Without a window
// handle the call does nothing.
void TQzCustomRichEditOle::SetSelectionFormat(const CHARFORMAT& format) {
    if (HandleAllocated()) Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void TQzCustomRichEditOle::InitCharFormat(CHARFORMAT& format) { format = CHARFORMAT{}; }

void TQzCustomRichEditOle::ApplyFont(const TFont& font) {
    // While ResetContent runs this is no user edit, so none is started.
    if (!FResetting) StartEdit();
    CHARFORMAT format;
    InitCharFormat(format);
    // The mask names what the message sets. An effect that is in the mask but not in dwEffects is
    // switched off, so a font without bold removes bold from the selection.
    format.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE | CFM_CHARSET;
    const TFontStyles style = font.Style();
    if (style.Contains(fsBold)) format.dwEffects |= CFE_BOLD;
    if (style.Contains(fsItalic)) format.dwEffects |= CFE_ITALIC;
    if (style.Contains(fsUnderline)) format.dwEffects |= CFE_UNDERLINE;
    if (style.Contains(fsStrikeOut)) format.dwEffects |= CFE_STRIKEOUT;
    // With the automatic colour flag the text follows the system's window text colour and
    // crTextColor is ignored.
    if (font.Color() == clWindowText || font.Color() == clDefault) format.dwEffects |= CFE_AUTOCOLOR;
    else format.crTextColor = ColorToRGB(font.Color());
    format.bCharSet = Byte(font.Charset());
    const String name = font.Name();
    // The format was zeroed, so copying at most one byte less than the buffer keeps the name
    // terminated, even when a long one is cut.
    std::strncpy(format.szFaceName, name.c_str(), sizeof(format.szFaceName) - 1);
    format.bPitchAndFamily = font.Pitch() == fpFixed ? FIXED_PITCH : font.Pitch() == fpVariable ? VARIABLE_PITCH : 0;
    // The height is in twips, twenty to a point: size 12 gives 240.
    format.yHeight = font.Size() * 20;
    SetSelectionFormat(format);
}

void TQzCustomRichEditOle::ResetAttributes() {
    for (TTextAttributes* attributes : {SelAttributes(), DefAttributes()}) {
        attributes->SetColor(clBlack);
        attributes->SetName("");
        attributes->SetCharset(0);
        attributes->SetStyle(TFontStyles{});
        attributes->SetPitch(fpDefault);
    }
}

bool TQzCustomRichEditOle::ExecuteFontDialog() {
    if (!FFontDialog) return false;
    TFont* font = FFontDialog->Font();
    font->SetName(SelAttributes()->Name());
    font->SetStyle(SelAttributes()->Style());
    font->SetColor(SelAttributes()->Color());
    font->SetSize(SelAttributes()->Size());
    font->SetPitch(SelAttributes()->Pitch());
    if (!FFontDialog->Execute()) return false;
    ApplyFont(*FFontDialog->Font());
    return true;
}

bool TQzCustomRichEditOle::ExecuteColorDialog() {
    if (!FColorDialog) return false;
    FColorDialog->SetColor(SelAttributes()->Color());
    if (!FColorDialog->Execute()) return false;
    SelAttributes()->SetColor(FColorDialog->Color());
    return true;
}

void TQzCustomRichEditOle::ShowSearchDialog(TFindDialog& dialog) {
    const String selected = SelText();
    // A selection that spans lines is no useful search text, so the dialog then keeps the one it
    // had.
    if (!selected.empty() && selected.find('\r') == String::npos) dialog.SetFindText(selected);
    FSavedHideSelection = HideSelection();
    // The dialog takes the focus, and a match must stay visible in the text behind it.
    // DialogClosed puts the saved setting back.
    SetHideSelection(false);
    dialog.Execute();
}

void TQzCustomRichEditOle::ExecuteFindDialog() {
    if (FFindDialog) ShowSearchDialog(*FFindDialog);
}

void TQzCustomRichEditOle::ExecuteReplaceDialog() {
    if (FReplaceDialog) ShowSearchDialog(*FReplaceDialog);
}

void TQzCustomRichEditOle::DialogClosed() { SetHideSelection(FSavedHideSelection); }

void TQzCustomRichEditOle::Find(TFindDialog& dialog) {
    if (ComponentState().Contains(csDestroying)) return;
    const int length = RichTextLength(*this);
    // From the end of the text the search starts over at the beginning;
    // replacing everything never starts over, or it could go on for ever.
    const bool replacingAll = dialog.Options().Contains(frReplaceAll);
    // Searching starts behind the selection, or the same match would be found again: one at 4 with
    // length 3 makes the next search start at 7.
    const int start = SelStart() >= length && !replacingAll ? 0 : SelStart() + SelLength();
    const int found = FindText(dialog.FindText(), start, length - start, SearchTypesOf(dialog));
    if (found >= 0) {
        SetSelStart(found);
        SetSelLength(int(Utf8ToUtf32(dialog.FindText()).size()));
        return;
    }
    // Leaving the caret at the end makes the next search begin at 0, and it also ends the loop in
    // Replace.
    SetSelStart(length);
    SetSelLength(0);
    MessageBoxId(2, "System", 77, {bkiOK}, bkiOK);
}

void TQzCustomRichEditOle::Replace(TReplaceDialog& dialog) {
    if (ComponentState().Contains(csDestroying) || !CanEdit()) return;
    const std::u32string what = Utf8ToUtf32(dialog.FindText());
    do {
        // Read again in each round, because a replacement can change the length.
        const int length = RichTextLength(*this);
        const int found = FindText(dialog.FindText(), SelStart(), length - SelStart(), SearchTypesOf(dialog));
        // Text is exchanged only if the selection is itself a match. Otherwise this round just
        // moves to the next match, which the following round or click replaces.
        if (found >= 0 && found == SelStart() && SelLength() == int(what.size())) {
            StartEdit();
            SetSelText(dialog.ReplaceText());
            SetSelLength(0);
        }
        Find(dialog);
    } while (dialog.Options().Contains(frReplaceAll) && SelStart() < RichTextLength(*this));
}

bool TQzCustomRichEditOle::InsertObjectDialog() {
    if (!CanEdit()) return false;
    TOpenDialog dialog(nullptr);
    TOpenOptions options = dialog.Options();
    options.Include(ofPathMustExist);
    options.Include(ofFileMustExist);
    dialog.SetOptions(options);
    dialog.SetFilter(RichObjectFilter);
    if (!dialog.Execute()) return false;
    // The file is read before the edit starts, so a read that throws leaves no edit behind.
    std::shared_ptr<const TRichObject> object = RichObjectFromFile(dialog.FileName());
    StartEdit();
    InsertObject(std::move(object));
    return true;
}

bool TQzCustomRichEditOle::CanCut() { return SelLength() > 0 && CanEdit(); }

// A format of 0 asks whether the clipboard holds anything the window can paste.
bool TQzCustomRichEditOle::CanPaste() { return Perform(EM_CANPASTE, 0, 0) != 0 && CanEdit(); }

void TQzCustomRichEditOle::PostBarRefresh() {
    // Posted and not sent, so the refresh runs after the message now being handled.
    if (HandleAllocated()) PostMessage(Handle(), MasterMessage(), WPARAM(mmcEditorDeferred), 0);
}
