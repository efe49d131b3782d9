#pragma once
// Gives the example pages the windows of the shell they open: the
// screenshot viewer, the about box, the theme and the language pickers.
void InstallPageShellCalls();
