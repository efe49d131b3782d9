#pragma once
// The pictures of the sample's fishes and products, drawn from icons of the
// theme into the records of BIOLIFE.DB and Products.db in the open database
// "DBEx".
#include <filesystem>

void WriteSamplePictures(const std::filesystem::path& iconTheme);
