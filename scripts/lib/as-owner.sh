# Sourced by the scripts that build, from the checkout's top folder. Run
# through sudo by the user who owns the checkout, such a script would leave
# files owned by root in it (build trees, the user folders of a run), which
# the user's own next run cannot replace. It says how to run it instead, and
# stops before it has made anything.
#   stop_if_sudo_by_owner "$0" "$@"
stop_if_sudo_by_owner() {
  [ "$(id -u)" -eq 0 ] || return 0
  [ -n "${SUDO_UID:-}" ] && [ "$SUDO_UID" != 0 ] || return 0
  [ "$(stat -c %u .)" = "$SUDO_UID" ] || return 0
  command=$1
  shift
  echo "This checkout belongs to ${SUDO_USER:-the user who ran sudo}; run through sudo, $command" \
    "would leave files owned by root in it." >&2
  echo "Run it without sudo instead: $command${*:+ $*}" >&2
  echo "It uses sudo by itself, only to install the Debian packages it needs." >&2
  exit 1
}
