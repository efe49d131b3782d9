#pragma once
// The library's own message box, plain message box and help window as the
// dialogs of the message-box routines. The application component installs
// them when it is made and takes them out when the last one goes; dialogs a
// program installed itself are left alone.
void InstallLibraryMessageDialogs();
void RemoveLibraryMessageDialogs();
