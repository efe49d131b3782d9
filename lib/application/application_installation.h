#pragma once
// Sets what the foundation and the groups ask of the application component
// and the form companion.
void InstallApplicationHooks();
