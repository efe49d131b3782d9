#pragma once
// The caption bar of a skinned frame: its title (text and band) and its five
// caption buttons. The skinned form frame's header derives from
// TQzCfgCommonWnds; the application's CfgCommonWnds (TQzCfgCommonWndsSkin)
// holds the version the library's dialogs take over, and tells every form
// of a change (code 44).
#include <memory>

#include "lib/groups/config_groups.h"
#include "lib/drawing/draw_button_faces.h"
#include "lib/drawing/draw_text_types.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"

class TComponent;
class TQzCApplication;
class TQzCfgCommonWnds;

// The title text of a caption bar.
class TQzCommonWndsText : public TPersistent {
    QZ_OBJECT(TQzCommonWndsText, TPersistent)
public:
    explicit TQzCommonWndsText(TQzCfgCommonWnds* commonWnds);
    ~TQzCommonWndsText() override;

    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);

    // Everything, with one report.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    TQzCfgCommonWnds* FCommonWnds;
    TQzAlignment FAlignment = aliLeft;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
    Integer FSpacing3D = 1;
};

// The title of a caption bar: its text and its band.
class TQzCommonWndsTitle : public TPersistent {
    QZ_OBJECT(TQzCommonWndsTitle, TPersistent)
public:
    explicit TQzCommonWndsTitle(TQzCfgCommonWnds* commonWnds);
    ~TQzCommonWndsTitle() override;

    TQzCommonWndsText* Text() const { return FText.get(); }
    void SetText(TQzCommonWndsText* value);
    TQzFullShape* Shape() const { return FShape.get(); }
    void SetShape(TQzFullShape* value);

    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    TQzCfgCommonWnds* FCommonWnds;
    std::unique_ptr<TQzCommonWndsText> FText;
    std::unique_ptr<TQzFullShape> FShape;
};

// One caption button, drawn as a shape or from its images by state.
class TQzCommonWndsButton : public TPersistent {
    QZ_OBJECT(TQzCommonWndsButton, TPersistent)
public:
    explicit TQzCommonWndsButton(TQzCfgCommonWnds* commonWnds);
    ~TQzCommonWndsButton() override;

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TQzButtonStyle Style() const { return FStyle; }
    void SetStyle(TQzButtonStyle value);
    TQzBGsButton* BGsButton() const { return FBGsButton.get(); }
    void SetBGsButton(TQzBGsButton* value);
    TQzButtonImage* Image() const { return FImage.get(); }
    void SetImage(TQzButtonImage* value);
    TQzImagesButton* ImagesButton() const { return FImagesButton.get(); }
    void SetImagesButton(TQzImagesButton* value);
    TQzButtonShape* Shape() const { return FShape.get(); }
    void SetShape(TQzButtonShape* value);

    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    TQzCfgCommonWnds* FCommonWnds;
    bool FFlat = false;
    TQzButtonStyle FStyle = btsShape;
    std::unique_ptr<TQzBGsButton> FBGsButton;
    std::unique_ptr<TQzButtonImage> FImage;
    std::unique_ptr<TQzImagesButton> FImagesButton;
    std::unique_ptr<TQzButtonShape> FShape;
};

// A caption bar: title and the minimize, maximize, restore, close and help
// buttons, which start on System images 88, 90, 89, 91 and 92.
class TQzCfgCommonWnds : public TPersistent {
    QZ_OBJECT(TQzCfgCommonWnds, TPersistent)
public:
    explicit TQzCfgCommonWnds(TComponent* owner);
    ~TQzCfgCommonWnds() override;

    TComponent* Owner() const { return FOwner; }
    TQzCommonWndsTitle* Title() const { return FTitle.get(); }
    void SetTitle(TQzCommonWndsTitle* value);
    TQzCommonWndsButton* BtnMinimize() const { return FBtnMinimize.get(); }
    void SetBtnMinimize(TQzCommonWndsButton* value);
    TQzCommonWndsButton* BtnMaximize() const { return FBtnMaximize.get(); }
    void SetBtnMaximize(TQzCommonWndsButton* value);
    TQzCommonWndsButton* BtnRestore() const { return FBtnRestore.get(); }
    void SetBtnRestore(TQzCommonWndsButton* value);
    TQzCommonWndsButton* BtnClose() const { return FBtnClose.get(); }
    void SetBtnClose(TQzCommonWndsButton* value);
    TQzCommonWndsButton* BtnHelp() const { return FBtnHelp.get(); }
    void SetBtnHelp(TQzCommonWndsButton* value);

    // The title and the five buttons, then one Changed; what a descendant
    // adds is not copied.
    void Assign(const TPersistent* source) override;
    virtual void Changed();

    TNotifyEvent OnChange;

protected:
    void PartChanged(TObject*) {
        if (!FAssigning) Changed();
    }

private:
    TComponent* FOwner;
    std::unique_ptr<TQzCommonWndsTitle> FTitle;
    std::unique_ptr<TQzCommonWndsButton> FBtnMinimize;
    std::unique_ptr<TQzCommonWndsButton> FBtnMaximize;
    std::unique_ptr<TQzCommonWndsButton> FBtnRestore;
    std::unique_ptr<TQzCommonWndsButton> FBtnClose;
    std::unique_ptr<TQzCommonWndsButton> FBtnHelp;
    bool FAssigning = false;
};

// The application's CfgCommonWnds: the caption bar, skin and controls of the
// library's own dialogs.
class TQzCfgCommonWndsSkin : public TQzCfgCommonWnds {
    QZ_OBJECT(TQzCfgCommonWndsSkin, TQzCfgCommonWnds)
public:
    explicit TQzCfgCommonWndsSkin(TQzCApplication* application);
    ~TQzCfgCommonWndsSkin() override;

    TQzImageFormCommonSkin* Skin() const { return FSkin.get(); }
    void SetSkin(TQzImageFormCommonSkin* value);
    TQzCfgMainTextButtons* BitBtns() const { return FBitBtns.get(); }
    void SetBitBtns(TQzCfgMainTextButtons* value);
    TQzCfgTextButtons* SpeedButtons() const { return FSpeedButtons.get(); }
    void SetSpeedButtons(TQzCfgTextButtons* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetBackGround* PanelsSetBackGround() const { return FPanelsSetBackGround.get(); }
    void SetPanelsSetBackGround(TQzSetBackGround* value);
    TQzCfgLabels* Labels() const { return FLabels.get(); }
    void SetLabels(TQzCfgLabels* value);
    TQzCfgEdits* Edits() const { return FEdits.get(); }
    void SetEdits(TQzCfgEdits* value);
    TQzCfgCheckBoxes* CheckBoxes() const { return FCheckBoxes.get(); }
    void SetCheckBoxes(TQzCfgCheckBoxes* value);

    // Tells every form (code 44, with this group), then fires OnChange.
    void Changed() override;

private:
    std::unique_ptr<TQzImageFormCommonSkin> FSkin;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FPanelsSetBackGround;
    std::unique_ptr<TQzCfgMainTextButtons> FBitBtns;
    std::unique_ptr<TQzCfgTextButtons> FSpeedButtons;
    std::unique_ptr<TQzCfgLabels> FLabels;
    std::unique_ptr<TQzCfgEdits> FEdits;
    std::unique_ptr<TQzCfgCheckBoxes> FCheckBoxes;
};
