#!/usr/bin/env bash
# Times the catalogue over a large folder tree: `letternest-cli scan -r --no-read`
# walking the tree, side by side with a bare `find` over the same tree, and
# `letternest-cli scan --no-read` reading back a list saved from that tree,
# and checks the targets:
#   scan of the tree  median wall time <= 1.5 s and <= 4 x find
#   scan of the tree  peak RSS <= 300 MB
#   scan of the list  median wall time <= 1.5 s
#   both scans print one JSON line per font file (FOLDERS x FILES_PER_FOLDER)
#   reading the list back opens no font file (checked once under strace)
#
# Usage: bench/catalogue_scale.sh [BUILD_DIR] [FOLDERS] [FILES_PER_FOLDER] [SECTIONS_PER_TAG_FILE]
#        (defaults: build 1000 100 100)
#
# The tree is made in a fresh temporary folder: FOLDERS folders, 100 to a
# group (group-000/folder-000/ ...), so the walk goes two levels deep. Each
# folder holds FILES_PER_FOLDER symbolic links to the .ttf/.otf files of the
# Debian packages fonts-dejavu, fonts-noto-core and fonts-liberation2 (taken
# in turn), named "0042-NotoSans-Regular.ttf" and so on, and a tag file
# LetternestInfo.ini with one section for each of its first
# SECTIONS_PER_TAG_FILE font files:
#   [0042-NotoSans-Regular.ttf]<CR><LF>star=3,17<CR><LF>
# The list is saved once, untimed, with `letternest-cli list save -r --no-read`.
# Wall times come from hyperfine (medians), peak RSS from one run per command
# under GNU time; MB = 10^6 bytes.
#
# Exit status: 0 when every target is met, 1 otherwise (or on a setup error).
set -euo pipefail

RUNS=5                     # timed runs per command (minimum)
FOLDERS_PER_GROUP=100
LIMIT_SCAN_S=1.5
LIMIT_VS_FIND=4
LIMIT_RSS_MB=300           # MB = 10^6 bytes
LIMIT_LIST_S=1.5

BENCH_NAME=catalogue_scale
# shellcheck source=bench/lib.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/lib.sh"
FONT_ROOT=/usr/share/fonts

check_args 4 '[BUILD_DIR] [FOLDERS] [FILES_PER_FOLDER] [SECTIONS_PER_TAG_FILE]   (defaults: build 1000 100 100)' "$@"

folders=$(int_arg FOLDERS "${2:-1000}" 1)
per_folder=$(int_arg FILES_PER_FOLDER "${3:-100}" 1)
sections=$(int_arg SECTIONS_PER_TAG_FILE "${4:-100}" 0)
if ((sections > per_folder)); then
  printf 'catalogue_scale: only %d font files per folder, so %d tag sections per folder, not %d\n' \
    "$per_folder" "$per_folder" "$sections" >&2
  sections=$per_folder
fi
records=$((folders * per_folder))

use_build "${1:-build}"
cli_usage=$("$cli" 2>&1 || true)
if [[ $cli_usage != *'letternest-cli scan'* ]]; then
  die "$cli has no scan command: rebuild the letternest-cli target"
fi
hyperfine=$(need_tool hyperfine hyperfine)
need_tool /usr/bin/time time >/dev/null
python=$(need_tool /usr/bin/python3 python3)
strace=$(command -v strace || true)

# --- the font set -----------------------------------------------------------
find_debian_fonts

make_work_dir ln-catalogue-scale
tree=$work/tree
list=$work/all.lnl
printf '%s\0' "${sources[@]}" >"$work/sources"

# --- the tree: one Python pass, one symlink() call per font file -------------
/usr/bin/time -f '%e' -o "$work/build-time.txt" \
  "$python" - "$tree" "$folders" "$per_folder" "$sections" "$FOLDERS_PER_GROUP" "$work/sources" <<'PY'
import os
import sys

tree = os.fsencode(sys.argv[1])
folders, per_folder, sections, per_group = (int(a) for a in sys.argv[2:6])
with open(sys.argv[6], 'rb') as f:
    sources = [s for s in f.read().split(b'\0') if s]
names = [os.path.basename(s) for s in sources]

group_width = max(3, len(str((folders - 1) // per_group)))
folder_width = max(3, len(str(min(folders, per_group) - 1)))
name_width = max(4, len(str(per_folder - 1)))

# Running index over the sources, so neighbouring folders hold different fonts.
k = 0
for f in range(folders):
    folder = os.path.join(tree, b'group-%0*d' % (group_width, f // per_group),
                          b'folder-%0*d' % (folder_width, f % per_group))
    os.makedirs(folder)
    tags = []
    for i in range(per_folder):
        s = k % len(sources)
        k += 1
        name = b'%0*d-%s' % (name_width, i, names[s])
        os.symlink(sources[s], os.path.join(folder, name))
        if i < sections:
            # One to three distinct stars in 1..30, spread over folders and files.
            stars = sorted({(f * 7 + i * 13 + j * 11) % 30 + 1 for j in range(1 + (f + i) % 3)})
            tags.append(b'[%s]\r\nstar=%s\r\n' % (name, b','.join(b'%d' % v for v in stars)))
    with open(os.path.join(folder, b'LetternestInfo.ini'), 'wb') as ini:
        ini.writelines(tags)
PY

# --- the list, saved once, untimed ------------------------------------------
"$cli" list save "$list" -r --no-read "$tree" >/dev/null || die "letternest-cli list save failed"
[[ -s $list ]] || die "letternest-cli list save wrote no list to $list"

printf 'Tree: %d folders x %d font links (%d distinct sources), %d tag sections per folder, in %s\n' \
  "$folders" "$per_folder" "${#sources[@]}" "$sections" "$tree"
printf '      built in %s s; list of %d records saved to %s (%s bytes)\n' \
  "$(<"$work/build-time.txt")" "$records" "$list" "$(stat -c %s -- "$list")"
describe_machine "timing with $("$hyperfine" --version)"

names=(scan-tree find scan-list)

# Sets argv to the full command line for one of $names.
set_argv() {
  case $1 in
    scan-tree) argv=("$cli" scan -r --no-read "$tree") ;;
    find) argv=(find "$tree" \( -name '*.ttf' -o -name '*.otf' -o -name '*.pfm' -o -name '*.pfb' -o -name '*.pfa' -o -name '*.t1' \)) ;;
    scan-list) argv=("$cli" scan --no-read "$list") ;;
    *) die "unknown command $1" ;;
  esac
}

# Quoted for the shell hyperfine runs commands in.
hf_command() {
  local a out=
  set_argv "$1"
  for a in "${argv[@]}"; do
    out+="$(shquote "$a") "
  done
  printf '%s>/dev/null' "$out"
}

# --- warm-up: one untimed run each, which also counts the output lines
declare -A lines
for name in "${names[@]}"; do
  set_argv "$name"
  lines[$name]=$("${argv[@]}" | wc -l) || die "warm-up run of $name failed"
done

# --- peak memory: one run per command
declare -A rss_kib wall_s
peak_rss_of_names

# --- wall time
hf_args=()
for name in "${names[@]}"; do
  hf_args+=(-n "$name" "$(hf_command "$name")")
done
"$hyperfine" --style basic --min-runs "$RUNS" --export-json "$work/hyperfine.json" "${hf_args[@]}"
echo
wall_s_of_names "$work/hyperfine.json"

# --- file opens while the list is read back: one run under strace
opens=
if [[ -n $strace ]]; then
  set_argv scan-list
  if "$strace" -f -qq -e trace='/^open' -o "$work/strace.txt" "${argv[@]}" >/dev/null 2>"$work/strace.err"; then
    # The first quoted string of an open call is its path. Of the opens
    # under the tree or the font folders, only font files count against the
    # check: fontconfig's start-up looks at the font folders themselves and
    # their .uuid files, which is no font reading.
    awk -v tree="$tree/" -v fonts="$FONT_ROOT/" '
      /open(at2?)?\(/ && match($0, /"[^"]*"/) {
        p = substr($0, RSTART + 1, RLENGTH - 2)
        if (index(p, tree) == 1 || index(p, fonts) == 1)
          print ($0 ~ /O_DIRECTORY/ ? "d" : "f") " " p
      }' "$work/strace.txt" >"$work/opened.txt"
    opens=0 dir_opens=0 other_opens=0
    : >"$work/font-opens.txt"
    : >"$work/other-opens.txt"
    while IFS= read -r line; do
      path=${line#* }
      if [[ ${line%% *} == d || -d $path ]]; then
        dir_opens=$((dir_opens + 1))
      elif [[ ${path,,} =~ \.(ttf|otf|ttc|otc|pfb|pfa|pfm|afm|t1|woff2?|pcf|pcf\.gz|bdf|fon|fnt)$ ]]; then
        opens=$((opens + 1))
        printf '%s\n' "$path" >>"$work/font-opens.txt"
      else
        other_opens=$((other_opens + 1))
        printf '%s\n' "$path" >>"$work/other-opens.txt"
      fi
    done <"$work/opened.txt"
  else
    printf 'catalogue_scale: strace could not run (%s): open check skipped\n' "$(head -n 1 "$work/strace.err")" >&2
  fi
else
  printf 'catalogue_scale: strace not found (apt-get install strace): open check skipped\n' >&2
fi

# --- report
per_record() { awk -v k="$1" -v n="$records" 'BEGIN { printf "%.0f", k * 1024 / n }'; }

printf '%-10s %12s %16s %10s\n' command 'median [s]' 'peak RSS [MB]' lines
for name in "${names[@]}"; do
  printf '%-10s %12.3f %16s %10d\n' "$name" "${wall_s[$name]}" "$(kib_to_mb "${rss_kib[$name]}")" "${lines[$name]}"
done
printf '\nPeak RSS per record: scan-tree %s bytes, scan-list %s bytes (%d records)\n' \
  "$(per_record "${rss_kib[scan-tree]}")" "$(per_record "${rss_kib[scan-list]}")" "$records"
if [[ -n $opens ]]; then
  printf 'Opens under %s or %s while the list is read back:\n' "$FONT_ROOT" "$tree"
  printf '  %d font files, %d directories, %d other files\n' "$opens" "$dir_opens" "$other_opens"
  # By file name, most opened first (awk rather than head: no SIGPIPE).
  for kind in font other; do
    if [[ -s $work/$kind-opens.txt ]]; then
      printf '  %s files by name:\n' "$kind"
      awk -F/ '{ print $NF }' "$work/$kind-opens.txt" | sort | uniq -c | sort -rn |
        awk 'NR <= 5 { print "  " $0 }'
    fi
  done
fi
echo

ok=1
check_limit 'scan-tree median' "${wall_s[scan-tree]}" '<=' "$LIMIT_SCAN_S" ' s'
check_limit 'scan-tree / find' "$(ratio "${wall_s[scan-tree]}" "${wall_s[find]}")" '<=' "$LIMIT_VS_FIND" x
check_limit 'scan-tree peak RSS' "$(kib_to_mb "${rss_kib[scan-tree]}")" '<=' "$LIMIT_RSS_MB" ' MB'
check_limit 'scan-list median' "${wall_s[scan-list]}" '<=' "$LIMIT_LIST_S" ' s'
check_equal 'scan-tree JSON lines' "${lines[scan-tree]}" "$records"
check_equal 'scan-list JSON lines' "${lines[scan-list]}" "$records"
if [[ -n $opens ]]; then
  check_equal 'scan-list font files opened' "$opens" 0
else
  printf '%-30s %10s    (want %s)   %s\n' 'scan-list font files opened' '?' 0 SKIP
fi

((ok)) || exit 1
