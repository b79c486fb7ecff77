#!/bin/sh
# The two commands that the README's "Commands" section gives first, the
# ones it says work on a fresh machine, are commands that CI runs, so that
# what a newcomer copies from it is known to work.
#   readme_commands_test.sh CHECKOUT
set -eu
cd "$1"
commands=$(awk '/^## /{ inside = ($0 == "## Commands") }
                inside && /^```/{ if (block) blocks++; block = !block; next }
                inside && block && blocks < 2 && /^\.\/scripts\//{ print $1 }' README.md)
[ "$(echo "$commands" | wc -w)" -eq 2 ] || { echo "FAILED: not two commands: $commands"; exit 1; }
for command in $commands; do
  grep -q "^ *$command\( \|\$\)" .ci/run || { echo "FAILED: CI does not run $command"; exit 1; }
done
echo "CI runs the README's commands:" $commands
