#pragma once
// TFrPayments1: the payment types, one at a time, each with a picture of
// the image package "ImPayments", which the form keeps: a picture is chosen
// for the record, added to the package from a picture file, or removed from
// it. TFrSelImPay: the package's pictures to choose one from.
#include "programs/gridtour/forms/record_form.h"

class TFrPayments1DM;
class TOpenPictureDialog;
class TQzLabel;
class TQzListBox;
class TQzPkgImages;
class TQzSpeedButton;

class TFrPayments1 : public TGtRecordForm {
    QZ_OBJECT(TFrPayments1, TGtRecordForm)
public:
    explicit TFrPayments1(TComponent* owner);
    TFrPayments1DM* Module() const { return FModule; }
    TTable* MasterTable() const override;
    TQzPkgImages* PkgImages() const { return FPkgImages; }
    TQzLabel* LaImage() const { return FLaImage; }
    // The picture chosen in TFrSelImPay becomes the record's.
    void SelImageClick();
    // A picture file, chosen in the dialog, added to the package.
    void NewImageClick();
    // The picture chosen in TFrSelImPay removed from the package.
    void DelImageClick();

protected:
    void MakeModule() override;

private:
    void ShowImage(Integer imageId);
    // The picture of the current record's number.
    void ShowRecordImage();
    // The image number chosen in TFrSelImPay under `button`; -1 for none.
    Integer ChooseImage(TQzSpeedButton* button);

    TFrPayments1DM* FModule = nullptr;
    TQzLabel* FLaImage;
    TQzSpeedButton* FSBSelImage;
    TQzSpeedButton* FSBDelImage;
    TQzPkgImages* FPkgImages;
    TOpenPictureDialog* FOpenPictureDialog1;
};

class TFrSelImPay : public TGtForm {
    QZ_OBJECT(TFrSelImPay, TGtForm)
public:
    explicit TFrSelImPay(TComponent* owner);
    TQzListBox* List() const { return FList; }

protected:
    void DoCreate() override;

private:
    TQzListBox* FList;
};
