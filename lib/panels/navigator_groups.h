/*
 * Declares two persistent groups of appearance settings that a bar can own and copy. Each group
 * owns its inner objects and lends them out through getters, so a caller can edit them in place or
 * pass another object to be copied in.
 */
#pragma once
// The appearance an element bar hands to its buttons and to its labels. A
// bar publishes them as "Buttons" and "Labels"; every change reaches the
// bar through OnChange.
#include <memory>

#include "lib/drawing/draw_button_faces.h"
#include "lib/drawing/draw_shape_types.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

// Forward declarations are enough here because the constructors and destructors are defined in the
// source file, where these types are complete; unique_ptr needs that to delete them.
class TQzButtonShape;
class TQzImagesButton;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

class TQzNavigatorButtons : public TPersistent {
    QZ_OBJECT(TQzNavigatorButtons, TPersistent)
public:
    TQzNavigatorButtons();
    ~TQzNavigatorButtons() override;

    // The group keeps ownership: callers may change the object but must not delete it.
    TQzImagesButton* ImagesButton() const { return FImagesButton.get(); }
    void SetImagesButton(TQzImagesButton* value);
    TQzButtonShape* Shape() const { return FShape.get(); }
    void SetShape(TQzButtonShape* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzButtonStyle Style() const { return FStyle; }
    void SetStyle(TQzButtonStyle value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // The shape's frame and brush background.
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);

    // Another button look: images, shape, frame colour, style and flatness.
    void Assign(const TPersistent* source) override;

    // Holds a single handler and may be empty. The sender is the group itself, not the inner
    // object that changed.
    TNotifyEvent OnChange;

private:
    void Changed();

    std::unique_ptr<TQzImagesButton> FImagesButton;
    std::unique_ptr<TQzButtonShape> FShape;
    std::unique_ptr<TQzSetColor> FSetColBox;
    // Flat and Style are plain values, so their setters have to report changes themselves.
    TQzButtonStyle FStyle = btsShape;
    bool FFlat = true;
};

class TQzNavigatorLabels : public TPersistent {
    QZ_OBJECT(TQzNavigatorLabels, TPersistent)
public:
    TQzNavigatorLabels();
    ~TQzNavigatorLabels() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);

    // Copies background, font and text colour into the objects already owned.
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
};
