#pragma once
// Gives the panels and the application layer the library's labels, speed
// buttons and menus.
void InstallControlsHooks();
