#pragma once
// Writes every file ControlTour reads into one folder: the setup that names
// the others, four display packages (the themes), a language package per
// language with the shell's and the pages' "User" labels, the image
// packages (pictures from an icon theme, theme previews drawn here, and the
// screenshots' package, which controltour_screenshots fills), the
// variables, one privileges file per sample user, and the database folder.
#include <filesystem>
#include <vector>

#include "platform/rtl/types.h"

// The background, colour and font sets the forms name.
const std::vector<const char*>& ControlTourBackgroundSets();
const std::vector<const char*>& ControlTourColorSets();
const std::vector<const char*>& ControlTourFontSets();

// The sample users, each with the access level of privileges 0 to 7.
struct TCtSampleUser {
    const char* Name;
    Byte Levels[8];
};
const std::vector<TCtSampleUser>& ControlTourSampleUsers();

void WriteControlTourFiles(const std::filesystem::path& output, const std::filesystem::path& iconTheme);
