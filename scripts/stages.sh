# Stages of a long run, each reported at the end with one line saying passed or failed.
# Source it, run `stage NAME COMMAND...` for each stage (a failed stage does not stop the
# ones after it), then `stages_summary`, which prints the lines and fails when any failed.
stage_lines=()
stage_failed=0

stage() {
  local name=$1
  shift
  echo "== $name"
  # Not in an `if`: there bash would ignore the stage's set -e and pass a failed step.
  ( set -e; "$@" )
  local status=$?
  if [ "$status" -eq 0 ]; then
    stage_lines+=("$name: passed")
  else
    stage_lines+=("$name: failed")
    stage_failed=1
  fi
}

stages_summary() {
  echo
  local line
  for line in "${stage_lines[@]}"; do echo "$line"; done
  return "$stage_failed"
}
