#include "platform/controls/core/shell_execute.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr intptr_t StartedResult = 42;

bool IsBlank(const char* text) { return !text || !*text; }

// "http://...", "mailto:..." and the like go to the opener as they are; a
// one-letter scheme would be a drive letter and is not taken for one.
bool HasScheme(const std::string& target) {
    const size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

intptr_t ShellExecute(HWND, const char* operation, const char* file, const char* parameters, const char* directory,
                      int) {
    if (!IsBlank(operation) && std::strcmp(operation, "open") != 0) return SE_ERR_NOASSOC;
    if (!IsBlank(parameters)) return SE_ERR_NOASSOC;
    if (IsBlank(file)) return ERROR_FILE_NOT_FOUND;

    std::string target = file;
    if (!HasScheme(target)) {
        std::filesystem::path path(target);
        if (path.is_relative() && !IsBlank(directory)) path = std::filesystem::path(directory) / path;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return ERROR_FILE_NOT_FOUND;
        target = path.string();
    }

    // The target travels as one argument of its own: no shell ever sees it.
    std::string program = "xdg-open";
    std::vector<char*> arguments{program.data(), target.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) return SE_ERR_NOASSOC;
    // The opener may stay as long as the program it starts; waiting for it
    // here would freeze the caller, so a thread of its own reaps it.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return StartedResult;
}
