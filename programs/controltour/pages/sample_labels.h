#pragma once
// The "User" labels that say the edit pages' sample contents in the loaded
// language; the English words stand in while no package holds them.
#include "platform/rtl/types.h"

inline constexpr Integer SampleItemLabel = 620;
inline constexpr Integer ColourSampleLabel = 621;
inline constexpr Integer FontSampleLabel = 622;
inline constexpr Integer MemoSampleLabel = 623;
inline constexpr Integer RichEditSampleLabel = 624;
// "Options", the sample radio groups' title, and "Option number", which
// numbers the options beyond the shell's "Option number 1" to "7".
inline constexpr Integer OptionsTitleLabel = 625;
inline constexpr Integer OptionNumberLabel = 626;
// "File", "Edit", "View" and "Tools", the groups of the sample menus.
inline constexpr Integer FirstMenuGroupLabel = 627;
// "First option" to "Fifth option" of the popup menu page.
inline constexpr Integer FirstPopupOptionLabel = 631;
// "Customers" to "Settings", the sample tabs of the page-control page.
inline constexpr Integer FirstSampleTabLabel = 636;
// The captions of the edit page's time, date-and-time and upper-case edits.
inline constexpr Integer TimeCaptionLabel = 643;
inline constexpr Integer DateTimeCaptionLabel = 644;
inline constexpr Integer UpperCaseCaptionLabel = 645;
// "Check box number", which numbers the sample check boxes.
inline constexpr Integer CheckNumberLabel = 646;
// The note of the second panel page that the skinned panel's shadow is on.
inline constexpr Integer PanelShadowNoteLabel = 647;
// "Text" and "Number", captions of the form the first scroll-box page embeds.
inline constexpr Integer TextCaptionLabel = 648;
inline constexpr Integer NumberCaptionLabel = 649;
