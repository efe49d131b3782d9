#pragma once
// The look-up of numbered messages and texts through the strings packages,
// for the errors and message boxes below them.

// Start-up installs it (lib/installation).
void InstallPackageTextLookups();
