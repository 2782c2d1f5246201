#!/usr/bin/env bash
# Runs one scenario script through the real binary: run-scenario.sh TAPLINE SCRIPT.
# Header lines of the script say what to run and what to expect:
#   # args: OPTIONS...    first line only: options for `tapline sim` (quotes group words)
#   # exit: N             the expected exit status (default 0)
#   # stdout: REGEX       standard output must match (grep -E); may be given more than once
#   # stderr: REGEX       standard error must match likewise
# The run happens in a fresh temporary directory, which also holds the data directory unless the
# args name one; relative paths in the script and args resolve there.
set -uo pipefail

if (($# != 2)); then
    echo "usage: $0 TAPLINE SCRIPT" >&2
    exit 2
fi
tapline=$(realpath "$1")
script=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=()
first=$(head -n 1 "$script")
if [[ $first =~ ^#\ *args:(.*)$ ]]; then
    # xargs splits the words as a shell would, quotes and all, without running anything.
    if ! printf '%s' "${BASH_REMATCH[1]}" | xargs printf '%s\0' >"$work/args"; then
        echo "FAILED: $script: cannot read the args line: $first"
        exit 1
    fi
    mapfile -d '' args <"$work/args"
fi
expected_exit=0
stdout_patterns=()
stderr_patterns=()
while IFS= read -r line; do
    if [[ $line =~ ^#\ *exit:\ *([0-9]+)\ *$ ]]; then
        expected_exit=${BASH_REMATCH[1]}
    elif [[ $line =~ ^#\ *stdout:\ ?(.*)$ ]]; then
        stdout_patterns+=("${BASH_REMATCH[1]}")
    elif [[ $line =~ ^#\ *stderr:\ ?(.*)$ ]]; then
        stderr_patterns+=("${BASH_REMATCH[1]}")
    fi
done <"$script"

has_data_dir=false
for arg in "${args[@]}"; do
    [[ $arg == --data-dir || $arg == --data-dir=* ]] && has_data_dir=true
done
$has_data_dir || args+=(--data-dir "$work/data")

cd "$work"
"$tapline" sim "${args[@]}" "$script" >"$work/stdout" 2>"$work/stderr"
status=$?

failures=()
((status == expected_exit)) || failures+=("exit status $status, expected $expected_exit")
for pattern in "${stdout_patterns[@]}"; do
    grep -Eq -- "$pattern" "$work/stdout" || failures+=("stdout does not match: $pattern")
done
for pattern in "${stderr_patterns[@]}"; do
    grep -Eq -- "$pattern" "$work/stderr" || failures+=("stderr does not match: $pattern")
done
((${#failures[@]} == 0)) && exit 0

echo "FAILED: $tapline sim ${args[*]} $script"
printf '  %s\n' "${failures[@]}"
echo "--- stdout:"
cat "$work/stdout"
echo "--- stderr:"
cat "$work/stderr"
exit 1
