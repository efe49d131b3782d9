#pragma once
// TScreen: the program's forms (the most recently active first), the
// active form and control, the screen's size and resolution, and the
// cursor shown over all the program's windows. `Screen` is the one instance.
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/controls/control.h"

class TCustomForm;
class TWinControl;

class TScreen : public TComponent {
    QZ_OBJECT(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    int FormCount() const { return static_cast<int>(FForms.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TCustomForm* Forms(int index) const;
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }

    // crDefault lets each control show its own cursor.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    int Width() const;
    int Height() const;
    int PixelsPerInch() const;

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

private:
    friend class TCustomForm;
    friend class TWinControl;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetActiveForm(TCustomForm* form);
    void SetActiveControl(TCustomForm* form, TWinControl* control);
    void ControlDestroyed(TWinControl* control);

    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCursor FCursor = crDefault;
};

extern TScreen* Screen;
