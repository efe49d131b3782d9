#pragma once
// The pictures of the sample's fishes, drawn from icons of the theme into
// the records of BIOLIFE.DB in the open database "DBEx".
#include <filesystem>

void WriteSamplePictures(const std::filesystem::path& iconTheme);
