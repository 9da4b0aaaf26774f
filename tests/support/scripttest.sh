# What the shell tests share; sourced by them. Makes $work (a scratch folder removed at the end),
# ends the processes listed in $pids at the end, and counts failures.
work=$(mktemp -d "/tmp/tarn-${scripttest_name:-test}.XXXXXX")
pids=()
failures=0
scripttest_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap scripttest_cleanup EXIT

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A component the test needs: a failure under CI, else the test is skipped (ctest's
# SKIP_RETURN_CODE 77).
missing() {
  echo "missing component: $1" >&2
  [[ "${CI:-}" == "true" ]] && exit 1
  exit 77
}

# waitfor SECONDS COMMAND...: true once the command succeeds, false when the time is up.
waitfor() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS >= deadline)) && return 1
    sleep 0.2
  done
}

# The ids of the running processes of exactly this executable file.
processesof() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    [[ $(readlink "$exe" 2>/dev/null) == "$1" ]] && basename "$(dirname "$exe")"
  done
}

# The test's verdict as its exit code, with a closing line when it passed.
finish() {
  ((failures == 0)) && echo "$1"
  exit $((failures > 0))
}
