#pragma once
// TQzFieldText: a memo or rich edit bound to a field that may hold a large
// text. With AutoDisplay off a blob field is not read when the record
// changes: the control shows "(DisplayLabel)" until a double click or Enter
// loads it, at most once per record. Typing is taken only once the field's
// text is shown.
#include "lib/controls/label_caption.h"
#include "lib/data_aware/field_binding.h"
#include "lib/data_aware/field_control.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"

// What a control bound to a possibly large field takes from it when DataField
// is assigned: the caption, Required and, from a field, ReadOnly.
// The caption of the control's attached caption label, of either kind.
template <class TControl>
void SetBoundCaption(TControl& control, const String& caption) {
    if constexpr (requires { control.ILabel()->SetCaption(caption); }) {
        control.ILabel()->SetCaption(caption);
    } else if (control.CaptionLabel()) {
        control.CaptionLabel()->SetCaption(caption);
    }
}

template <class TControl>
void ConfigureBlobControl(TControl& control, TDataSet* dataSet, TField* bound, const String& fieldName) {
    const TQzNamedField named = FindNamedField(dataSet, bound, fieldName);
    if (named.Field) {
        SetBoundCaption(control, ProperCase(named.Field->DisplayLabel()));
        control.SetRequired(named.Field->Required());
        control.SetReadOnly(named.Field->ReadOnly());
    } else if (named.Def) {
        SetBoundCaption(control, ProperCase(fieldName));
        control.SetRequired(named.Def->Required());
    }
}

// "(text)": what a field shows while its content is not.
inline String BracketedText(const String& text) { return "(" + text + ")"; }

template <class TBase, class TLink = TFieldDataLink>
class TQzFieldText : public TQzFieldEditor<TBase, TLink> {
    using TBound = TQzFieldEditor<TBase, TLink>;

public:
    explicit TQzFieldText(TComponent* owner) : TBound(owner) {
        TFieldDataLink* link = this->DataLink();
        link->OnDataChange = [this](TObject*) { DataChanged(); };
        link->OnEditingChange = [this](TObject*) { EditingChange(); };
        link->OnUpdateData = [this](TObject*) { this->CommitChanges(); };
    }

    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool value) {
        if (value == FAutoDisplay) return;
        FAutoDisplay = value;
        if (!this->IsUpdating() && !this->ComponentState().Contains(csLoading)) LoadMemo();
    }

    // Shows the field's content, a placeholder or nothing, as AutoDisplay says.
    virtual void DataChanged() = 0;
    // Reads the field's content once per record.
    virtual void LoadMemo() = 0;

    TObject* GetField() override { return this->Field(); }
    void ResetData() override { this->DataLink()->Reset(); }

protected:
    bool HasFocusFlag() const { return FFocused; }

    void FieldAssigned() override {
        if (!this->IsUpdating())
            ConfigureBlobControl(*this, this->DataLink()->DataSet(), this->Field(), this->DataField());
    }
    // The text shown for a field that is not a blob: the text to edit while
    // focused and editable, else the display text.
    String PlainFieldText(TField& field) const {
        return FFocused && this->DataLink()->CanModify() ? field.Text() : field.DisplayText();
    }
    void WndProc(TMessage& message) override {
        switch (message.Msg) {
            case CM_ENTER: FFocused = true; break;
            case CM_EXIT: FFocused = false; break;
            case WM_LBUTTONDBLCLK:
                if (!this->IsLoadedText()) {
                    LoadMemo();
                    return;
                }
                break;
            default: break;
        }
        TBound::WndProc(message);
    }
    void KeyPress(char32_t& key) override {
        if (key == 13 && !this->IsLoadedText()) {
            TBase::KeyPress(key);
            LoadMemo();
            key = 0;
            return;
        }
        TBase::KeyPress(key);
    }

private:
    void EditingChange() {
        this->UpdateState();
        if (!this->DataLink()->Editing()) this->DiscardChanges();
    }

    bool FAutoDisplay = true;
    bool FFocused = false;
};

template <class TBuilder>
void PublishFieldTextProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    PublishFieldControlProperties(builder);
    builder.prop("AutoDisplay", &T::AutoDisplay, &T::SetAutoDisplay).def(true);
}
