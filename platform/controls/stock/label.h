#pragma once
// TCustomLabel and TLabel: a line (or, word-wrapped, lines) of text with no
// window of its own, that can size itself to its text and hand the focus to
// another control when its accelerator character is typed.
#include "platform/classes/alignment.h"
#include <optional>

#include "platform/controls/core/graphic_control.h"
#include "platform/graphics/graphics_objects.h"

class TWinControl;

enum TTextLayout { tlTop, tlCenter, tlBottom };
QZ_ENUM_NAMES(TTextLayout, tlTop, tlCenter, tlBottom)

class TCustomLabel : public TGraphicControl {
    QZ_OBJECT(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Without it the label fills its rectangle with its colour first.
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool value);
    // The control the accelerator ("&x" in the caption) focuses.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);
    // "&" marks the accelerator and "&&" shows one "&"; off, "&" is plain text.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    void SetAutoSize(bool value) override;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Sizes the label to its text, keeping the edge its alignment names.
    void AdjustBounds();

private:
    // What a measure of the text depends on: the text, its format and
    // wrapping width, and the font's face and size (not its colour).
    struct TTextMeasure {
        String Text;
        unsigned Format = 0;
        int WrapWidth = 0;
        String FontName;
        int FontHeight = 0;
        TFontStyles FontStyle;
        TFontCharset FontCharset = 0;
        TFontPitch FontPitch = fpDefault;
        int FontOrientation = 0;
        bool operator==(const TTextMeasure&) const = default;
    };
    struct TMeasuredText {
        TTextMeasure Measure;
        TRect Size;
    };

    unsigned TextFormat() const;
    void DoDrawText(HDC dc, TRect& rect, unsigned format);
    // The rectangle the text needs; a label told again of what it already
    // measured (a new parent's font that is the same face) keeps the last one.
    TRect MeasureText();

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    TWinControl* FFocusControl = nullptr;
    bool FShowAccelChar = true;
    std::optional<TMeasuredText> FMeasured;
};

class TLabel : public TCustomLabel {
    QZ_OBJECT(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

// Whether `key` is the accelerator character of `caption` (letter case ignored).
bool IsAccel(char32_t key, const String& caption);
