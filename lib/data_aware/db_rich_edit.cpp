/*
 * Moves text between a rich edit and its field. DataChanged decides what the control shows: plain
 * text, the blob's content through LoadMemo, or a bracketed label in its place. StartEdit puts the
 * data set into edit mode, and UpdateData writes the content back. The loaded flag ties these
 * together, telling real content from a placeholder.
 */
#include "lib/data_aware/db_rich_edit.h"

#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TQzRichEditFieldLink)

QZ_PUBLISHED(TQzDbRichEdit, TQzDbRichEditBase) { PublishFieldTextProperties(*this); }

// Does nothing unless the link's control is a rich edit with an editor open.
void TQzRichEditFieldLink::CheckBrowseMode() {
    auto* edit = dynamic_cast<TQzCustomRichEdit*>(Control());
    if (edit && edit->Editor()) edit->Editor()->SourceLeaving();
}

void TQzDbRichEdit::ShowPlainText(const String& text) {
    // Marks the change as coming from the field, not from the user; the scope guard removes the
    // mark even if SetText throws.
    SetHostLoading(true);
    const TScopeExit loaded([this] { SetHostLoading(false); });
    SetText(text);
}

void TQzDbRichEdit::DataChanged() {
    if (!PlainText()) ResetAttributes();
    TField* field = Field();
    if (!field) {
        ShowPlainText("");
        SetLoadedText(false);
    } else if (!field->IsBlob()) {
        ShowPlainText(PlainFieldText(*field));
        SetLoadedText(true);
    } else if (AutoDisplay() || (DataLink()->Editing() && IsLoadedText())) {
        // True only inside StartEdit, the one place where FSavedText is filled. An empty blob does
        // not match and is loaded again.
        if (!FSavedText.empty() && FSavedText == field->AsString()) return;
        // LoadMemo returns at once while the flag is set, so it has to be cleared first.
        SetLoadedText(false);
        LoadMemo();
        // The attributes were reset above: what is typed into an empty
        // field takes the control's sets, not plain black.
        ApplyTextSets();
    } else {
        const String placeholder = BracketedText(field->DisplayLabel());
        // The placeholder is already showing, for example "(Notes)" for the label Notes, so it is
        // not set again.
        if (Lines()->Count() == 1 && Lines()->Strings(0) == placeholder) {
            SyncBar();
            return;
        }
        ResetContent();
        ShowPlainText(placeholder);
        SetLoadedText(false);
    }
    SyncBar();
}

void TQzDbRichEdit::LoadMemo() {
    TField* field = Field();
    if (IsLoadedText() || !field) return;
    try {
        SetHostLoading(true);
        const TScopeExit loaded([this] { SetHostLoading(false); });
        const auto stream = field->DataSet()->CreateBlobStream(field, bmRead);
        Blob()->LoadFromStream(*stream);
        // Set only after the stream has been read. After a failure the flag stays false, and a
        // later call tries again.
        SetLoadedText(true);
        SetModifiedFlag(false);
    } catch (const EInvalidOperation& e) {
        ShowPlainText(BracketedText(e.Message()));
    }
    // An editor open on the control shows the record now loaded.
    if (Editor()) Editor()->LoadFromSource();
}

void TQzDbRichEdit::UpdateData() {
    DataLink()->UpdateRecord();
    // A text its field refuses stays pending for the next post.
    const TScopeFail pending([this] { DataLink()->Modified(); });
    TField* field = Field();
    if (!field) return;
    if (!field->IsBlob()) {
        field->SetAsString(Text());
        return;
    }
    WriteFieldBlob(*field, [this](TStream& stream) { Blob()->SaveToStream(stream); });
}

void TQzDbRichEdit::StartEdit() {
    // Abort raises a silent exception, so nothing below runs for a field that cannot be modified.
    if (!CanModify()) Abort();
    if (!DataLink()->Editing()) {
        TField* field = Field();
        FSavedText = field && field->IsBlob() ? field->AsString() : String();
        // The saved text lives only for the call to Edit and is dropped even if that throws.
        const TScopeExit forget([this] { FSavedText.clear(); });
        DataLink()->Edit();
    }
    TQzRichEdit::StartEdit();
    // Marks the field as changed, so that the content is written back on post.
    DataLink()->Modified();
}

void TQzDbRichEdit::Clear() {
    if (DataLink()->DataSet()) {
        DataLink()->Edit();
        if (TField* field = Field()) field->Clear();
    }
    TQzRichEdit::Clear();
}
