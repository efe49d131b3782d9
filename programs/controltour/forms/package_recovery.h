#pragma once
// A start whose setup, language or display file cannot be read: the library
// shows the error and reads no package after it, which would leave every
// caption blank and the windows without their theme. The program goes on
// with the first of its own files of that kind that reads, and then reads
// the packages the error skipped.

class TQzCApplication;

void ResumeUnreadPackages(TQzCApplication& application);
