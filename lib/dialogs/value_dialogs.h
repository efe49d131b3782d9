#pragma once
// The library's calendar, calculator and picture editor as the dialogs the
// application's services and the image controls open. The application
// component installs them with the message dialogs and takes them out when
// the last one goes; a program puts its own calendar or calculator through
// the application's OnCalendar and OnCalculator.
void InstallLibraryValueDialogs();
void RemoveLibraryValueDialogs();
