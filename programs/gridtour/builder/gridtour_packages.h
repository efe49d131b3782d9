#pragma once
// GridTour's packages, written by the library's own writers: the setup that
// names the others, two display packages (the colourful and the gray
// scheme), a language package per language, the variables, and the image
// packages "FixImages" and "ImPayments" with pictures taken from an icon
// theme.
#include <filesystem>
#include <vector>

#include "platform/rtl/types.h"

// The file names the setup names and the scheme and language lists offer.
inline constexpr char GridTourSetupFile[] = "Setup";
inline constexpr const char* GridTourDisplayFiles[] = {"Display1", "Display2"};
inline constexpr char GridTourVariablesFile[] = "Variables";

// The background, colour and font sets the forms name.
const std::vector<const char*>& GridTourBackgroundSets();
const std::vector<const char*>& GridTourColorSets();
const std::vector<const char*>& GridTourFontSets();
// The image numbers the forms take from each image package.
std::vector<Integer> GridTourFixImageIds();
std::vector<Integer> GridTourPaymentImageIds();
std::vector<Integer> GridTourUserImageIds();
// The display packages' "User" pictures that skin the frames of the
// pickers, the options and the login's choices, and of the about box.
inline constexpr Integer GridTourPickerSkinImage = 1;
inline constexpr Integer GridTourAboutSkinImage = 7;

void WriteGridTourPackages(const std::filesystem::path& output, const std::filesystem::path& iconTheme);
