#pragma once
// A start whose setup, language or display file cannot be read: the library
// shows the error and reads no package after it, which would leave every
// caption blank and the windows without their theme. The program goes on
// with the first of its own files of that kind that reads, and then reads
// the packages the error skipped.
#include <span>

class TQzCApplication;

// The files a program reads beside itself: its display and its language
// packages, each list in the order its picker offers them, and its
// variables package.
struct TProgramPackageFiles {
    std::span<const char* const> Displays;
    std::span<const char* const> Languages;
    const char* Variables;
};

void ResumeUnreadPackages(TQzCApplication& application, const TProgramPackageFiles& files);
