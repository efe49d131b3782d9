#pragma once
// A fresh application object in the place of the program's one for a scope:
// an application that has run has ended for good, so a test that runs one
// takes its own, and a restart of a program takes another.
#include "platform/controls/core/application.h"

class TFreshApplication {
public:
    TFreshApplication() : FProgramsOwn(::Application) { ::Application = new TApplication(nullptr); }
    ~TFreshApplication() {
        delete ::Application;
        ::Application = FProgramsOwn;
    }
    TFreshApplication(const TFreshApplication&) = delete;
    TFreshApplication& operator=(const TFreshApplication&) = delete;

private:
    TApplication* FProgramsOwn;
};
