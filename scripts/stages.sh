# Stages of a long run, each reported at the end with one line saying passed or failed, how
# long it took and the CPU time (user and system) its processes used: the wall-clock figure
# depends on what else the machine runs, the CPU figure far less.
# Source it, run `stage NAME COMMAND...` for each stage (a failed stage does not stop the
# ones after it), then `stages_summary`, which prints the lines and fails when any failed. A
# stage that may run beside the ones after it (the machine has cores to spare for it) starts
# with `stage_begin NAME COMMAND...` and ends with `stage_end NAME`, which waits for it and
# prints its output then, so that it does not cut through theirs.
stage_lines=()
stage_failed=0
stages_started=$SECONDS
declare -A stage_beside=()
stage_beside_cpu=0
stage_last_cpu=0

# "6 min 12 s" for 372 seconds.
stage_duration() {
  local s=$1
  if [ "$s" -ge 60 ]; then echo "$((s / 60)) min $((s % 60)) s"; else echo "$s s"; fi
}

# Sets stage_cpu to the CPU seconds used so far by this shell's finished children (and theirs):
# the user and system clock ticks that /proc gives for the shell itself ($BASHPID, a subshell's
# own; read without a command substitution, which would be a subshell of its own).
stage_cpu_now() {
  local stat fields
  stage_cpu=0
  read -r stat </proc/$BASHPID/stat || return 0
  read -ra fields <<<"${stat##*) }"
  stage_cpu=$(( (fields[13] + fields[14]) / $(getconf CLK_TCK) ))
}

stage() {
  local name=$1
  shift
  echo "== $name"
  local started=$SECONDS cpu_before stage_cpu
  stage_cpu_now
  cpu_before=$stage_cpu
  # Not in an `if`: there bash would ignore the stage's set -e and pass a failed step.
  ( set -e; "$@" )
  local status=$?
  local took cpu
  took=$(stage_duration $((SECONDS - started)))
  stage_cpu_now
  stage_last_cpu=$((stage_cpu - cpu_before))
  cpu=$(stage_duration "$stage_last_cpu")
  if [ "$status" -eq 0 ]; then
    stage_lines+=("$name: passed in $took (CPU $cpu)")
  else
    stage_lines+=("$name: failed after $took (CPU $cpu)")
    stage_failed=1
  fi
  echo "${stage_lines[-1]}"
}

# The stage beside runs in a process that is no child of this shell, so that its CPU time is
# not counted in the stage that happens to be running when it ends; the run's total adds it.
stage_begin() {
  local name=$1 dir
  shift
  dir=$(mktemp -d)
  echo "== $name (beside the stages after it; its output comes when it ends)"
  ( ( stage "$name" "$@" >"$dir/output" 2>&1
      echo "${stage_lines[-1]}" >"$dir/line"
      echo "$stage_failed $stage_last_cpu" >"$dir/done.part" && mv "$dir/done.part" "$dir/done" ) &
    echo $! >"$dir/pid" )
  stage_beside[$name]=$dir
}

stage_end() {
  local name=$1 dir=${stage_beside[$1]} failed cpu
  while [ ! -e "$dir/done" ] && kill -0 "$(<"$dir/pid")" 2>/dev/null; do sleep 0.5; done
  cat "$dir/output"
  if [ -e "$dir/done" ]; then
    read -r failed cpu <"$dir/done"
    stage_lines+=("$(<"$dir/line")")
    stage_beside_cpu=$((stage_beside_cpu + cpu))
  else
    failed=1
    stage_lines+=("$name: failed (it ended without a word)")
  fi
  [ "$failed" -eq 0 ] || stage_failed=1
  rm -rf "$dir"
  unset "stage_beside[$name]"
}

stages_summary() {
  echo
  local line
  for line in "${stage_lines[@]}"; do echo "$line"; done
  local stage_cpu
  stage_cpu_now
  echo "all stages: $(stage_duration $((SECONDS - stages_started))) (CPU $(stage_duration $((stage_cpu + stage_beside_cpu))))"
  return "$stage_failed"
}
