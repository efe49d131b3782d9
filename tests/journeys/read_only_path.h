#pragma once
// A folder or file that the program sees read only, whoever runs the
// journey: file modes do not stop root, a read-only mount does. The mount
// lives in a user and mount namespace of the calling process alone.
#include <filesystem>

// In a child just forked, before it execs: makes `path` read only for it
// and the program it becomes. Answers false where the machine allows no such
// namespace.
bool MountReadOnly(const std::filesystem::path& path);

// Whether MountReadOnly works on this machine, tried in a child of its own.
bool ReadOnlyMountsWork(const std::filesystem::path& path);
