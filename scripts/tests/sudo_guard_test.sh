#!/bin/sh
# A building script run through sudo by the user who owns the checkout stops
# at once, says how to run it, and makes nothing; root on a checkout of its
# own (as CI runs), or sudo on a checkout of someone else, goes on.
#   sudo_guard_test.sh CHECKOUT
set -eu
CHECKOUT=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "needs to act as another user"
  exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# A checkout of user 4242's, holding the scripts alone.
mkdir "$WORK/checkout"
cp -R "$CHECKOUT/scripts" "$WORK/checkout/"
chown -R 4242 "$WORK/checkout"
before=$(find "$WORK/checkout" | sort)
for script in convert-example test bench fuzz; do
  if SUDO_UID=4242 SUDO_USER=ann sh "$WORK/checkout/scripts/$script" >"$WORK/out" 2>&1; then
    fail "$script went on under sudo"
  fi
  grep -q "^This checkout belongs to ann; run through sudo" "$WORK/out" ||
    fail "$script did not say why it stopped: $(cat "$WORK/out")"
  grep -q "^Run it without sudo instead: $WORK/checkout/scripts/$script\$" "$WORK/out" ||
    fail "$script did not say how to run it: $(cat "$WORK/out")"
  [ "$(find "$WORK/checkout" | sort)" = "$before" ] || fail "$script made files"
done

# Where the guard lets a script go on.
cd "$WORK/checkout"
. scripts/lib/as-owner.sh
for uid in "" 0 4243; do
  (SUDO_UID=$uid stop_if_sudo_by_owner scripts/test) || fail "stopped with SUDO_UID '$uid'"
done
echo "the guard stops sudo by the owner only"
