#pragma once
// A program's start and message loop. A program whose files beside it are
// missing or damaged cannot build its main form: it says why in a message box
// (and on its error stream) and ends with status 1, rather than aborting.
#include <functional>

// Initialises the application and the journey channel, runs `createForms`,
// then the message loop. Answers the program's exit status.
int RunProgram(const std::function<void()>& createForms);
