# Times a script's phases and prints them when it ends, after a failed phase too. Sourced.
# A script started by one that times its phases adds its own to the same table.

goldiron_phases_begin() {
  [ -n "${GOLDIRON_PHASES:-}" ] && return 0
  GOLDIRON_PHASES="$(mktemp)"
  export GOLDIRON_PHASES
  GOLDIRON_PHASES_START=$SECONDS
  trap goldiron_phases_end EXIT
}

# goldiron_phase NAME COMMAND [ARG...]: runs one command and notes its time.
goldiron_phase() {
  local name="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  printf '%s\t%d\t%s\n' "$name" $((SECONDS - start)) "$([ "$status" = 0 ] && echo ok || echo "failed ($status)")" \
    >>"$GOLDIRON_PHASES"
  return "$status"
}

goldiron_phases_end() {
  local name secs how
  echo "== times =="
  while IFS=$'\t' read -r name secs how; do
    printf '  %-20s %4d:%02d  %s\n' "$name" $((secs / 60)) $((secs % 60)) "$how"
  done <"$GOLDIRON_PHASES"
  secs=$((SECONDS - GOLDIRON_PHASES_START))
  printf '  %-20s %4d:%02d\n' "all" $((secs / 60)) $((secs % 60))
  rm -f "$GOLDIRON_PHASES"
}
