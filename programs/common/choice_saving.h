#pragma once
// A picker's choice is written to its package's file as the picker closes.
// Where that file cannot be written (a read-only folder or a full disk), the
// user is told, and the picker closes all the same: the choice holds for the
// session, and a close of the program later does not ask the picker again.
class TQzPkgInfo;

// Saves `package` to its file; a failure is shown in the application's
// error box instead of leaving the caller.
void SaveChoice(TQzPkgInfo& package);
