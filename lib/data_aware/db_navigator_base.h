/*
 * Holds the settings of the navigator bar and fixes the contract with its descendants. One
 * enumeration numbers everything: its values are the element indexes of the bar and, less one, the
 * slots of the hint arrays. Element calls come in through the protected overrides, and a click
 * ends in the pure virtual ButtonClick. A concrete descendant has to create the elements in its
 * own constructor.
 */
#pragma once
// TQzNavigatorBase: the record navigator's bar without its data: a state
// label and eleven speed buttons (first, prior, next, last, insert, append,
// delete, edit, post, cancel, refresh) with their pictures, captions, hints
// and auto-repeat. A descendant says what each button does and when it is
// enabled.
#include <array>
#include <memory>

#include "lib/panels/navigator.h"
#include "platform/rtl/set.h"

// Declared only, which is why the destructor is defined in the source file.
class TQzMemoryLabel;
class TQzNavigatorButtons;
class TQzNavigatorLabels;

// The order matters: the values serve as element indexes and select rows of the picture and
// caption table. A new button needs its row at the same place, a matching ButtonCount and a name
// in the list below.
enum TQzDbNavigatorButton {
    dnbState,
    dnbFirst,
    dnbPrior,
    dnbNext,
    dnbLast,
    dnbInsert,
    dnbAppend,
    dnbDelete,
    dnbEdit,
    dnbPost,
    dnbCancel,
    dnbRefresh
};
QZ_ENUM_NAMES(TQzDbNavigatorButton, dnbState, dnbFirst, dnbPrior, dnbNext, dnbLast, dnbInsert, dnbAppend, dnbDelete,
              dnbEdit, dnbPost, dnbCancel, dnbRefresh)
using TQzDbNavigatorElementsShow = TSet<TQzDbNavigatorButton>;

// The values index the three pictures of each button, so order and number have to match that
// table.
enum TQzDbNavigatorImagesStyle { nisColor, nisBlack, nisWhite };
QZ_ENUM_NAMES(TQzDbNavigatorImagesStyle, nisColor, nisBlack, nisWhite)

using TQzDbNavigatorNotifyNavClick = TEvent<void(TObject* Sender, TQzDbNavigatorButton Button)>;
using TQzDbNavigatorNotifyNavCustomClick = TEvent<void(TObject* Sender, TQzDbNavigatorButton Button, bool& Handled)>;

class TQzNavigatorBase : public TQzNavigator {
    QZ_OBJECT(TQzNavigatorBase, TQzNavigator)
public:
    // Equals dnbRefresh, the last button, and sizes the hint arrays. The state label is not
    // counted.
    static constexpr int ButtonCount = 11;

    explicit TQzNavigatorBase(TComponent* owner);
    ~TQzNavigatorBase() override;

    TQzDbNavigatorElementsShow ElementsShow() const { return FElementsShow; }
    void SetElementsShow(TQzDbNavigatorElementsShow value);
    TQzNavigatorButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzNavigatorButtons* value);
    TQzNavigatorLabels* Labels() const { return FLabels.get(); }
    void SetLabels(TQzNavigatorLabels* value);
    Integer StateWidth() const { return FStateWidth; }
    void SetStateWidth(Integer value);
    bool ConfirmDelete() const { return FConfirmDelete; }
    // Stored without reporting a change, since the answer matters only at the moment of a click
    // and nothing on the bar looks different. SetConfirmCancel does the same.
    void SetConfirmDelete(bool value) { FConfirmDelete = value; }
    bool ConfirmCancel() const { return FConfirmCancel; }
    void SetConfirmCancel(bool value) { FConfirmCancel = value; }
    bool AutoRefresh() const { return FAutoRefresh; }
    // Reports a change, because the descendant's rule for enabling Refresh depends on this value.
    void SetAutoRefresh(bool value);
    TQzDbNavigatorImagesStyle ImagesStyle() const { return FImagesStyle; }
    void SetImagesStyle(TQzDbNavigatorImagesStyle value);
    bool RepeatActive() const { return FRepeatActive; }
    void SetRepeatActive(bool value);
    Integer RepeatStartTime() const { return FRepeatStartTime; }
    void SetRepeatStartTime(Integer value);
    Integer RepeatNextTime() const { return FRepeatNextTime; }
    void SetRepeatNextTime(Integer value);

    // The caption-and-hint text of a button (dnbFirst to dnbRefresh), and its label reference.
    const String& ButtonHint(TQzDbNavigatorButton button) const { return FHints[HintSlot(button)]; }
    void SetButtonHint(TQzDbNavigatorButton button, const String& value);
    // The navigator keeps ownership. The pointer is not null for any button from dnbFirst to
    // dnbRefresh.
    TQzMemoryLabel* ButtonHintId(TQzDbNavigatorButton button) const { return FHintIds[HintSlot(button)].get(); }
    void SetButtonHintId(TQzDbNavigatorButton button, TQzMemoryLabel* value);
    // The same per button, as the published HintFirst, HintFirstId and so on.
    template <TQzDbNavigatorButton B>
    const String& HintOf() const {
        return ButtonHint(B);
    }
    // With the button fixed at compile time, the setter takes just the value, as a published
    // property requires.
    template <TQzDbNavigatorButton B>
    void SetHintOf(const String& value) {
        SetButtonHint(B, value);
    }
    template <TQzDbNavigatorButton B>
    TQzMemoryLabel* HintIdOf() const {
        return ButtonHintId(B);
    }
    template <TQzDbNavigatorButton B>
    void SetHintIdOf(TQzMemoryLabel* value) {
        SetButtonHintId(B, value);
    }

    void UpdateState() override;

    // The base class declares these three events but does not raise them; that is left to the
    // descendant's ButtonClick.
    TQzDbNavigatorNotifyNavCustomClick OnCustomClick;
    TQzDbNavigatorNotifyNavClick OnBeforeClick;
    TQzDbNavigatorNotifyNavClick OnAfterClick;

protected:
    // Eleven buttons and the state label make twelve elements.
    int GetElementCount() override { return ButtonCount + 1; }
    TControl* CreateElement(int index) override;
    void UpdateElement(int index, TControl* element) override;
    void ElementClick(int index, TObject* sender) override;
    // Receives values from dnbFirst to dnbRefresh only, since ElementClick filters out the label.
    virtual void ButtonClick(TQzDbNavigatorButton button) = 0;

private:
    // Maps dnbFirst to 0 and dnbRefresh to 10. dnbState must not be passed: 0 - 1 wraps around to
    // the largest size_t.
    static size_t HintSlot(TQzDbNavigatorButton button) { return size_t(button) - 1; }
    void UpdateStateLabel(TControl* element);
    void UpdateButton(int index, TControl* element);

    TQzDbNavigatorElementsShow FElementsShow;
    std::unique_ptr<TQzNavigatorButtons> FButtons;
    std::unique_ptr<TQzNavigatorLabels> FLabels;
    // This value and the defaults after it are repeated in the published properties.
    Integer FStateWidth = 70;
    bool FConfirmDelete = true;
    bool FConfirmCancel = true;
    bool FAutoRefresh = true;
    TQzDbNavigatorImagesStyle FImagesStyle = nisColor;
    bool FRepeatActive = true;
    Integer FRepeatStartTime = 400;
    Integer FRepeatNextTime = 60;
    std::array<String, ButtonCount> FHints;
    std::array<std::unique_ptr<TQzMemoryLabel>, ButtonCount> FHintIds;
};
