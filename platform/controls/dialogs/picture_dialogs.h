#pragma once
// TOpenPictureDialog and TSavePictureDialog: the file dialogs with the
// registered picture formats as their types and a preview of the selected file.
#include <memory>

#include "platform/controls/dialogs/file_dialogs.h"

class TPicture;

class TOpenPictureDialog : public TOpenDialog {
    QZ_OBJECT(TOpenPictureDialog, TOpenDialog)
public:
    explicit TOpenPictureDialog(TComponent* owner);
    ~TOpenPictureDialog() override;

    // The selected file as the preview shows it; empty when none or unreadable.
    TPicture* PreviewPicture() const { return FPreview.get(); }

protected:
    int PreviewWidth() const override { return 170; }
    void PrepareForm(TFileDialogForm& form) override;
    void SelectionChanged(TFileDialogForm& form) override;

private:
    bool IsFilterStored() const;

    std::unique_ptr<TPicture> FPreview;
};

class TSavePictureDialog : public TOpenPictureDialog {
    QZ_OBJECT(TSavePictureDialog, TOpenPictureDialog)
public:
    explicit TSavePictureDialog(TComponent* owner) : TOpenPictureDialog(owner) {}

protected:
    String DefaultTitle() const override { return DialogText(TDialogText::SaveTitle); }
    bool IsSaveDialog() const override { return true; }
};
