#pragma once
// The remaining groups of single kinds of controls: the shapes of a radio
// mark and of a bitmap button, the item images, check marks and radio marks
// of lists and radio groups, the auto-repeat of a speed button and the side
// buttons of an edit. What a group adds comes after its base's properties.
#include <memory>

#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/control.h"
#include "platform/rtl/set.h"

class TQzMemoryImage;
class TQzMemoryLabel;
class TQzSetBackGround;

// A radio mark drawn as a shape.
class TQzRadioShape : public TQzBasicShape {
    QZ_OBJECT(TQzRadioShape, TQzBasicShape)
public:
    TQzRadioShape();
    ~TQzRadioShape() override;

    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBGChecked() const { return FSetBGChecked.get(); }
    void SetSetBGChecked(TQzSetBackGround* value);
    TQzSetBackGround* SetBGUnChecked() const { return FSetBGUnChecked.get(); }
    void SetSetBGUnChecked(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDisabled() const { return FSetBGDisabled.get(); }
    void SetSetBGDisabled(TQzSetBackGround* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);

    // Its own values without a report, then the basic shape's.
    void Assign(const TPersistent* source) override;

private:
    Integer FWidth = 10;
    Integer FHeight = 10;
    TQzBorderStyle FBorderStyle = bos3D;
    std::unique_ptr<TQzSetBackGround> FSetBGChecked;
    std::unique_ptr<TQzSetBackGround> FSetBGUnChecked;
    std::unique_ptr<TQzSetBackGround> FSetBGDisabled;
    std::unique_ptr<TQzPen> FPen;
};

// The shape of bit buttons.
class TQzBitBtnShape : public TQzBasicShape {
    QZ_OBJECT(TQzBitBtnShape, TQzBasicShape)
public:
    TQzBitBtnShape();
    ~TQzBitBtnShape() override;

    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);

    void Assign(const TPersistent* source) override;

private:
    TQzBorderStyle FBorderStyle = bos3D;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzPen> FPen;
};

// The item images of a list.
class TQzGroupImages : public TQzBasicImage {
    QZ_OBJECT(TQzGroupImages, TQzBasicImage)
public:
    explicit TQzGroupImages(TObject* owner);

    // Where the image stands against the item's text.
    TQzInternalControlLayout Layout() const { return FLayout; }
    void SetLayout(TQzInternalControlLayout value);
    // Pixels between image and text.
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    void Assign(const TPersistent* source) override;

private:
    TQzInternalControlLayout FLayout = iclLeft;
    Integer FSpacing = 2;
    bool FVisible = false;
};

// How holding a speed button down repeats its click. Plain values: the
// button reads them when the mouse goes down.
class TQzButtonRepeats : public TPersistent {
    QZ_OBJECT(TQzButtonRepeats, TPersistent)
public:
    explicit TQzButtonRepeats(TObject* button) : FButton(button) {}

    TObject* Button() const { return FButton; }
    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    // Milliseconds before the first repeat and between the following ones.
    Integer StartTime() const { return FStartTime; }
    void SetStartTime(Integer value) { FStartTime = value; }
    Integer NextTime() const { return FNextTime; }
    void SetNextTime(Integer value) { FNextTime = value; }

private:
    TObject* FButton;
    bool FActive = false;
    Integer FStartTime = 400;
    Integer FNextTime = 80;
};

enum TQzEditButton { edbRelation, edbMaint, edbCalculator, edbCalendar, edbCustom1, edbCustom2 };
QZ_ENUM_NAMES(TQzEditButton, edbRelation, edbMaint, edbCalculator, edbCalendar, edbCustom1, edbCustom2)
using TQzEditButtons = TSet<TQzEditButton>;

// The small buttons an edit places beside itself. A change goes to the
// edit's callback, set by the edit.
class TQzEditBtns : public TPersistent {
    QZ_OBJECT(TQzEditBtns, TPersistent)
public:
    TQzEditBtns();
    ~TQzEditBtns() override;

    TQzEditButtons Buttons() const { return FButtons; }
    void SetButtons(TQzEditButtons value);
    // Place of the row beside the edit.
    TQzExternalControlLayout ExtLayout() const { return FExtLayout; }
    void SetExtLayout(TQzExternalControlLayout value);
    Integer ExtSpacing() const { return FExtSpacing; }
    void SetExtSpacing(Integer value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    TQzButtonShape* Shape() const { return FShape.get(); }
    void SetShape(TQzButtonShape* value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // The images of the custom buttons while defined; System images 26 and 27 otherwise.
    TQzMemoryImage* Image1() const { return FImage1.get(); }
    void SetImage1(TQzMemoryImage* value);
    TQzMemoryImage* Image2() const { return FImage2.get(); }
    void SetImage2(TQzMemoryImage* value);
    TShortCut Key1() const { return FKey1; }
    void SetKey1(TShortCut value) { FKey1 = value; }
    TShortCut Key2() const { return FKey2; }
    void SetKey2(TShortCut value) { FKey2 = value; }
    // Compared exactly.
    const String& Hint1() const { return FHint1; }
    void SetHint1(const String& value);
    const String& Hint2() const { return FHint2; }
    void SetHint2(const String& value);
    // The hints of the custom buttons while defined; Hint1 and Hint2 otherwise.
    TQzMemoryLabel* CaptionId1() const { return FCaptionId1.get(); }
    void SetCaptionId1(TQzMemoryLabel* value);
    TQzMemoryLabel* CaptionId2() const { return FCaptionId2.get(); }
    void SetCaptionId2(TQzMemoryLabel* value);
    bool Enabled1() const { return FEnabled1; }
    void SetEnabled1(bool value);
    bool Enabled2() const { return FEnabled2; }
    void SetEnabled2(bool value);
    bool EnabledRelation() const { return FEnabledRelation; }
    void SetEnabledRelation(bool value);
    bool EnabledMaint() const { return FEnabledMaint; }
    void SetEnabledMaint(bool value);
    bool EnabledCalculator() const { return FEnabledCalculator; }
    void SetEnabledCalculator(bool value);
    bool EnabledCalendar() const { return FEnabledCalendar; }
    void SetEnabledCalendar(bool value);
    // The custom buttons are enabled only while the edit can be modified.
    bool AutoEnabled() const { return FAutoEnabled; }
    void SetAutoEnabled(bool value);
    // The same for the four standard buttons.
    bool AutoEnabledStd() const { return FAutoEnabledStd; }
    void SetAutoEnabledStd(bool value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    // Calls the edit's callback, when one is set, with the group.
    void Changed();

    TNotifyEvent ChangeCallback;

private:
    TQzEditButtons FButtons;
    TQzExternalControlLayout FExtLayout = eclRightCenter;
    Integer FExtSpacing = 3;
    Integer FWidth = 18;
    Integer FHeight = 18;
    Integer FSpacing = 2;
    std::unique_ptr<TQzButtonShape> FShape;
    bool FFlat = true;
    std::unique_ptr<TQzMemoryImage> FImage1;
    std::unique_ptr<TQzMemoryImage> FImage2;
    TShortCut FKey1 = 0;
    TShortCut FKey2 = 0;
    String FHint1;
    String FHint2;
    std::unique_ptr<TQzMemoryLabel> FCaptionId1;
    std::unique_ptr<TQzMemoryLabel> FCaptionId2;
    bool FEnabled1 = true;
    bool FEnabled2 = true;
    bool FEnabledRelation = true;
    bool FEnabledMaint = true;
    bool FEnabledCalculator = true;
    bool FEnabledCalendar = true;
    bool FAutoEnabled = false;
    bool FAutoEnabledStd = true;
    Integer FMargin = -1;
    TCursor FCursor = 0;
};

// The check marks of list items.
class TQzGroupChecks : public TQzSingleCheck {
    QZ_OBJECT(TQzGroupChecks, TQzSingleCheck)
public:
    explicit TQzGroupChecks(TObject* owner) : TQzSingleCheck(owner) {}

    TQzInternalControlLayout Layout() const { return FLayout; }
    void SetLayout(TQzInternalControlLayout value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);

    void Assign(const TPersistent* source) override;

private:
    TQzInternalControlLayout FLayout = iclLeft;
    Integer FSpacing = 2;
};

// A radio mark: image or shape.
class TQzSingleRadio : public TPersistent {
    QZ_OBJECT(TQzSingleRadio, TPersistent)
public:
    explicit TQzSingleRadio(TObject* owner);
    ~TQzSingleRadio() override;

    TObject* Owner() const { return FOwner; }
    TQzRadioStyle Style() const { return FStyle; }
    void SetStyle(TQzRadioStyle value);
    TQzRadioImage* Image() const { return FImage.get(); }
    void SetImage(TQzRadioImage* value);
    TQzRadioShape* Shape() const { return FShape.get(); }
    void SetShape(TQzRadioShape* value);

    // Style, image and shape with one report.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    TObject* FOwner;
    TQzRadioStyle FStyle = rasImage;
    std::unique_ptr<TQzRadioImage> FImage;
    std::unique_ptr<TQzRadioShape> FShape;
};

// The radio marks of a radio group.
class TQzGroupRadios : public TQzSingleRadio {
    QZ_OBJECT(TQzGroupRadios, TQzSingleRadio)
public:
    explicit TQzGroupRadios(TObject* owner) : TQzSingleRadio(owner) {}

    TQzInternalControlLayout Layout() const { return FLayout; }
    void SetLayout(TQzInternalControlLayout value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);

    void Assign(const TPersistent* source) override;

private:
    TQzInternalControlLayout FLayout = iclLeft;
    Integer FSpacing = 2;
};
