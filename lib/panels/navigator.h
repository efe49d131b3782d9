#pragma once
// TQzNavigator: the base of the library's tool bars made of a fixed list of
// elements (labels, speed buttons, edits, combo boxes). A descendant says how
// many elements it has and makes each one; the base inserts separators,
// routes every element's click to one method with the element's index, and
// lays the elements out in wrapping rows or stretched along its side.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/panels/custom_panel.h"
#include "lib/panels/navigator_layout.h"
#include "platform/controls/core/graphic_control.h"

class TQzNavigator;
class TQzSetColor;

enum TQzBreakStyle { brsNone, brsLine, brs3DTop, brs3DBottom };
QZ_ENUM_NAMES(TQzBreakStyle, brsNone, brsLine, brs3DTop, brs3DBottom)
enum TQzNavigatorAutoSize { nasNone, nasVert, nasHorz };
QZ_ENUM_NAMES(TQzNavigatorAutoSize, nasNone, nasVert, nasHorz)

// The look of the separators.
class TQzNavigatorBreaks : public TPersistent {
    QZ_OBJECT(TQzNavigatorBreaks, TPersistent)
public:
    TQzNavigatorBreaks();
    ~TQzNavigatorBreaks() override;

    TQzSetColor* SetColor() const { return FSetColor.get(); }
    void SetSetColor(TQzSetColor* value);
    TQzBreakStyle Style() const { return FStyle; }
    void SetStyle(TQzBreakStyle value);

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetColor> FSetColor;
    TQzBreakStyle FStyle = brs3DBottom;
};

// A separator element; it only paints.
class TBreak : public TGraphicControl {
    QZ_OBJECT(TBreak, TGraphicControl)
public:
    explicit TBreak(TComponent* owner) : TGraphicControl(owner) {}

protected:
    void Paint() override;
};

// What the bar needs of its elements: the labels, speed buttons, edits and
// combo boxes of the library fill it when they come. Until then an element
// is a plain control that the bar can neither show, hide nor enable.
struct TQzNavigatorElementAccess {
    // Speed buttons share the free length of a stretched bar.
    std::function<bool(TControl* element)> IsSpeedButton;
    // The element's requested Visible; none for a class the bar does not know.
    std::function<std::optional<bool>(TControl* element)> RequestedVisible;
    // Through the element's own setters; false for a class the bar does not know.
    std::function<bool(TControl* element, bool value)> SetVisible;
    std::function<bool(TControl* element, bool value)> SetEnabled;
    // Labels and speed buttons on click, edits and combo boxes on validation.
    std::function<void(TControl* element, TNotifyEvent route)> RouteClick;
};
void SetNavigatorElementAccess(TQzNavigatorElementAccess access);
const TQzNavigatorElementAccess& NavigatorElementAccess();

class TQzNavigator : public TQzCustomPanel {
    QZ_OBJECT(TQzNavigator, TQzCustomPanel)
public:
    explicit TQzNavigator(TComponent* owner);
    ~TQzNavigator() override;

    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    TQzNavigatorBreaks* Breaks() const { return FBreaks.get(); }
    void SetBreaks(TQzNavigatorBreaks* value);
    Integer ElementsSize() const { return FElementsSize; }
    void SetElementsSize(Integer value);
    TQzNavigatorAutoSize ElementsAutoSize() const { return FElementsAutoSize; }
    void SetElementsAutoSize(TQzNavigatorAutoSize value);
    // alTop and alBottom stretch the bar along its width, alLeft and alRight along its height.
    void SetAlign(TAlign value);

    int ElementCount() const { return static_cast<int>(FElements.size()); }
    TControl* GetElement(int index) const { return FElements[size_t(index)]; }
    bool GetElementVisible(int index) const;
    void SetElementVisible(int index, bool value);
    void SetElementEnabled(int index, bool value);

    // Builds the element list; the descendant's constructor calls it once its
    // own GetElementCount and CreateElement are in force.
    void CreateElements();
    void LayoutElements();
    void UpdateState() override;

protected:
    virtual int GetElementCount() { return 0; }
    // Nil makes a separator.
    virtual TControl* CreateElement(int index) { return nullptr; }
    virtual void UpdateElement(int index, TControl* element) {}
    virtual void ElementClick(int index, TObject* sender) {}

    void AdjustLayout() override { LayoutElements(); }
    bool IsFixedWidth() override { return FElementsAutoSize == nasNone; }
    bool IsFixedHeight() override { return FElementsAutoSize == nasNone; }

private:
    std::vector<TQzElementSlot> Slots();
    void Place(const std::vector<TQzElementSlot>& slots);

    std::vector<TControl*> FElements;
    Integer FSpacing = 2;
    std::unique_ptr<TQzNavigatorBreaks> FBreaks;
    Integer FElementsSize = 22;
    TQzNavigatorAutoSize FElementsAutoSize = nasNone;
};
