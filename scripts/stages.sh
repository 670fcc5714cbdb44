# Stages of a long run, each reported at the end with one line saying passed or failed, how
# long it took and the CPU time (user and system) its processes used: the wall-clock figure
# depends on what else the machine runs, the CPU figure far less.
# Source it, run `stage NAME COMMAND...` for each stage (a failed stage does not stop the
# ones after it), then `stages_summary`, which prints the lines and fails when any failed.
stage_lines=()
stage_failed=0
stages_started=$SECONDS

# "6 min 12 s" for 372 seconds.
stage_duration() {
  local s=$1
  if [ "$s" -ge 60 ]; then echo "$((s / 60)) min $((s % 60)) s"; else echo "$s s"; fi
}

# The CPU seconds used so far by this shell's finished children (and theirs): the user and
# system clock ticks that /proc gives for the shell itself ($$, also inside a subshell).
stage_cpu_seconds() {
  local stat fields
  stat=$(</proc/$$/stat) || { echo 0; return; }
  read -ra fields <<<"${stat##*) }"
  echo $(( (fields[13] + fields[14]) / $(getconf CLK_TCK) ))
}

stage() {
  local name=$1
  shift
  echo "== $name"
  local started=$SECONDS cpu_before
  cpu_before=$(stage_cpu_seconds)
  # Not in an `if`: there bash would ignore the stage's set -e and pass a failed step.
  ( set -e; "$@" )
  local status=$?
  local took cpu
  took=$(stage_duration $((SECONDS - started)))
  cpu=$(stage_duration $(($(stage_cpu_seconds) - cpu_before)))
  if [ "$status" -eq 0 ]; then
    stage_lines+=("$name: passed in $took (CPU $cpu)")
  else
    stage_lines+=("$name: failed after $took (CPU $cpu)")
    stage_failed=1
  fi
  echo "${stage_lines[-1]}"
}

stages_summary() {
  echo
  local line
  for line in "${stage_lines[@]}"; do echo "$line"; done
  echo "all stages: $(stage_duration $((SECONDS - stages_started))) (CPU $(stage_duration "$(stage_cpu_seconds)"))"
  return "$stage_failed"
}
