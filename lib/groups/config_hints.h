#pragma once
// CfgHints: the look of hint windows. A change asks the form that carries
// the active application to rebuild the hint window (master code 49), then
// fires OnChange.
#include <memory>

#include "lib/groups/panel_skins.h"
#include "platform/classes/type_names.h"

class TQzCApplication;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

enum TQzHintFontStyle { hfsNormal, hfs3D };
QZ_ENUM_NAMES(TQzHintFontStyle, hfsNormal, hfs3D)

class TQzCfgHints : public TPersistent {
    QZ_OBJECT(TQzCfgHints, TPersistent)
public:
    explicit TQzCfgHints(TQzCApplication* application);
    ~TQzCfgHints() override;

    TQzCApplication* Application() const { return FApplication; }
    TQzCfgHintsSkin* Skin() const { return FSkin.get(); }
    void SetSkin(TQzCfgHintsSkin* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    // Plain values: the hint window copies them when it is made.
    TQzHintFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzHintFontStyle value) { FFontStyle = value; }
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value) { FSpacing3D = value; }

    // Everything, then one Changed.
    void Assign(const TPersistent* source) override;
    virtual void Changed();

    TNotifyEvent OnChange;

private:
    void PartChanged(TObject*) { Changed(); }

    TQzCApplication* FApplication;
    std::unique_ptr<TQzCfgHintsSkin> FSkin;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    TQzHintFontStyle FFontStyle = hfsNormal;
    Integer FSpacing3D = 1;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColShadow;
};
