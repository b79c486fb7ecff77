# Shell functions of the tree benchmarks, for sourcing: a stand-in
# installation of the program, its settings, the runs and their medians.

# A stand-in installation in $WORK/install of the program of the release
# build $BUILD, with the rules file $1 as its rules template; the user
# folders lie below a home folder of its own, and the settings rewrite *.c
# and *.h files on a copy, without backups or project conversion.
make_install() {
  INSTALL="$WORK/install"
  mkdir -p "$INSTALL/bin" "$INSTALL/lib" "$INSTALL/config/template/Varnock" "$WORK/home/Documents"
  cp "$BUILD/bin/varnock" "$INSTALL/bin/"
  cp "$BUILD/lib/libvarnock-system.so" "$BUILD/lib/libvarnock-ui.so" "$INSTALL/lib/"
  cp "$1" "$INSTALL/config/template/Varnock/Varnock-Substitutions.xml"
  cat >"$WORK/Varnock.xml" <<'XML'
<?xml version="1.0" encoding="iso-8859-1"?>

<initializeVarnock>
  <fileVersion>1.0</fileVersion>
  <browsedDirectory></browsedDirectory>
  <externalConverter></externalConverter>
  <makeBackups>false</makeBackups>
  <useExtConverter>false</useExtConverter>
  <useRegExpConverter>true</useRegExpConverter>
  <regexpExtentions>
    <extention>*.c;*.h</extention>
  </regexpExtentions>
</initializeVarnock>
XML
}

# The program in test mode on $WORK/tree, into a folder of its own for run
# $1: nothing is removed until the end, so that no run pays for freeing what
# the one before it wrote.
run_varnock() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME HOME="$WORK/home" \
    "$INSTALL/bin/varnock" --test-mode --ini-file="$WORK/Varnock.xml" \
    --src-dir="$WORK/tree" --dst-dir="$WORK/varnock-out-$1" </dev/null
  if [ ! -f "$WORK/varnock-out-$1/VarnockReport.txt" ]; then
    echo "the program wrote no report" >&2
    exit 1
  fi
}

# Seconds that the call "$@" takes.
seconds() {
  sync
  local TIMEFORMAT=%R
  { time "$@" >/dev/null 2>&1; } 2>&1
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$(((${#} + 1) / 2))p"; }

# Runs the program (run_varnock) and the script "$1" (called with the run's
# number) $RUNS times each, alternating, and prints every time, the medians
# and their ratio.
compare_with_script() {
  local varnock_times=() script_times=() run
  for run in $(seq 1 "$RUNS"); do
    varnock_times+=("$(seconds run_varnock "$run")")
    script_times+=("$(seconds "$1" "$run")")
    echo "run $run: varnock ${varnock_times[-1]} s, cp + perl ${script_times[-1]} s"
  done
  local varnock_median script_median
  varnock_median=$(median "${varnock_times[@]}")
  script_median=$(median "${script_times[@]}")
  echo "median: varnock $varnock_median s, cp + perl $script_median s"
  awk -v a="$varnock_median" -v b="$script_median" \
    'BEGIN { printf "ratio varnock / (cp + perl): %.2f\n", a / b }'
}
