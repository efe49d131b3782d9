#!/usr/bin/env bash
# Runs a program's tests while every data file of the folder the program runs
# from (the one `make run` lets a user change) is spoilt: the tests must read
# only the copy the build writes for them. The folder is put back as it was,
# whatever the tests do.
#   after_user_changes.sh RUN_FOLDER TEST_PROGRAM [ARGS...]
set -euo pipefail
folder=$(realpath "$1")
shift
kept=$(mktemp -d "${TMPDIR:-/tmp}/user-changes.XXXXXX")
restore() {
  cp -a "$kept"/. "$folder"/
  rm -rf "$kept"
}
trap restore EXIT
# The program file itself stays as it is, and is not copied.
(cd "$folder" && find . -type f ! -perm -u+x -exec cp -a --parents -t "$kept" {} +)
# A user's edits, at their worst: every data file changed.
find "$folder" -type f ! -perm -u+x -print0 | while IFS= read -r -d '' file; do
  printf 'changed by a user\n' >"$file"
done
"$@"
