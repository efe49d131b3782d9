#pragma once
// TQzHintWindow: the hint window of a display that asks for skinned hints.
// It takes a snapshot of the application's hint look when it is made, and
// may cut the hint to the shape of its skin image.
#include <memory>

#include "platform/controls/core/hint_window.h"

class TQzPanelSkin;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

class TQzHintWindow : public THintWindow {
    QZ_OBJECT(TQzHintWindow, THintWindow)
public:
    explicit TQzHintWindow(TComponent* owner);
    ~TQzHintWindow() override;

    TRect CalcHintRect(int maxWidth, const String& hint, void* data) override;
    TQzPanelSkin* Skin() const { return FSkin.get(); }
    bool HasRegion() const { return FRegionSet; }
    virtual void UpdateRegion();

protected:
    void CreateParams(TCreateParams& params) override;
    void DestroyWnd() override;
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    std::unique_ptr<TQzPanelSkin> FSkin;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    int FFontStyle = 0;
    int FSpacing3D = 1;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    int FMarginTop = 0;
    int FMarginBottom = 0;
    int FMarginLeft = 0;
    int FMarginRight = 0;
    int FRegionWidth = -1;
    int FRegionHeight = -1;
    bool FRegionSet = false;
};
