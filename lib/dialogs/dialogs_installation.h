#pragma once
// Gives the application component the library's own dialogs to put in.
void InstallDialogsHooks();
