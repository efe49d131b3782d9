#!/usr/bin/env bash
# Runs a program's tests while every file of the folder the program runs
# from (the one `make run` lets a user change) is spoilt: the tests must
# read only the copy the build writes for them. The folder is put back as
# it was, whatever the tests do.
#   after_user_changes.sh RUN_FOLDER TEST_PROGRAM [ARGS...]
set -euo pipefail
folder=$1
shift
kept=$(mktemp -d "${TMPDIR:-/tmp}/user-changes.XXXXXX")
restore() {
  # The program file itself was left in place.
  find "$kept" -mindepth 1 -maxdepth 1 -exec cp -a -t "$folder" {} +
  rm -rf "$kept"
}
trap restore EXIT
cp -a "$folder"/. "$kept"/
# A user's edits, at their worst: every data file changed.
find "$folder" -type f ! -perm -u+x -print0 | while IFS= read -r -d '' file; do
  printf 'changed by a user\n' >"$file"
done
"$@"
