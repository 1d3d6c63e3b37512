#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package list against what the scripts and tests really call: every
# command they call comes from the base system or from a package
# scripts/packages.txt names (or one that package pulls in), and every script
# that installs sections of the list gets from those sections each command it
# calls itself or through the scripts it runs. A package is listed in two
# sections only where some script installs the one without the other.
# The commands are read from the tracked files: the words in command position
# of the shell files, the programs the Python files start, the programs the
# CMake files look for, and every /usr/bin/NAME any of them names; which
# package holds a command is dpkg's record of the installed packages, so a
# command whose package is not installed here goes unchecked.
# Usage: check_package_list.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=SCRIPTDIR/../../scripts/common.sh
source "$source_dir/scripts/common.sh"
cd "$source_dir"

# --- the list -----------------------------------------------------------------
mapfile -t sections < <(sed -n 's/^\[\([a-z0-9-]*\)\]$/\1/p' scripts/packages.txt)
[ ${#sections[@]} -gt 0 ] || fail "scripts/packages.txt has no sections"
declare -A listed_in=() # package -> its sections, blank-separated
for section in "${sections[@]}"; do
  names=$(packages_of "$section")
  [ -n "$names" ] || fail "the [$section] section is empty"
  while read -r p; do
    [[ " ${listed_in[$p]:-} " == *" $section "* ]] && fail "$p is listed twice in [$section]"
    listed_in[$p]+=" $section"
  done <<<"$names"
done

# --- the files and what they call ---------------------------------------------
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files)
else
  mapfile -t files < <(find . -type f ! -path './.git/*' ! -path './build*' | sed 's|^\./||' | LC_ALL=C sort)
fi
shell_files=() python_files=() cmake_files=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  case $f in
    *.py) python_files+=("$f") ;;
    *CMakeLists.txt | *.cmake) cmake_files+=("$f") ;;
    *.sh) shell_files+=("$f") ;;
    *) if head -c 64 "$f" | head -n 1 | grep -qE '^#!.*\b(ba)?sh\b'; then shell_files+=("$f"); fi ;;
  esac
done

# code_of FILE: the shell file without comments, single-quoted text (awk and
# sed programs) and double-quoted text that expands nothing (messages);
# double-quoted text that expands something stays, unquoted, and the command
# substitutions inside it are read as code.
code_of() {
  awk '
    # Each open quote or command substitution inside a double quote is a
    # level: its kind and the text it has gathered.
    function open_(kind) { kind_[++depth] = kind; text_[depth] = ""; paren_[depth] = 1 }
    function add(str) { if (depth) text_[depth] = text_[depth] str; else out = out str }
    function close_(  kind, text) {
      kind = kind_[depth]; text = text_[depth--]
      if (kind == "c") { add("$(" text ")"); return }
      if (kind == "s" || text !~ /\$/) { add("\"\""); return }
      # Expanding text after "=" is one word, as assigned.
      if ((depth ? text_[depth] : out) ~ /=$/) gsub(/[[:space:]]/, "_", text)
      add(text)
    }
    {
      if (!depth) out = ""
      n = length($0)
      for (i = 1; i <= n; i++) {
        ch = substr($0, i, 1)
        kind = depth ? kind_[depth] : ""
        if (kind == "s") {
          if (ch == "\047") close_(); else add(ch)
        } else if (kind == "d") {
          if (ch == "\\") { add(substr($0, i, 2)); i++ }
          else if (ch == "\"") close_()
          else if (substr($0, i, 2) == "$(") { open_("c"); i++ }
          else add(ch)
        } else if (ch == "\\") { add(substr($0, i, 2)); i++ }
        else if (ch == "\047") open_("s")
        else if (ch == "\"") open_("d")
        else if (ch == "#" && (i == 1 || substr($0, i - 1, 1) ~ /[[:space:]]/)) break
        else if (kind == "c" && ch == "(") { paren_[depth]++; add(ch) }
        else if (kind == "c" && ch == ")" && --paren_[depth] == 0) close_()
        else add(ch)
      }
      if (depth) add(kind_[depth] == "c" ? ";" : " ")
      else print out
    }' "$1"
}
# functions: the names the shell files define for themselves.
mapfile -t functions < <(for f in "${shell_files[@]}"; do code_of "$f"; done |
  sed -n -E 's/^[[:space:]]*(function[[:space:]]+)?([A-Za-z_][A-Za-z0-9_-]*)[[:space:]]*\(\)[[:space:]]*\{?.*$/\2/p' | sort -u)
# calls_in FILE: the commands the file needs, one a line.
calls_in() {
  local f=$1
  {
    case $f in
      *.py) grep -E 'subprocess|Popen|check_output|check_call|run\(' "$f" | grep -oE '\[[[:space:]]*"[A-Za-z][A-Za-z0-9_.+-]*"' |
        grep -oE '[A-Za-z][A-Za-z0-9_.+-]*' || true ;;
      *CMakeLists.txt | *.cmake)
        tr '\n' ' ' <"$f" | grep -oE 'find_program\([[:space:]]*[A-Za-z0-9_]+([[:space:]]+NAMES)?[[:space:]]+[A-Za-z][A-Za-z0-9_.+-]*' |
          awk '{print $NF}' || true ;;
      *)
        # A command starts a line, or follows a separator, a keyword or a
        # prefix that runs what follows (env, sudo, timeout N, assignments,
        # the files' own functions that run their arguments).
        code_of "$f" |
          sed -E 's/\$\(|&&|\|\||[|;(){}`]|(^|[[:space:]])(then|do|else|elif|if|while|until|!|time|exec|command|nohup|eval|env|sudo|xargs)([[:space:]]|$)/\n/g' |
          awk -v functions="${functions[*]}" '
            BEGIN { n = split(functions, f, " "); for (i = 1; i <= n; i++) own[f[i]] = 1 }
            {
              sub(/^[[:space:]]*"?/, "")
              while (match($0, /^[A-Za-z_][A-Za-z0-9_]*=[^[:space:]]*[[:space:]]+|^-u[[:space:]]+[A-Za-z_]+[[:space:]]+|^timeout[[:space:]]+[0-9.]+[smh]?[[:space:]]+/))
                $0 = substr($0, RLENGTH + 1)
              word = "^[A-Za-z][A-Za-z0-9_.+-]*$"
              if ($1 ~ word && !($1 ~ /=/)) print $1
              if ($1 in own && $2 ~ word) print $2
            }' || true ;;
    esac
    grep -oE '(^|[^A-Za-z0-9_./-])/(usr/)?s?bin/[A-Za-z][A-Za-z0-9_.+-]*' "$f" | sed 's|.*/||' || true
  } | { grep -vxF -f <(printf '%s\n' "${functions[@]}" _) || true; } |
    { grep -vxF -f <(optional_in "$f") || true; } | sort -u
}
# optional_in FILE: the commands the file asks for before it calls them, as
# it goes on without them; and a word that matches nothing.
optional_in() {
  grep -oE 'command -v [A-Za-z][A-Za-z0-9_.+-]*' "$1" | awk '{print $3}' || true
  echo _
}
declare -A calls=() # file -> its commands
for f in "${shell_files[@]}" "${python_files[@]}" "${cmake_files[@]}"; do
  calls[$f]=$(calls_in "$f")
done

# --- which package holds each command -------------------------------------------
mapfile -t commands < <(printf '%s\n' "${calls[@]}" | grep . | sort -u)
paths=()
for c in "${commands[@]}"; do
  for d in /usr/bin /bin /usr/sbin /sbin; do
    [ -e "$d/$c" ] || continue
    paths+=("$d/$c" "$(readlink -f "$d/$c")")
  done
done
declare -A owner=() # command -> the packages holding it, blank-separated
while IFS=: read -r packages path; do
  c=$(basename "$path")
  for p in ${packages//,/ }; do
    [[ " ${owner[$c]:-} " == *" ${p%%:*} "* ]] || owner[$c]+=" ${p%%:*}"
  done
done < <(
  [ ${#paths[@]} -eq 0 ] || dpkg-query -S "${paths[@]}" 2>/dev/null | sed 's/: /:/' || true
)
# A command reached through the alternatives system is held under the name it
# points to: that holder counts for the name called.
for c in "${commands[@]}"; do
  [ -n "${owner[$c]:-}" ] && continue
  for d in /usr/bin /bin /usr/sbin /sbin; do
    [ -e "$d/$c" ] || continue
    target=$(basename "$(readlink -f "$d/$c")")
    [ -n "${owner[$target]:-}" ] && owner[$c]=${owner[$target]}
  done
done

# pulled_in PACKAGE...: the installed packages that installing these brings,
# through Depends, Pre-Depends and the virtual packages installed ones provide.
installed=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' 2>/dev/null |
  awk -F'\t' '$1 ~ /^ii/')
pulled_in() {
  awk -F'\t' -v wanted="$*" '
    function names(field, out,   n, i, parts) {
      gsub(/\([^)]*\)|:[a-z0-9]+|\|/, " ", field); gsub(/,/, " ", field)
      n = split(field, parts, /[[:space:]]+/); out = ""
      for (i = 1; i <= n; i++) if (parts[i] != "") out = out " " parts[i]
      return out
    }
    {
      deps[$2] = names($4)
      np = split(names($3), provided, " ")
      for (i = 1; i <= np; i++) providers[provided[i]] = providers[provided[i]] " " $2
      isinstalled[$2] = 1
    }
    END {
      n = split(wanted, queue, " ")
      for (i = 1; i <= n; i++) seen[queue[i]] = 1
      for (i = 1; i <= n; i++) {
        p = queue[i]
        m = split(deps[p] " " providers[p], next_, " ")
        for (j = 1; j <= m; j++) if (!(next_[j] in seen)) { seen[next_[j]] = 1; queue[++n] = next_[j] }
      }
      for (p in seen) if (p in isinstalled) print p
    }' <<<"$installed"
}
base=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Priority}\n' 2>/dev/null |
  awk -F'\t' '$1 ~ /^ii/ && ($3 == "yes" || $4 == "required") {print $2}')
# shellcheck disable=SC2086 # one package a word
mapfile -t base_set < <(pulled_in $base)
declare -A from_base=()
for p in "${base_set[@]}"; do from_base[$p]=1; done
# git reads the checkout where the tree is a clone, which has it; the files
# calling it go on without it in a tree that is not.
for p in ${owner[git]:-}; do from_base[$p]=1; done

# uncovered PROVIDED FILE...: the commands of the files that no package in
# PROVIDED (a blank-separated list) nor the base system holds, as
# "file: command (package)"; commands of packages not installed are left out.
uncovered() {
  local provided=" $1 " f c p ok
  shift
  for f in "$@"; do
    while read -r c; do
      if [ -z "$c" ] || [ -z "${owner[$c]:-}" ]; then continue; fi
      ok=false
      for p in ${owner[$c]}; do
        if [ -n "${from_base[$p]:-}" ] || [[ $provided == *" $p "* ]]; then ok=true; fi
      done
      $ok || echo "$f: $c (${owner[$c]# })"
    done <<<"${calls[$f]}"
  done
}

# --- every command comes from the list or the base system ---------------------------
all_listed=$(pulled_in "${!listed_in[@]}" | tr '\n' ' ')
unlisted=$(uncovered "$all_listed" "${!calls[@]}")
[ -z "$unlisted" ] || fail "commands called whose packages scripts/packages.txt does not name:
$unlisted"

# --- every script gets from the sections it installs what it calls ------------------
# A script installs its sections with install_missing; the scripts it runs
# (named by path, not sourced) without such a line of their own work with
# what it installed, and one with such a line also has the sections that
# every script running it installs.
declare -A installs=()
for f in "${shell_files[@]}"; do
  line=$(code_of "$f" | sed -n -E 's/^[[:space:]]*install_missing[[:space:]]+([a-z0-9 -]+).*$/\1/p' | head -n 1)
  [ -n "$line" ] && installs[$f]=" $line "
done
# The folder of each shell file, "." at the top.
declare -A dir_of=()
for f in "${shell_files[@]}"; do
  dir_of[$f]=.
  [[ $f == */* ]] && dir_of[$f]=${f%/*}
done
# runs FILE: the tracked shell files FILE runs by their path.
runs() {
  local f=$1 g name code here
  code=$(code_of "$f")
  here=${dir_of[$f]}
  for g in "${shell_files[@]}"; do
    [ "$g" = "$f" ] && continue
    # Named from the file's own folder by the name alone, else with its folder.
    if [ "${dir_of[$g]}" = "$here" ]; then
      name=/${g##*/}
    else
      name=${g%/*}
      name=${name##*/}/${g##*/}
    fi
    [[ $code == *"$name"* ]] || continue
    # The whole name, on a line that does not source it.
    grep -E -- "${name//./\\.}([^A-Za-z0-9_.-]|\$)" <<<"$code" |
      grep -qvE '(^|[[:space:];&|])(source|\.)[[:space:]]' && echo "$g"
  done
  return 0
}
declare -A runs_of=()
for f in "${shell_files[@]}"; do runs_of[$f]=$(runs "$f"); done
# reached SCRIPT [all]: what the script runs, directly or through others;
# without "all", not past a script that installs its own sections.
reached() {
  local queue=("$1") i=0 g
  declare -A seen=(["$1"]=1)
  while [ $i -lt ${#queue[@]} ]; do
    while read -r g; do
      if [ -z "$g" ] || [ -n "${seen[$g]:-}" ]; then continue; fi
      seen[$g]=1
      if [ -n "${2:-}" ] || [ -z "${installs[$g]:-}" ]; then
        echo "$g"
        queue+=("$g")
      fi
    done <<<"${runs_of[${queue[$i]}]}"
    i=$((i + 1))
  done
}
# sections_of SCRIPT: its own sections and those the scripts it runs install;
# outside scripts/ (whose files the user starts), also those that every
# script running it installs.
sections_of() {
  local f=$1 g common="" first=true s kept all
  if [[ $f != scripts/* ]]; then
    for g in "${!installs[@]}"; do
      grep -qxF "$f" <<<"${runs_of[$g]}" || continue
      if $first; then common=${installs[$g]}; first=false; continue; fi
      kept=" "
      for s in $common; do [[ ${installs[$g]} == *" $s "* ]] && kept+="$s "; done
      common=$kept
    done
  fi
  all="${installs[$f]} $common"
  while read -r g; do
    [ -n "$g" ] && all+=" ${installs[$g]:-}"
  done <<<"$(reached "$f" all)"
  tr ' ' '\n' <<<"$all" | grep . | sort -u | paste -sd' '
}
for script in "${!installs[@]}"; do
  read -r -a own <<<"$(sections_of "$script")"
  mapfile -t packages < <(packages_of "${own[@]}")
  provided=$(pulled_in "${packages[@]}" | tr '\n' ' ')
  mapfile -t scope < <(echo "$script"; reached "$script")
  short=$(uncovered "$provided" "${scope[@]}")
  [ -z "$short" ] || fail "$script installs [${own[*]}], which do not hold what it calls:
$short"
done

# --- a package in two sections is needed apart in each -----------------------------
for p in "${!listed_in[@]}"; do
  read -r -a in <<<"${listed_in[$p]}"
  [ ${#in[@]} -gt 1 ] || continue
  for a in "${in[@]}"; do
    apart=false
    for script in "${!installs[@]}"; do
      has=" $(sections_of "$script") "
      [[ $has == *" $a "* ]] || continue
      alone=true
      for b in "${in[@]}"; do [ "$b" != "$a" ] && [[ $has == *" $b "* ]] && alone=false; done
      $alone && apart=true
    done
    $apart || fail "$p is listed in [${in[*]}], but no script installs [$a] without the others"
  done
done

echo "package list: ${#owner[@]} commands of installed packages called in ${#calls[@]} files, each from the base system or a listed package"
