#pragma once
// The building blocks of the application's skin configuration, which gives
// the look of the library's own dialogs and popup menus: buttons, labels,
// edits and check boxes of a dialog, the frame of main buttons, and the
// popup-menu group. A change inside travels up to the group that holds it
// and on to the application's link. Configuration groups are filled in
// place by the form reader: they copy nothing with Assign.
#include <memory>

#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"

class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

enum TQzEditBorderStyle { ebsNone, ebsSingle, ebs3D, ebsLine, ebs3DTopLine, ebs3DBottomLine };
QZ_ENUM_NAMES(TQzEditBorderStyle, ebsNone, ebsSingle, ebs3D, ebsLine, ebs3DTopLine, ebs3DBottomLine)

// The frame of main buttons: a pen that starts solid.
class TQzCfgMainPen : public TQzPen {
    QZ_OBJECT(TQzCfgMainPen, TQzPen)
public:
    TQzCfgMainPen() : TQzPen(pesSolid) {}
};

// The look of the ordinary buttons of a dialog.
class TQzCfgButtons : public TPersistent {
    QZ_OBJECT(TQzCfgButtons, TPersistent)
public:
    TQzCfgButtons();
    ~TQzCfgButtons() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);

    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    TQzBorderStyle FBorderStyle = bos3D;
    bool FFlat = false;
};

// Buttons with a caption.
class TQzCfgTextButtons : public TQzCfgButtons {
    QZ_OBJECT(TQzCfgTextButtons, TQzCfgButtons)
public:
    TQzCfgTextButtons();
    ~TQzCfgTextButtons() override;

    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);

private:
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
};

// Captioned buttons of a shape.
class TQzCfgShapeButtons : public TQzCfgTextButtons {
    QZ_OBJECT(TQzCfgShapeButtons, TQzCfgTextButtons)
public:
    TQzCfgShapeButtons();
    ~TQzCfgShapeButtons() override;

    TQzBasicShape* Shape() const { return FShape.get(); }
    void SetShape(TQzBasicShape* value);

private:
    std::unique_ptr<TQzBasicShape> FShape;
};

// Shaped buttons whose captions mark an accelerator character.
class TQzCfgAccelButtons : public TQzCfgShapeButtons {
    QZ_OBJECT(TQzCfgAccelButtons, TQzCfgShapeButtons)
public:
    TQzCfgAccelButtons();
    ~TQzCfgAccelButtons() override;

    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);

private:
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
};

// Buttons with a frame around the main (default) ones.
class TQzCfgMainButtons : public TQzCfgButtons {
    QZ_OBJECT(TQzCfgMainButtons, TQzCfgButtons)
public:
    TQzCfgMainButtons();
    ~TQzCfgMainButtons() override;

    TQzCfgMainPen* Pen() const { return FPen.get(); }
    void SetPen(TQzCfgMainPen* value);

private:
    std::unique_ptr<TQzCfgMainPen> FPen;
};

// Captioned buttons with a frame around the main (default) ones.
class TQzCfgMainTextButtons : public TQzCfgTextButtons {
    QZ_OBJECT(TQzCfgMainTextButtons, TQzCfgTextButtons)
public:
    TQzCfgMainTextButtons();
    ~TQzCfgMainTextButtons() override;

    TQzCfgMainPen* Pen() const { return FPen.get(); }
    void SetPen(TQzCfgMainPen* value);

private:
    std::unique_ptr<TQzCfgMainPen> FPen;
};

// The look of labels in dialogs.
class TQzCfgLabels : public TPersistent {
    QZ_OBJECT(TQzCfgLabels, TPersistent)
public:
    TQzCfgLabels();
    ~TQzCfgLabels() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);

    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
};

// The look of edits in dialogs.
class TQzCfgEdits : public TPersistent {
    QZ_OBJECT(TQzCfgEdits, TPersistent)
public:
    TQzCfgEdits();
    ~TQzCfgEdits() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzEditBorderStyle value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value);
    TQzSetFont* LabelSetFont() const { return FLabelSetFont.get(); }
    void SetLabelSetFont(TQzSetFont* value);
    TQzSetColor* LabelSetColText() const { return FLabelSetColText.get(); }
    void SetLabelSetColText(TQzSetColor* value);

    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
    TQzEditBorderStyle FBorderStyle = ebs3D;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    std::unique_ptr<TQzSetFont> FLabelSetFont;
    std::unique_ptr<TQzSetColor> FLabelSetColText;
};

// The look of check boxes in dialogs; the mark takes the defaults of an ordinary check box.
class TQzCfgCheckBoxes : public TPersistent {
    QZ_OBJECT(TQzCfgCheckBoxes, TPersistent)
public:
    TQzCfgCheckBoxes();
    ~TQzCfgCheckBoxes() override;

    TQzSingleCheck* Check() const { return FCheck.get(); }
    void SetCheck(TQzSingleCheck* value);
    TQzSetColor* LabelSetColText() const { return FLabelSetColText.get(); }
    void SetLabelSetColText(TQzSetColor* value);
    TQzSetFont* LabelSetFont() const { return FLabelSetFont.get(); }
    void SetLabelSetFont(TQzSetFont* value);

    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSingleCheck> FCheck;
    std::unique_ptr<TQzSetColor> FLabelSetColText;
    std::unique_ptr<TQzSetFont> FLabelSetFont;
};

// The look of popup menus.
class TQzCfgPopupMenus : public TPersistent {
    QZ_OBJECT(TQzCfgPopupMenus, TPersistent)
public:
    TQzCfgPopupMenus();
    ~TQzCfgPopupMenus() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);

    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
};
