#pragma once
// The drop-down button of an edit: its visibility, background and arrow
// image, and whether it shows only while the edit is focused or under the
// mouse. Each change goes to the edit through OnChange.
#include <memory>

#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzDownImage;
class TQzSetBackGround;

class TQzEditButtonDown : public TPersistent {
    QZ_OBJECT(TQzEditButtonDown, TPersistent)
public:
    // `defaultVisible` is the visibility the owner declares as default: the
    // plain edit's button is hidden, a combo box's shown.
    TQzEditButtonDown(TObject* owner, bool defaultVisible);
    ~TQzEditButtonDown() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool DefaultVisible() const { return FDefaultVisible; }
    // For an owner whose button shows from creation on (a combo box).
    void DeclareVisibleByDefault();
    // Written to a form file only when it differs from the default.
    bool VisibleStored() const { return FVisible != FDefaultVisible; }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzDownImage* Image() const { return FImage.get(); }
    void SetImage(TQzDownImage* value);
    // Shown only while the edit is focused or under the mouse.
    bool Focused() const { return FFocused; }
    void SetFocused(bool value);

    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    bool FDefaultVisible;
    bool FVisible;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzDownImage> FImage;
    bool FFocused = false;
};
