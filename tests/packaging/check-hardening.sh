#!/usr/bin/env bash
# The executable is position-independent, fully RELRO, and built with the stack protector and
# _FORTIFY_SOURCE.
# Usage: check-hardening.sh EXECUTABLE
set -euo pipefail
binary=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
readelf -hW "$binary" | grep -q "Type:.*DYN" || fail "not position-independent"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "no RELRO segment"
readelf -dW "$binary" | grep -qE "BIND_NOW|FLAGS_1.*NOW" || fail "RELRO is not full (no BIND_NOW)"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q "__stack_chk_fail" <<<"$symbols" || fail "no stack protector"
grep -qE "__[a-z]+_chk@" <<<"$symbols" || fail "no fortified libc calls"
if grep -qE " (fprintf|printf|sprintf|snprintf|vfprintf|vsnprintf)@" <<<"$symbols"; then
    fail "unfortified libc calls"
fi
echo "hardening: ok"
