#pragma once
// The names of the files ControlTour reads beside itself, shared by the
// builder that writes them and the forms that choose among them.

// Themes (display packages) first, then languages: the theme picker offers
// entries from 0, the language picker from LanguageNamesStart.
inline constexpr const char* ThemeLanguageNames[] = {"Display1", "Display2", "Display3", "Display4", "English",
                                                     "Spanish",  "French",   "German",   "Italian"};
inline constexpr int ThemeNamesCount = 4;
inline constexpr int LanguageNamesStart = 4;
inline constexpr int LanguageNamesCount = 5;

inline constexpr char ControlTourSetupFile[] = "Setup";
inline constexpr char ControlTourVariablesFile[] = "Variables";
// The file of the image package "FixImages", and the image packages the
// screenshot viewer and the theme picker's previews read.
inline constexpr char FixImagesFile[] = "DisplayFix";
inline constexpr char DisplayAppFile[] = "DisplayApp";
inline constexpr char ThemePreviewsFile[] = "DisplayC";
// The database folder beside the program, and the alias and database names
// through which the data pages reach it.
inline constexpr char DemoDatabaseFolder[] = "DB";
inline constexpr char DemoAlias[] = "LumatrixSAlias";
inline constexpr char DemoDatabaseName[] = "SampleDB";
// The hint style a first start shows: skinned, with "FixImages" picture 171.
inline constexpr int DefaultHintId = 171;
