#pragma once
// TQzFieldPicture: an image control bound to a picture field. With
// AutoDisplay off the blob is not read when the record changes: the control
// shows "(Graphic)" until a double click loads it, at most once per record.
// Posting writes the picture into the blob, or clears the field when the
// picture is empty.
#include <memory>
#include <utility>

#include "lib/controls/label_caption.h"
#include "lib/data_aware/field_binding.h"
#include "lib/data_aware/field_control.h"
#include "lib/data_aware/field_text.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

// The placeholder an empty picture shows: "(DisplayLabel)" for a field that
// is no blob, "(Empty)" for an empty blob, and "(Graphic)" for one not read
// yet; empty while the picture holds a graphic.
String PicturePlaceholder(TField* field, bool autoDisplay, bool loaded, bool pictureEmpty);
// Draws it in the control's client area with the library's default font.
void PaintPicturePlaceholder(TCanvas& canvas, const TRect& client, const String& text);
// The field's blob read into `picture`; answers whether a graphic resulted.
bool ReadFieldPicture(TField& field, TQzPicture& picture);

template <class TBase>
class TQzFieldPicture : public TQzFieldEditor<TBase> {
    using TBound = TQzFieldEditor<TBase>;

public:
    explicit TQzFieldPicture(TComponent* owner) : TBound(owner) {
        TFieldDataLink* link = this->DataLink();
        link->OnDataChange = [this](TObject*) { DataChanged(); };
        link->OnUpdateData = [this](TObject*) { this->PostEdit(); };
    }

    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool value) {
        if (value == FAutoDisplay) return;
        FAutoDisplay = value;
        if (!this->IsUpdating() && !this->ComponentState().Contains(csLoading)) LoadPicture();
    }
    bool PictureLoaded() const { return FLoaded; }
    // Non-null field data gave no picture.
    bool LoadFailed() const { return FLoadFailed; }

    void DataChanged() {
        const TDataLink& link = *this->DataLink();
        const bool reload = FLoaded && (!link.Active() || link.DataSet()->State() == dsEdit);
        this->GetPicture()->SetGraphic(nullptr);
        FLoaded = false;
        FLoadFailed = false;
        if (reload || FAutoDisplay) LoadPicture();
        this->Invalidate();
    }
    virtual void LoadPicture() = 0;

    TField* GetField() override { return this->Field(); }
    void UpdateData() override {
        this->DataLink()->UpdateRecord();
        TField* field = this->Field();
        if (!field || !field->IsBlob()) return;
        if (this->GetPicture()->Graphic()) {
            WriteFieldBlob(*field, [this](TStream& stream) { this->GetPicture()->SaveToStream(stream); });
        } else {
            field->Clear();
        }
    }
    void ResetData() override { this->DataLink()->Reset(); }

protected:
    // Reads the field once; `clearsOtherwise` empties the picture when the
    // field holds none.
    void ReadPicture() {
        TField* field = this->Field();
        if (field && field->IsBlob() && !field->IsNull()) {
            FLoadFailed = !ReadFieldPicture(*field, *this->GetPicture());
        } else {
            this->GetPicture()->SetGraphic(nullptr);
        }
    }
    void MarkLoaded() {
        FLoaded = true;
        this->Invalidate();
    }

    void FieldAssigned() override {
        if (!this->IsUpdating())
            ConfigureBlobControl(*this, this->DataLink()->DataSet(), this->Field(), this->DataField());
    }
    void Paint() override {
        if (this->ControlState().Contains(csPaintCopy)) {
            PaintCopy();
            return;
        }
        TBase::Paint();
        const String text =
            PicturePlaceholder(this->Field(), FAutoDisplay, FLoaded, this->GetPicture()->Graphic() == nullptr);
        if (!text.empty()) PaintPicturePlaceholder(*this->Canvas(), this->ClientRect(), text);
    }
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_LBUTTONDBLCLK && !FLoaded) {
            LoadPicture();
            return;
        }
        TBound::WndProc(message);
    }

private:
    // A copy stands for another record: it shows that record's picture,
    // read into a picture of its own, and the control's stays as it is.
    void PaintCopy() {
        if (!FCopyPicture) FCopyPicture = std::make_unique<TQzPicture>();
        FCopyPicture->SetStoreClassName(this->FPicture->StoreClassName());
        FCopyPicture->SetDefaultGraphicClass(this->FPicture->DefaultGraphicClass());
        FCopyPicture->SetGraphic(nullptr);
        TField* field = this->Field();
        if (field && field->IsBlob() && !field->IsNull()) ReadFieldPicture(*field, *FCopyPicture);
        std::swap(this->FPicture, FCopyPicture);
        const TScopeExit shownAgain([this] { std::swap(this->FPicture, FCopyPicture); });
        TBase::Paint();
        const String text = PicturePlaceholder(field, true, true, this->GetPicture()->Graphic() == nullptr);
        if (!text.empty()) PaintPicturePlaceholder(*this->Canvas(), this->ClientRect(), text);
    }

    std::unique_ptr<TQzPicture> FCopyPicture;
    bool FAutoDisplay = true;
    bool FLoaded = false;
    bool FLoadFailed = false;
};

template <class TBuilder>
void PublishFieldPictureProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    PublishFieldControlProperties(builder);
    builder.prop("AutoDisplay", &T::AutoDisplay, &T::SetAutoDisplay).def(true);
}
