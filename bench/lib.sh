# shellcheck shell=bash
# Shared by the benchmark scripts: the Debian font folders they copy or link fonts from,
# and small helpers. Source it after setting BENCH_NAME.

SOURCE_DIRS=(
  /usr/share/fonts/truetype/dejavu
  /usr/share/fonts/truetype/noto
  /usr/share/fonts/truetype/liberation2
  /usr/share/fonts/opentype/noto
)

# The repository's top folder.
root=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)

die() {
  printf '%s: %s\n' "$BENCH_NAME" "$*" >&2
  exit 1
}

# check_args MAX USAGE "$@": -h or --help prints "usage: SCRIPT USAGE" and exits; more than MAX
# arguments print it as an error.
check_args() {
  local max=$1 usage
  printf -v usage 'usage: %s %s' "${0##*/}" "$2"
  shift 2
  case ${1:-} in
    -h | --help) printf '%s\n' "$usage"; exit 0 ;;
  esac
  (($# <= max)) || { printf '%s\n' "$usage" >&2; exit 1; }
}

# int_arg NAME VALUE MIN: checks VALUE is an integer >= MIN and prints it in base 10.
int_arg() {
  if ! [[ $2 =~ ^[0-9]{1,9}$ ]] || ((10#$2 < $3)); then
    die "$1 must be an integer >= $3, got '$2'"
  fi
  printf '%d\n' "$((10#$2))"
}

# need_tool NAME PACKAGE: prints the path of the command NAME (an absolute NAME is checked as
# it is); exits naming the Debian package to install when it is missing.
need_tool() {
  local path=
  if [[ $1 == /* ]]; then
    [[ -x $1 ]] && path=$1
  else
    path=$(command -v -- "$1") || path=
  fi
  [[ -n $path ]] || die "$1 not found: apt-get install $2"
  printf '%s\n' "$path"
}

# need_window_tools: sets python (with python3-xlib, for pinging and closing windows) and xdotool
# for the benchmarks that drive the real window.
need_window_tools() {
  python=$(need_tool /usr/bin/python3 python3)
  "$python" -c 'import Xlib' 2>/dev/null || die "python3-xlib not found: apt-get install python3-xlib"
  xdotool=$(need_tool xdotool xdotool)
}

# use_x_display "$@": for the benchmarks that drive the real window. Without DISPLAY it runs the
# calling script again under xvfb-run with the same arguments; with one, the program under test
# talks to that X server (keys, pings and close messages go through it).
use_x_display() {
  if [[ -z ${DISPLAY:-} ]]; then
    local xvfb_run
    xvfb_run=$(need_tool xvfb-run xvfb)
    exec "$xvfb_run" -a -s "-screen 0 1280x1000x24" "$0" "$@"
  fi
  export QT_QPA_PLATFORM=xcb
}

# need_built PATH TARGET: exits with advice when the build folder lacks the program PATH.
need_built() {
  [[ -x $1 ]] || die "$1 is missing: build the $2 target first"
}

# Median of the numbers on stdin, one per line.
median() {
  sort -g | awk '{ v[NR] = $1 }
    END {
      if (NR == 0) exit 1
      if (NR % 2) printf "%.4f\n", v[(NR + 1) / 2]
      else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2
    }'
}

# median_wall_s RUNS LABEL COMMAND...: the median wall time in seconds of RUNS runs of
# COMMAND, its output thrown away, as GNU time measures it (where hyperfine is missing).
median_wall_s() {
  local runs=$1 label=$2 out r
  shift 2
  out=$(mktemp "${TMPDIR:-/tmp}/$BENCH_NAME-wall.XXXXXX")
  for ((r = 0; r < runs; r++)); do
    /usr/bin/time -f '%e' -a -o "$out" "$@" >/dev/null || { rm -f -- "$out"; die "$label failed"; }
  done
  median <"$out"
  rm -f -- "$out"
}

# peak_rss_kib LABEL COMMAND...: runs COMMAND once, its output thrown away, and prints its peak
# resident set size in KiB as GNU time measures it (the "Maximum resident set size" of
# `time -v`); exits when the command fails.
peak_rss_kib() {
  local label=$1 out kib
  shift
  out=$(mktemp "${TMPDIR:-/tmp}/$BENCH_NAME-rss.XXXXXX")
  /usr/bin/time -f '%M' -o "$out" "$@" >/dev/null || { rm -f -- "$out"; die "$label failed under /usr/bin/time"; }
  kib=$(tail -n 1 -- "$out")
  rm -f -- "$out"
  [[ $kib =~ ^[0-9]+$ ]] || die "could not read the peak RSS of $label"
  printf '%s\n' "$kib"
}

# KiB as MB (10^6 bytes), one decimal.
kib_to_mb() {
  awk -v k="$1" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }'
}

# hyperfine_median EXPORT NAME: the median wall time in seconds of the command hyperfine ran as
# `-n NAME`, read from its --export-json file EXPORT.
hyperfine_median() {
  local median
  median=$(/usr/bin/python3 - "$1" "$2" <<'PY'
import json
import sys

for result in json.load(open(sys.argv[1]))["results"]:
    if result["command"] == sys.argv[2]:
        print(f"{result['median']:.4f}")
        break
PY
  ) || median=
  [[ -n $median ]] || die "no hyperfine result for $2 in $1"
  printf '%s\n' "$median"
}

# A / B with three decimals; a huge number when B is 0.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 1e9) }'
}

# The checks of a script's targets: each prints one line with PASS or FAIL and clears the
# caller's `ok` on a failure.
# check_limit LABEL VALUE OP LIMIT UNIT: VALUE OP LIMIT, OP being <= or <.
# shellcheck disable=SC2034 # ok is the caller's
check_limit() {
  local verdict=PASS
  if ! awk -v v="$2" -v l="$4" -v op="$3" 'BEGIN { exit !(op == "<" ? v < l : v <= l) }'; then
    verdict=FAIL
    ok=0
  fi
  printf '%-30s %10s%s   (limit %s %s%s)   %s\n' "$1" "$2" "$5" "$3" "$4" "$5" "$verdict"
}

# check_equal LABEL VALUE WANT: two whole numbers.
# shellcheck disable=SC2034 # ok is the caller's
check_equal() {
  local verdict=PASS
  if (($2 != $3)); then
    verdict=FAIL
    ok=0
  fi
  printf '%-30s %10s    (want %s)   %s\n' "$1" "$2" "$3" "$verdict"
}

# Sets `hyperfine` to its path, or to nothing where it is not installed and the commands are
# timed by median_wall_s instead; `timer` says which for the report's head.
# shellcheck disable=SC2034,SC2153 # hyperfine and timer are for the caller, RUNS is the caller's
find_hyperfine() {
  hyperfine=$(command -v hyperfine || true)
  if [[ -n $hyperfine ]]; then
    need_tool /usr/bin/python3 python3 >/dev/null # for hyperfine_median
    timer=$("$hyperfine" --version)
  else
    timer="/usr/bin/time, $RUNS runs per command (install hyperfine for finer timing)"
  fi
}

# describe_machine WHAT: the report's line on the machine, WHAT saying how it times.
describe_machine() {
  printf 'Machine: %s CPUs, load average %s; %s\n\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)" "$1"
}

# Scripts that time several commands list their names in `names` and define set_argv NAME, which
# sets `argv` to that command's line. These two fill the caller's associative arrays by name.
# peak_rss_of_names: rss_kib, one run of each under GNU time.
# shellcheck disable=SC2004,SC2034,SC2154 # names, argv and the arrays are the caller's
peak_rss_of_names() {
  local name
  for name in "${names[@]}"; do
    set_argv "$name"
    rss_kib[$name]=$(peak_rss_kib "$name" "${argv[@]}")
  done
}

# wall_s_of_names EXPORT: wall_s, the medians from hyperfine's JSON export EXPORT; with no
# EXPORT (no hyperfine), the medians of RUNS runs of each under GNU time.
# shellcheck disable=SC2004,SC2034,SC2154 # names, argv, RUNS and the arrays are the caller's
wall_s_of_names() {
  local name
  for name in "${names[@]}"; do
    if [[ -n $1 ]]; then
      wall_s[$name]=$(hyperfine_median "$1" "$name")
    else
      set_argv "$name"
      wall_s[$name]=$(median_wall_s "$RUNS" "$name" "${argv[@]}")
    fi
  done
}

# Quote a word for the POSIX shell hyperfine runs commands in.
shquote() {
  local s=${1//\'/\'\\\'\'}
  printf "'%s'" "$s"
}

# Fills the array `sources` with every .ttf/.otf of SOURCE_DIRS, sorted; exits with advice
# when the font packages are not installed.
find_debian_fonts() {
  local present=() d
  for d in "${SOURCE_DIRS[@]}"; do
    [[ -d $d ]] && present+=("$d")
  done
  sources=()
  if ((${#present[@]} > 0)); then
    # -L so packaged symlinks count as their targets; broken links drop out.
    mapfile -d '' -t sources < <(find -L "${present[@]}" -type f \( -iname '*.ttf' -o -iname '*.otf' \) -print0 | sort -z)
  fi
  if ((${#sources[@]} == 0)); then
    {
      printf '%s: no .ttf/.otf files under any of:\n' "$BENCH_NAME"
      printf '  %s\n' "${SOURCE_DIRS[@]}"
      printf 'Install the font packages first:\n'
      printf '  sudo apt-get install fonts-dejavu fonts-noto-core fonts-liberation2\n'
    } >&2
    exit 1
  fi
}

# Prints the absolute build folder named by $2 (absolute, or relative to the current folder
# or to the repository root $1); exits with advice when it does not exist.
resolve_build_dir() {
  local root=$1 build_arg=$2
  if [[ -d $build_arg ]]; then
    (cd -- "$build_arg" && pwd)
  elif [[ $build_arg != /* && -d $root/$build_arg ]]; then
    printf '%s\n' "$root/$build_arg"
  else
    die "build directory '$build_arg' not found (configure and build first: cmake -S . -B build && cmake --build build)"
  fi
}

# use_build BUILD_ARG: sets `build` to the build folder BUILD_ARG names (as resolve_build_dir
# finds it) and `cli` to its letternest-cli, which must be built.
# shellcheck disable=SC2034 # build and cli are for the caller
use_build() {
  build=$(resolve_build_dir "$root" "$1")
  cli=$build/cli/letternest-cli
  need_built "$cli" letternest-cli
}

# make_work_dir NAME: makes a fresh folder `work` under TMPDIR, removed when the script exits
# or is interrupted.
make_work_dir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap 'rm -rf -- "$work"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# make_font_set NAME COUNT: makes the work folder `work` and fills `fontdir` inside it with COUNT
# copies of `sources` under zero-padded running numbers, so every name is distinct and the
# glob order is the order of `files`, which it fills; `total_bytes` is their size.
# shellcheck disable=SC2034 # work, fontdir, files and total_bytes are for the caller
make_font_set() {
  local name=$1 count=$2 width=${#2} i src dst
  make_work_dir "$name"
  fontdir=$work/fonts
  mkdir -- "$fontdir"
  ((width >= 5)) || width=5
  files=()
  for ((i = 0; i < count; i++)); do
    src=${sources[i % ${#sources[@]}]}
    printf -v dst '%s/%0*d_%s' "$fontdir" "$width" "$i" "${src##*/}"
    cp -- "$src" "$dst"
    files+=("$dst")
  done
  total_bytes=$(du -sb -- "$fontdir" | cut -f1)
}

# Says what make_font_set made.
describe_font_set() {
  printf 'Font set: %d files (%d distinct sources), %.1f MB, in %s\n' \
    "${#files[@]}" "${#sources[@]}" "$(awk -v b="$total_bytes" 'BEGIN { print b / 1e6 }')" "$fontdir"
}
