#pragma once
// The groups that hold the package images a control shows (check and radio
// marks, the image beside a caption, drop-down arrows, per-state button
// images) with the size and drawing flags of the image area, and the
// per-state backgrounds of a button. They keep the change protocol of the
// shape groups: a different value fires OnChange once, owned references are
// copied into and report through the group.
#include <memory>

#include "lib/drawing/image_text_layout.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzMemoryImage;
class TQzSetBackGround;

class TQzBasicImage : public TPersistent {
    QZ_OBJECT(TQzBasicImage, TPersistent)
public:
    // `owner` is held: descendants choose their defaults by its class.
    explicit TQzBasicImage(TObject* owner);

    TObject* Owner() const { return FOwner; }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Copies the size and the two flags and reports once, equal or not.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

protected:
    TQzBasicImage(TObject* owner, Integer width, Integer height);
    void ReferenceChanged(TObject*) { Changed(); }

private:
    TObject* FOwner;
    bool FStretch = false;
    Integer FWidth = 16;
    Integer FHeight = 16;
    bool FTransparent = true;
};

// The images of a three-state check mark, enabled and disabled. A privileges
// list and a radio button take other System images than every other owner.
class TQzCheckImage : public TQzBasicImage {
    QZ_OBJECT(TQzCheckImage, TQzBasicImage)
public:
    explicit TQzCheckImage(TObject* owner);
    ~TQzCheckImage() override;

    TQzMemoryImage* UnChecked() const { return FUnChecked.get(); }
    void SetUnChecked(TQzMemoryImage* value);
    TQzMemoryImage* Grayed() const { return FGrayed.get(); }
    void SetGrayed(TQzMemoryImage* value);
    TQzMemoryImage* Checked() const { return FChecked.get(); }
    void SetChecked(TQzMemoryImage* value);
    TQzMemoryImage* DisUnChecked() const { return FDisUnChecked.get(); }
    void SetDisUnChecked(TQzMemoryImage* value);
    TQzMemoryImage* DisGrayed() const { return FDisGrayed.get(); }
    void SetDisGrayed(TQzMemoryImage* value);
    TQzMemoryImage* DisChecked() const { return FDisChecked.get(); }
    void SetDisChecked(TQzMemoryImage* value);

    // The six images, then the base's copy with its one report.
    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzMemoryImage> FUnChecked;
    std::unique_ptr<TQzMemoryImage> FGrayed;
    std::unique_ptr<TQzMemoryImage> FChecked;
    std::unique_ptr<TQzMemoryImage> FDisUnChecked;
    std::unique_ptr<TQzMemoryImage> FDisGrayed;
    std::unique_ptr<TQzMemoryImage> FDisChecked;
};

// The images of a radio mark.
class TQzRadioImage : public TQzBasicImage {
    QZ_OBJECT(TQzRadioImage, TQzBasicImage)
public:
    explicit TQzRadioImage(TObject* owner);
    ~TQzRadioImage() override;

    TQzMemoryImage* UnChecked() const { return FUnChecked.get(); }
    void SetUnChecked(TQzMemoryImage* value);
    TQzMemoryImage* Checked() const { return FChecked.get(); }
    void SetChecked(TQzMemoryImage* value);
    TQzMemoryImage* Disabled() const { return FDisabled.get(); }
    void SetDisabled(TQzMemoryImage* value);

    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzMemoryImage> FUnChecked;
    std::unique_ptr<TQzMemoryImage> FChecked;
    std::unique_ptr<TQzMemoryImage> FDisabled;
};

// One image whose default the creating class gives. Assign copies only the
// size and flags of the base.
class TQzStaticImage : public TQzBasicImage {
    QZ_OBJECT(TQzStaticImage, TQzBasicImage)
public:
    ~TQzStaticImage() override;

    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);

protected:
    TQzStaticImage(TObject* owner, Integer defaultId, const String& defaultPkgName, Integer width, Integer height);

private:
    std::unique_ptr<TQzMemoryImage> FImage;
};

// The image inside an edit; it shows nothing until its image is set.
class TQzEditImage : public TQzStaticImage {
    QZ_OBJECT(TQzEditImage, TQzStaticImage)
public:
    explicit TQzEditImage(TObject* owner);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

private:
    bool FVisible = false;
};

// The arrow of an edit's drop-down button.
class TQzDownImage : public TQzStaticImage {
    QZ_OBJECT(TQzDownImage, TQzStaticImage)
public:
    explicit TQzDownImage(TObject* owner);
};

// The arrow of a speed button's drop-down part.
class TQzSpeedDownImage : public TQzStaticImage {
    QZ_OBJECT(TQzSpeedDownImage, TQzStaticImage)
public:
    explicit TQzSpeedDownImage(TObject* owner);
};

// An image placed beside a text.
class TQzFullImage : public TQzBasicImage {
    QZ_OBJECT(TQzFullImage, TQzBasicImage)
public:
    explicit TQzFullImage(TObject* owner);
    ~TQzFullImage() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    TQzInternalControlLayout Layout() const { return FLayout; }
    void SetLayout(TQzInternalControlLayout value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);

    void Assign(const TPersistent* source) override;

protected:
    TQzFullImage(TObject* owner, bool visible, Integer width, Integer height);

private:
    bool FVisible;
    std::unique_ptr<TQzMemoryImage> FImage;
    TQzInternalControlLayout FLayout = iclLeft;
    Integer FSpacing = 2;
};

// The image of a button: shown from the start, 18 x 18.
class TQzButtonImage : public TQzFullImage {
    QZ_OBJECT(TQzButtonImage, TQzFullImage)
public:
    explicit TQzButtonImage(TObject* owner);

    // While the button is highlighted its image is drawn with a shadow.
    bool SelShadow() const { return FSelShadow; }
    void SetSelShadow(bool value);

    void Assign(const TPersistent* source) override;

private:
    bool FSelShadow = false;
};

// One image per button state.
class TQzImagesButton : public TPersistent {
    QZ_OBJECT(TQzImagesButton, TPersistent)
public:
    TQzImagesButton();
    ~TQzImagesButton() override;

    TQzMemoryImage* ImageUp() const { return FImageUp.get(); }
    void SetImageUp(TQzMemoryImage* value);
    TQzMemoryImage* ImageDown() const { return FImageDown.get(); }
    void SetImageDown(TQzMemoryImage* value);
    TQzMemoryImage* ImageOver() const { return FImageOver.get(); }
    void SetImageOver(TQzMemoryImage* value);
    TQzMemoryImage* ImageExclusive() const { return FImageExclusive.get(); }
    void SetImageExclusive(TQzMemoryImage* value);
    TQzMemoryImage* ImageDisabled() const { return FImageDisabled.get(); }
    void SetImageDisabled(TQzMemoryImage* value);

    // One report when any of the five images differed; none otherwise.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzMemoryImage> FImageUp;
    std::unique_ptr<TQzMemoryImage> FImageDown;
    std::unique_ptr<TQzMemoryImage> FImageOver;
    std::unique_ptr<TQzMemoryImage> FImageExclusive;
    std::unique_ptr<TQzMemoryImage> FImageDisabled;
};

// One background set per button state.
class TQzBGsButton : public TPersistent {
    QZ_OBJECT(TQzBGsButton, TPersistent)
public:
    TQzBGsButton();
    ~TQzBGsButton() override;

    TQzSetBackGround* SetBGUp() const { return FSetBGUp.get(); }
    void SetSetBGUp(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDown() const { return FSetBGDown.get(); }
    void SetSetBGDown(TQzSetBackGround* value);
    TQzSetBackGround* SetBGOver() const { return FSetBGOver.get(); }
    void SetSetBGOver(TQzSetBackGround* value);
    TQzSetBackGround* SetBGExclusive() const { return FSetBGExclusive.get(); }
    void SetSetBGExclusive(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDisabled() const { return FSetBGDisabled.get(); }
    void SetSetBGDisabled(TQzSetBackGround* value);

    // Copies the five sets and reports once.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBGUp;
    std::unique_ptr<TQzSetBackGround> FSetBGDown;
    std::unique_ptr<TQzSetBackGround> FSetBGOver;
    std::unique_ptr<TQzSetBackGround> FSetBGExclusive;
    std::unique_ptr<TQzSetBackGround> FSetBGDisabled;
};

// Whether `object`'s class or one of its parents is named `className`: the
// groups pick defaults by owner classes that live in other subsystems.
bool InheritsFromClassName(const TObject* object, const char* className);
