#!/usr/bin/env bash
# Runs the tests that need permission bits to be enforced (an unreadable input,
# a folder that cannot be written or read) as a user who is held to them. They
# skip for root, which the test command often runs as; run as root, this
# script runs them again as the unprivileged user nobody. Fails when one of
# them still skips.
#
#   scripts/test-permissions.sh build/release
set -euo pipefail
cd "$(dirname "$0")/.."

tree=${1:?usage: test-permissions.sh BUILD_TREE}
filters=(
    "$tree/tests/faults/fault_tests:*PosixFaultTest*InputUnreadable*:*PosixFaultTest*OutputFolderReadOnly*"
    "$tree/tests/engine/engine_tests:PosixFileSystemTest.FolderThatCannotBeReadIsNotSynced"
)

as_user=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if (($(id -u) == 0)); then
    # No groups and no capabilities of root's; temporary folders in a folder
    # of nobody's own.
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all)
    chown nobody "$work"
fi

for entry in "${filters[@]}"; do
    program=${entry%%:*}
    filter=${entry#*:}
    log="$work/log.txt"
    status=0
    TMPDIR="$work" timeout 600 "${as_user[@]}" "$program" --gtest_filter="$filter" \
        >"$log" 2>&1 || status=$?
    cat "$log"
    if ((status != 0)); then
        echo "permission tests failed: $program" >&2
        exit 1
    fi
    if grep -q '^\[  SKIPPED \]' "$log" || ! grep -q '^\[  PASSED  \] [1-9]' "$log"; then
        echo "permission tests did not run: $program (permission bits not enforced)" >&2
        exit 1
    fi
done
echo "permission tests: passed as $("${as_user[@]}" id -un)"
