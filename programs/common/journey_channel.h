#pragma once
// The programs' answers to a test that drives them as built, with real input
// from outside. When QZ_JOURNEY_SOCKET names a Unix socket path at start-up,
// the program listens there and answers line requests on the GUI thread,
// polled by a timer of the message loop (modal loops included), never
// waiting for the test. Without the variable nothing of it runs.
//
// Requests, one a line, fields separated by tabs; each answer is lines of
// tab-separated fields ended by a line "end":
//   forms             a line "form" per visible form: name, class, screen
//                     rect "left top width height", active, modal, the text
//                     of a message box (else empty), caption
//   control PATH      "control": screen rect of the client area, visible
//                     (showing), enabled, focused, checked ("-" where the
//                     control has no such state), caption or text
//   controls FORM     "control" with the name first, for every control the
//                     form owns that is showing
//   item PATH         a menu item: "item": screen rect where it is shown in
//                     its open menu (else "0 0 0 0"), shown, enabled,
//                     checked, caption
//   entries PATH      the entries of a menu item, or of a menu's bar when PATH
//                     names a menu: a line "item" each with its name (empty
//                     for a windows list's entries), the number of entries
//                     below it, then the fields of "item"
//   menus FORM        the menus the form owns (its main menu, panel menus and
//                     pop-up menus): a line "menu" each with its name and
//                     kind, "main", "panel" or "popup"
//   cells PATH        a grid: a line "grid" with its grouping levels and its
//                     rows on display; a line "title" per shown column title:
//                     field (or caption), screen rect, caption; a line "cell"
//                     per cell of the rows in view: row number among the rows
//                     on display, field, screen rect, the row focused, text
//   tabs PATH         a page control's tabs in view, a line "tab" each:
//                     screen rect, active, caption
//   rows PATH         a list box's rows in view, a line "row" each: the
//                     fields of "item", checked meaning chosen
//   layout FORM       the layout checker's faults of a shown form, a line
//                     "fault" each: form, control, what is wrong
// A path names a form and then components inside it, as "Form/Panel/Edit".
// A request that fails answers "error" and the reason. Tabs, line breaks and
// backslashes in texts come as \t, \n and \\.

// Starts listening when the variable is set; call once the application is
// initialised, before its loop runs.
void StartJourneyChannel();
