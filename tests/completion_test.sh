#!/usr/bin/env bash
# Sources a bash completion file for yvts and glyphchart and checks what it
# offers for command lines, each cut at its end as if TAB were pressed
# there. Usage: completion_test.sh FILE [FILE...]; every file must register
# the completion for both programs.
set -u
passed=0
failed=0

# expect FILE LINE WORDS...: the sorted candidates for LINE are WORDS.
expect() {
  local file=$1 line=$2
  shift 2
  local got wanted
  got=$(
    # shellcheck disable=SC1090
    source "$file" || exit 1
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    # As bash looks it up: the command as typed, then its last part.
    registered=$(complete -p "${COMP_WORDS[0]}" 2>/dev/null || complete -p "${COMP_WORDS[0]##*/}") ||
      exit 1
    function=${registered#*-F }
    function=${function%% *}
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
  )
  wanted=$(printf '%s\n' "$@" | sort)
  if [[ $got == "$wanted" ]]; then
    passed=$((passed + 1))
  else
    printf '%s: "%s"\n  offered: %s\n  wanted:  %s\n' "$file" "$line" "${got//$'\n'/ }" "$*"
    failed=$((failed + 1))
  fi
}

[ $# -gt 0 ] || { echo "usage: $0 FILE..."; exit 2; }
for file in "$@"; do
  expect "$file" 'yvts -ca' -capon -capoff
  expect "$file" 'yvts //ca' //capon //capoff
  expect "$file" 'yvts -CA'
  expect "$file" 'yvts -wi' -width=
  expect "$file" 'yvts -de' -debug1 -debug2 -debug3 -debug4 -debug5 -delim=
  expect "$file" 'yvts -opt' -optrm -optdft -optthru
  expect "$file" 'yvts //opt' //optrm //optdft //optthru
  expect "$file" 'yvts -s' -seox -silent -svg -sjis -sjisin
  expect "$file" 'yvts -n' -ntrig -nvoice -norm -notrans -nath= -natural -nonatural -norr -nokeys -nohangul -nolatin -nowrap
  expect "$file" 'yvts -t' -t -trans
  expect "$file" 'yvts --' --help --version --
  expect "$file" 'yvts //-'
  expect "$file" 'yvts han-geul -notr' -notrans
  expect "$file" 'yvts -- -ca'
  expect "$file" 'yvts -- han -- -ca'
  expect "$file" 'yvts ha'
  expect "$file" 'yvts '
  expect "$file" '/usr/bin/yvts -capof' -capoff
  expect "$file" 'glyphchart -' -utf8 -sjis -svg -html -width= -t --help --version --
  expect "$file" 'glyphchart //' //utf8 //sjis //svg //html //width= //t
  expect "$file" 'glyphchart -ca'
  expect "$file" 'glyphchart -- -'
  # Every word of the list after "//", the words of the command line with
  # them; the list itself is the option table's (options_test compares them).
  listed=()
  while IFS= read -r word; do listed+=("//$word"); done < <(
    # shellcheck disable=SC1090
    source "$file" && _yvts_option_words yvts
  )
  [ ${#listed[@]} -gt 40 ] || { echo "$file: the word list is missing"; failed=$((failed + 1)); }
  expect "$file" 'yvts //' "${listed[@]}"
done
# File names after a redirection.
directory=$(mktemp -d)
touch "$directory/letter.txt"
expect "$1" "yvts < $directory/lett" "$directory/letter.txt"
expect "$1" "yvts -utf8 > $directory/lett" "$directory/letter.txt"
rm -r "$directory"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
