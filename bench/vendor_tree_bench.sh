#!/bin/bash
# The shipped rules' tree benchmark: the program in test mode (copy and
# substitution, no project conversion) with the shipped rules, on a tree
# shaped like a vendor's device pack and frameworks (bench_vendor_tree: large
# register headers with a block comment on nearly every line, data tables
# on lines of 16 to 64 KB, many small driver files) with the real firmware
# sources of config/tests/testdata beside it, against "cp -r" followed by
# "perl -pi" with the same rules, each applied once a line (the first match
# of a line, as the program rewrites it). Three runs of each, alternating;
# prints the medians and their ratio, and the median of "cp -r" alone.
#
# Usage: bench/vendor_tree_bench.sh BUILD_DIR [MEGABYTES]   (default 60)
# BUILD_DIR holds a release build with bin/varnock and bench/bench_vendor_tree.
set -eu

BUILD=$(cd "$1" && pwd)
MEGABYTES=${2:-60}
RUNS=3
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
RULES="$SOURCE/config/template/Varnock/Varnock-Substitutions.xml"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/varnock-vendor-bench.XXXXXX")
. "$SOURCE/bench/bench_common.sh"
trap 'rm -rf "$WORK"' EXIT

"$BUILD/bench/bench_vendor_tree" "$WORK/tree" "$MEGABYTES"
cp -r "$SOURCE/config/tests/testdata/pato" "$WORK/tree/examples"
make_install "$RULES"

# The rules as a Perl program: one s{from}{to} a rule, without /g.
perl -0777 -ne '
  sub text { my $t = shift; $t =~ s/&lt;/</g; $t =~ s/&gt;/>/g; $t =~ s/&quot;/"/g;
             $t =~ s/&apos;/\x27/g; $t =~ s/&amp;/&/g; return $t; }
  print "s{", text($1), "}{", text($2), "};\n" while /<from>(.*?)<\/from>\s*<to>(.*?)<\/to>/sg;
' "$RULES" >"$WORK/rules.pl"

run_script() {
  cp -r "$WORK/tree" "$WORK/script-out-$1"
  find "$WORK/script-out-$1" \( -name '*.c' -o -name '*.h' \) -exec perl -pi "$WORK/rules.pl" {} +
}

run_copy() { cp -r "$WORK/tree" "$WORK/copy-out-$1"; }

echo "tree: $(find "$WORK/tree" -type f | wc -l) files, $(du -sm "$WORK/tree" | cut -f1) MB;" \
  "rules: $(grep -c '' "$WORK/rules.pl") shipped"
find "$WORK/tree" -type f -exec cat {} + >/dev/null
compare_with_script run_script
copy_times=()
for run in $(seq 1 "$RUNS"); do copy_times+=("$(seconds run_copy "$run")"); done
echo "median: cp -r alone $(median "${copy_times[@]}") s"
