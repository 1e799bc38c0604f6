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

# check_args MAX "$@": -h or --help prints the script's usage() and exits; more than MAX
# arguments print it as an error.
check_args() {
  local max=$1
  shift
  case ${1:-} in
    -h | --help) usage; exit 0 ;;
  esac
  (($# <= max)) || { usage >&2; exit 1; }
}

# int_arg NAME VALUE MIN: checks VALUE is an integer >= MIN and prints it in base 10.
int_arg() {
  if ! [[ $2 =~ ^[0-9]{1,9}$ ]] || ((10#$2 < $3)); then
    die "$1 must be an integer >= $3, got '$2'"
  fi
  printf '%d\n' "$((10#$2))"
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

# Makes a fresh work folder `work` (removed on exit) and fills `fontdir` inside it with COUNT
# copies of `sources` under zero-padded running numbers, so every name is distinct and the
# glob order is the order of `files`, which it fills; `total_bytes` is their size.
# shellcheck disable=SC2034 # work, fontdir, files and total_bytes are for the caller
make_font_set() {
  local name=$1 count=$2 width=${#2} i src dst
  work=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
  trap 'rm -rf -- "$work"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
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
