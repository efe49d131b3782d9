#pragma once
// The main function of a program's files builder, called as
//   NAME OUTPUT_FOLDER ICON_THEME_FOLDER
// by the build: a failure reaches the build's log as one line naming the
// output folder.
#include <filesystem>
#include <functional>

using TFilesWriter = std::function<void(const std::filesystem::path& output, const std::filesystem::path& iconTheme)>;

// Runs `write` on the two folders. Answers the builder's exit code: 2 when
// it is not called with two folders, 1 when `write` raises, 0 otherwise.
int RunFilesBuilder(const char* name, int argc, char** argv, const TFilesWriter& write);
