#pragma once
// The library's message bus: the registered window message
// "__Qz_MessageMaster__" with a code in WParam and its parameter in LParam,
// the broadcasts that carry it to forms and links, and the table of codes.
// Each handler of a code lives with its control; this table fixes the codes.
#include "platform/rtl/types.h"
#include "platform/windows/window_types.h"

class TControl;
class TCustomForm;
class TWinControl;

// The number of "__Qz_MessageMaster__"; registered at library start-up.
UINT MasterMessage();

// The codes (WParam). Param is LParam; "links" means delivery through
// NotifyForm, NotifyAllForms or NotifyAllLinks.
enum : Integer {
    // Posted (Param 0) by the call-window hook to the window that is told the
    // application is deactivated; a popup menu does not open while one waits.
    mmcApplicationDeactivated = 0,
    // Param the sender. NotifyAllForms by the setup package after a change and
    // its insert-mode setter, and by a switch of the active application; links.
    mmcSetupChanged = 2,
    // Param the sender: reformat and re-read texts. NotifyAllForms by the
    // locale and language package and a switch of the active application;
    // NotifyForm by the form companion (creation, destruction, its mask
    // decimals and date-year setters); links.
    mmcLanguageChanged = 3,
    // Param the control. Performed on the form's active control by the form
    // companion: commit the typed value. Edits.
    mmcCommitValue = 4,
    // Param a record {background set, control, whole window} the asker
    // prepared with "Dft_BackGround", its parent and False. Performed on the parent by the background painter,
    // panels and memos: which background shows through a transparent control.
    // Panels, page control, form companion, edits; a transparent control
    // passes it on to its own parent.
    mmcBackGroundQuery = 5,
    // Param 0. Performed on the children by panels and the form companion:
    // the background behind them changed; they invalidate and pass it on.
    mmcBackGroundChanged = 6,
    // Param the virtual-key code. NotifyAllLinks by the status bar's keyboard
    // hook: a lock key toggled. Links of status bars.
    mmcLockKeyToggled = 7,
    // Param the form companion. NotifyForm by its RefAdjust setter; links of
    // the form's controls.
    mmcRefAdjustChanged = 8,
    // Param 0. Sent by ValidateFormControls: check the required value; a
    // handler raises to refuse.
    mmcValidate = 9,
    // Param the package or component. NotifyAllForms at design time when one
    // is created or destroyed; links.
    mmcStringsPackageChanged = 10,
    mmcImagePackageChanged = 11,
    mmcVariablesPackageChanged = 12,
    mmcApplicationChanged = 16,
    // Param 0. NotifyChildrenResize (form companion, panels, scroll boxes):
    // the parent moved or was resized; re-apply AlignHor and AlignVer.
    mmcParentResized = 17,
    // Param the form companion. Performed recursively over the controls of a
    // form when the companion saves or restores settings. Combo box, grid, splitter.
    mmcSaveSettings = 23,
    mmcRestoreSettings = 24,
    // Param 0. Posted by the form companion to its private window.
    mmcCompanionDeferred = 25,
    // Param nil. Sent by a label to its FocusControl on a double click.
    mmcLabelDblClick = 26,
    // Param the menu item. Posted to the menus' hidden window: run the item.
    mmcRunMenuItem = 28,
    // Param per control. Posted by memo and rich edit to themselves.
    mmcEditorDeferred = 29,
    // Param 0. Posted by the form companion (and the form-hosting scroll box
    // for embedded forms) on a form's first activation; fires OnInitExec.
    mmcFirstActivation = 30,
    // Param the sender. NotifyAllForms by the privileges package and the
    // application component; links of controls with privileges.
    mmcPrivilegesChanged = 31,
    // Param per grid. Posted by the grid to itself: a filter choice.
    mmcGridFilter = 32,
    // Param the sets group, or nil when detached. TQzLinkEvt::Notify by the
    // sets group on a link it adds to or removes from its users.
    mmcSetsGroupAttached = 33,
    // Param the control. Sent at design time by check box, edit, focus
    // image, rich edit and memo to their associated object (the grid).
    mmcDesignControlChanged = 34,
    mmcDesignControlDestroyed = 35,
    // Param the tab item. Page-control tab items: make it the active one.
    mmcActivateTabItem = 36,
    // Param the sender. NotifyAllForms by the setup package and a switch of
    // the active application; no handler.
    mmcSetupLoaded = 37,
    // Param the sender. NotifyAllForms by the scroll-bar configuration group.
    mmcScrollBarSkinChanged = 38,
    // Param 0; result non-zero when the control handles Enter itself.
    // Performed by the form companion's dialog-key handling. Edits, memos.
    mmcHandlesEnter = 39,
    // Param 0. NotifyParentChain: show the page that holds a control.
    mmcShowControlPage = 40,
    // Param the sender. NotifyAllForms by the main-buttons configuration group.
    mmcMainButtonsSkinChanged = 41,
    // Param 0. Posted by the image form: refresh its region. Panels.
    mmcRefreshFormRegion = 42,
    // Param 0; result the control that stands for the active control when
    // the focus is remembered, or nil. Performed by the windows lists.
    mmcFocusStandIn = 43,
    // Param the sender. NotifyAllForms by the common-windows skin group, the
    // setup package and a switch of the active application; links.
    mmcCommonWindowsSkinChanged = 44,
    // Param 0; result 1 for a page control with TabTrack. Performed by the
    // form companion on the focused control and then each parent.
    mmcTakesCtrlTab = 45,
    // Param 0; result the new active page, 0 when no other tab can be
    // selected. Performed by the form companion. Page control.
    mmcNextTab = 46,
    mmcPriorTab = 47,
    // Param 0. BroadcastHintChange to the hint listeners: Application.Hint changed.
    mmcHintChanged = 48,
    // Param 0. Posted by the hints configuration group: hint settings reset.
    mmcHintSettingsReset = 49,
    // Param the privileges package or nil. Performed by the privileges
    // package on its editors: attach or detach.
    mmcAttachPrivilegesEditor = 50,
    // Param a record {item, operation: 0 insert, 1 update, 2 delete, 3
    // rebuild, 4 rebuild after a reload from the database field}. Performed by the privileges package on its editors.
    mmcPrivilegeItemChanged = 51,
    // Param per edit. Performed by the up-down on its edit: get and set the
    // placement, re-lay out, placement query and change.
    mmcGetEditPlacement = 52,
    mmcSetEditPlacement = 53,
    mmcRelayoutEdit = 54,
    mmcQueryUpDownPlacement = 55,
    mmcChangeUpDownPlacement = 56,
    // Param the button. Sent by a radio button to its parent's children when
    // it is checked; the others uncheck themselves.
    mmcRadioChecked = 57,
    // Param 1 on, else off. Sent around painting a control and its children
    // into a device context. Panels, memos, edits.
    mmcPaintToDCMode = 58,
    // Param the DC. Same sender: paint the non-client frame into it.
    mmcPaintNonClient = 59,
    // Param 0; result 1 when the parent is disabled. Performed on the parent
    // by panels, speed and bit buttons and menus.
    mmcParentDisabled = 60,
    // Param 0. Performed by panels when their enabled state changes:
    // re-apply Enabled and Visible from the privilege and pass it on.
    mmcReapplyState = 61,
    // Param per edit. Performed by the up-down before it steps its edit.
    mmcUpDownStep = 62,
    // Param the bar kind (0 horizontal, 1 vertical); result non-zero when
    // visible. Performed by edits placed in scroll boxes.
    mmcScrollBarVisible = 63,
    // Param 0; result 1 when the vertical bar is self-drawn. Same sender.
    mmcScrollBarStyle = 64
};

// Performs the master message on the control (through its WindowProc, so a
// replaced window procedure sees it) and returns the result.
LRESULT SendMasterMessage(TControl* control, Integer code, LPARAM param);
// SendMasterMessage on the form, then NotifyIfReady on every link whose form it is.
void NotifyForm(TCustomForm* form, Integer code, LPARAM param);
// NotifyForm for every form of the screen, in the screen's order.
void NotifyAllForms(Integer code, LPARAM param);
// NotifyIfReady on every link, without messages to the forms.
void NotifyAllLinks(Integer code, LPARAM param);

// mmcShowControlPage to the outermost parent of the control first, down the
// chain, and to the control itself last.
void NotifyParentChain(TControl* control);
// mmcValidate to every control of the form's tab-order list. A control that
// refuses gets NotifyParentChain and the focus (when it can take it), and
// its exception travels on. Nothing for a null form.
void ValidateFormControls(TCustomForm* form);
// mmcParentResized to every direct child.
void NotifyChildrenResize(TWinControl* control);
// The nearest form among the parents of the control (itself not counted);
// null when none, or for null.
TCustomForm* FindParentForm(const TControl* control);

// OnMouse of every registered link that has one, for a mouse message anywhere
// in the program; `control` is the control under the mouse or null.
void NotifyMouseListeners(TControl* control, UINT msg);

// Controls that hear mmcHintChanged (auto-hint labels, status bars).
void RegisterHintListener(TControl* control);
void UnregisterHintListener(TControl* control);
// Sends mmcHintChanged to the listeners when Application.Hint differs
// (case-sensitive) from the text last sent.
void BroadcastHintChange();
// Forgets the text last sent; shut-down calls it.
void ResetHintBroadcast();
