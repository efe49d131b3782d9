#pragma once
// What the form companion and the windows lists need of controls built
// elsewhere in the library: the skinned form frame and its move handles, the
// form-hosting scroll box, the buttons that take a form role, the caption
// buttons and the data-aware list of data sources. Each of those implements the interface below, or
// fills the slot, when it comes; until then the companion behaves as for a
// form that holds none of them.
#include <functional>

#include "lib/drawing/draw_design_marks.h"
#include "platform/rtl/events.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TCollection;
class TComponent;
class TControl;
class TCustomForm;
class TDataLink;
class TDataSource;
class TQzCForm;
class TQzWindowsList;
class TQzWindowsLists;
class TWinControl;
enum TQzButtonsType : int;

// The skinned form frame (the form's TQzImageForm).
class TQzFormFrame {
public:
    virtual ~TQzFormFrame() = default;
    // The frame as a control of the form.
    virtual TWinControl* FrameControl() = 0;
    // The skin cuts the form to a window region.
    virtual bool UsesWindowRegion() const = 0;
    // The frame's client rectangle, in the form's window coordinates.
    virtual TRect FrameClientRect() const = 0;
    virtual bool Sizeable() const = 0;
    virtual bool AutoMax() const = 0;
    // The frame has set the form's size limits up itself.
    virtual bool LimitsReady() const = 0;
    // The border zone under the screen point (its sizing bands and corners).
    virtual TQzMoveDirection BorderDirectionAt(TPoint screenPoint) const = 0;
    virtual void ShowActive(bool active) = 0;
    // The caption buttons follow the form's BorderIcons.
    virtual void RefreshCaptionButtons() = 0;
    // The window region for the window state (0 normal, 1 minimized, 2 maximized).
    virtual void UpdateRegion(Integer windowState) = 0;
};

// A move handle of a form (TQzMoveForm).
class TQzFormMoveHandle {
public:
    virtual ~TQzFormMoveHandle() = default;
    virtual TControl* HandleControl() = 0;
    virtual TQzMoveDirection Direction() const = 0;
};

// A form-hosting scroll box (TQzScrollBox): it shows one embedded form at a
// time and owns the set of stacks of the forms it hosts.
class TQzFormHost {
public:
    virtual ~TQzFormHost() = default;
    virtual TWinControl* HostControl() = 0;
    virtual TQzWindowsLists* WindowsLists() = 0;
    virtual TCustomForm* HostedForm() const = 0;
    virtual void HideForm() = 0;
    // Embeds the form, made of formClass when `form` is nil.
    virtual void ShowForm(TCustomForm* form, TClass formClass, bool keepFormSize) = 0;
    virtual void SetUniqueForm(bool value) = 0;
    virtual bool MultiList() const = 0;
    // Scrolls so that the control shows.
    virtual void ScrollInView(TControl* control) = 0;
    // The scroll box's events.
    virtual void ActiveListChanging(TQzWindowsList* oldList, TQzWindowsList* newList, bool& allowChange) = 0;
    virtual void ActiveListChange() = 0;
    virtual void AddForm(TQzCForm* companion) = 0;
    virtual void CloseForm(TQzCForm* companion) = 0;
    virtual void AddList(TQzWindowsList* list) = 0;
    virtual void DeleteList(TQzWindowsList* list) = 0;
    // The handlers of window-menu entries.
    virtual TNotifyEvent WindowMenuClick() = 0;
    virtual TNotifyEvent FloatingMenuClick() = 0;
};

// A button that takes the OK (8) or Cancel (9) role of its form (role 0: none).
class TQzFormRoleButton {
public:
    virtual ~TQzFormRoleButton() = default;
    virtual void SetFormRole(Byte role) = 0;
    virtual void SetFormButtonsState(TQzButtonsType state) = 0;
};

// The data-aware list of data sources (TQzListDataSources) the companion
// keeps as its DataSources, and the one a data-aware button keeps.
class TQzDataSourceList {
public:
    virtual ~TQzDataSourceList() = default;
    // The link of the last listed data source in edit or insert state; nil when none.
    virtual TDataLink* GetEditingLink() const = 0;
    // The index of the item whose data link is `link`; -1 when none.
    virtual Integer FindByLink(const TDataLink* link) const = 0;
    virtual Integer ItemCount() const = 0;
    virtual TDataSource* ItemDataSource(Integer index) const = 0;
    // The item's name for the user: its DescriptionId's caption when a label
    // is set, else its Description.
    virtual String ItemDescription(Integer index) const = 0;
};

struct TQzCompanionPartners {
    // The companion's DataSources (a TQzListDataSources), made for it.
    std::function<TCollection*(TQzCForm* companion)> MakeDataSources;
    // The data link a data-aware Cancel button acts on, and its own list; nil
    // for a button that is not data-aware.
    std::function<TDataLink*(TControl* button)> ButtonTargetLink;
    std::function<TQzDataSourceList*(TControl* button)> ButtonDataSources;
    // The form's caption button with the default action Maximize (restore
    // False) or Restore (True); nil when it has none.
    std::function<TControl*(TCustomForm* form, bool restore)> CaptionButton;
    // Gives `to` the place (alignment, recorded alignment and bounds) of `from`.
    std::function<void(TControl* from, TControl* to)> TakeCaptionButtonPlace;
    // Shows or hides a caption button for good (its own requested Visible).
    std::function<void(TControl* button, bool visible)> SetCaptionButtonVisible;
};
// Slots left empty keep their default: no such control exists.
void SetCompanionPartners(TQzCompanionPartners partners);
const TQzCompanionPartners& CompanionPartners();

// The frame, move handles and form hosts of a form, found among its controls.
TQzFormFrame* FindFormFrame(const TCustomForm* form);
// The move handle under the screen point; nil when none.
TQzFormMoveHandle* FindMoveHandleAt(const TCustomForm* form, TPoint screenPoint);
// An enabled move handle of the form has that direction.
bool HasEnabledMoveHandle(const TCustomForm* form, TQzMoveDirection direction);
// The form-hosting scroll box after `after` on the form, depth first in
// control order; the first one for nil.
TQzFormHost* FindNextScrollBox(const TCustomForm* form, TQzFormHost* after);
// The scroll box `control` is, or nil.
TQzFormHost* AsFormHost(TControl* control);
// The nearest form-hosting scroll box among the parents of `control`.
TQzFormHost* FindParentScrollBox(const TControl* control);
// Whether the class of `control` is, or derives from, the named class.
bool IsOfClassNamed(const TObject* object, const char* className);
