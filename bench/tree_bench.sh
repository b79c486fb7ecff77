#!/bin/bash
# The tree benchmark: the program in test mode (copy and substitution, no
# project conversion) on a generated tree of 2,000 C files of 20 KB each,
# against "cp -r" followed by "perl -pi -e" with the same 20 rewrites
# (\bfooN\( -> barN(). Three runs of each, alternating; prints the medians and
# their ratio.
#
# Usage: bench/tree_bench.sh BUILD_DIR [FILES]
# BUILD_DIR holds a release build with bin/varnock and bench/bench_source_tree.
set -eu

BUILD=$(cd "$1" && pwd)
FILES=${2:-2000}
RUNS=3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/varnock-tree-bench.XXXXXX")
. "$(dirname "$0")/bench_common.sh"
trap 'rm -rf "$WORK"' EXIT

"$BUILD/bench/bench_source_tree" "$WORK/tree" "$FILES" 1

PERL_PROGRAM=""
{
  printf '<?xml version="1.0" encoding="iso-8859-1"?>\n\n<Varnock>\n'
  printf '  <fileVersion>1.1</fileVersion>\n  <substitutions>\n'
  for n in $(seq 0 19); do
    printf '    <substitution>\n      <input>foo%s(x);</input>\n' "$n"
    printf '      <from>\\bfoo%s\\(</from>\n      <to>bar%s(</to>\n' "$n" "$n"
    printf '    </substitution>\n'
    PERL_PROGRAM="${PERL_PROGRAM}s/\\bfoo$n\\(/bar$n(/g; "
  done
  printf '  </substitutions>\n</Varnock>\n'
} >"$WORK/rules.xml"
make_install "$WORK/rules.xml"

run_script() {
  cp -r "$WORK/tree" "$WORK/script-out-$1"
  find "$WORK/script-out-$1" -name '*.c' -exec perl -pi -e "$PERL_PROGRAM" {} +
}

echo "tree: $FILES files, $(du -sm "$WORK/tree" | cut -f1) MB"
cat "$WORK/tree"/lib0/part0/*.c >/dev/null
compare_with_script run_script
