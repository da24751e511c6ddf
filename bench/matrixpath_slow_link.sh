#!/bin/sh
# matrixpath over a slow link: the program runs in a pseudo-terminal of its own (script), whose
# output reaches an 80 x 25 tmux pane through `pv -L RATE` (bytes per second; 240 is a 2400-baud
# line), and the keys of a session are typed into the pane. For every step the script prints the
# seconds from the keys to the pane showing the step's screen. Figures only; it never fails.
#
#   bench/matrixpath_slow_link.sh [BINARY [RATE]]     (default build/bin/matrixpath, 240)
set -eu

binary=$(realpath "${1:-build/bin/matrixpath}")
rate=${2:-240}
for tool in tmux pv script; do
    command -v "$tool" >/dev/null 2>&1 || { echo "matrixpath_slow_link: $tool is missing" >&2; exit 0; }
done

dir=$(mktemp -d)
socket="$dir/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 \
    "script -qfec $binary /dev/null | pv -qL $rate; sleep 600"
tmux -S "$socket" set-option -g window-size manual

now() { date +%s.%N; }

# row ROW (1-based) of the pane
row() { tmux -S "$socket" capture-pane -p 2>/dev/null | sed -n "$1p"; }

# the cursor as "COLUMN ROW", 1-based
cursor() {
    tmux -S "$socket" display-message -p '#{e|+:#{cursor_x},1} #{e|+:#{cursor_y},1}' 2>/dev/null
}

# wait_screen ROW TEXT COLUMN CURSOR_ROW: until row ROW starts with TEXT (after its leading
# blanks) and the cursor stands at COLUMN, CURSOR_ROW, where the step's last frame leaves it, so
# that the whole frame has arrived; at most 600 s
wait_screen() {
    limit=$(($(date +%s) + 600))
    while [ "$(date +%s)" -lt "$limit" ]; do
        if ! tmux -S "$socket" has-session 2>/dev/null; then
            echo "matrixpath_slow_link: the terminal went away" >&2
            return 1
        fi
        if [ "$(cursor)" = "$3 $4" ]; then
            case "$(row "$1" | sed 's/^ *//')" in
            "$2"*) return 0 ;;
            esac
        fi
        sleep 0.02
    done
    echo "matrixpath_slow_link: row $1 never showed '$2' with the cursor at $3, $4" >&2
    return 1
}

# step LABEL KEYS ROW TEXT COLUMN CURSOR_ROW: types KEYS (each word a tmux key name or literal
# text, each sent on its own, as typing sends them), then times until the pane shows the step's
# screen (see wait_screen)
step() {
    label=$1 keys=$2 at=$3 text=$4 column=$5 line=$6
    start=$(now)
    for key in $keys; do
        case "$key" in
        Enter) tmux -S "$socket" send-keys Enter ;;
        *) tmux -S "$socket" send-keys -l "$key" ;;
        esac
    done
    wait_screen "$at" "$text" "$column" "$line" || return 0
    awk -v l="$label" -v a="$start" -v b="$(now)" 'BEGIN { printf "| %s | %.1f |\n", l, b - a }'
}

# paste LABEL TEXT ROW TEXT COLUMN CURSOR_ROW: as step, but TEXT goes to the terminal in one
# piece, as a paste does, so that the program finds all of it waiting
paste() {
    label=$1 keys=$2 at=$3 text=$4 column=$5 line=$6
    start=$(now)
    tmux -S "$socket" send-keys -l "$keys"
    wait_screen "$at" "$text" "$column" "$line" || return 0
    awk -v l="$label" -v a="$start" -v b="$(now)" 'BEGIN { printf "| %s | %.1f |\n", l, b - a }'
}

# The keys that type a chain of NODES nodes through option 1 (each node to the next, length 5),
# with SEPARATOR after every answer.
chain_keys() {
    keys="1$2$1$2"
    node=1
    while [ "$node" -lt "$1" ]; do
        next=$((node + 1))
        answer=y
        [ "$next" -eq "$1" ] && answer=T
        keys="$keys$node$2$next${2}5$2$answer$2"
        node=$next
    done
    printf '%s' "$keys"
}
chain=$(chain_keys 21 " Enter ")
cr=$(printf '\r')
pasted=$(chain_keys 40 "$cr")

echo "| step, at $rate bytes/s | seconds |"
echo "|---|---:|"
step "start: the menu" "" 18 "Pilihan   :" 37 18
step "4: the sample table" "4 Enter" 12 "9    -    -    -    -    -    -    -    -    0" 1 14
step "Enter: back to the menu" "Enter" 18 "Pilihan   :" 37 18
step "2: the route query's table" "2 Enter" 15 "Masukkan awal" 19 15
step "1: the next prompt" "1 Enter" 16 "Masukkan tujuan" 19 16
step "9: the route report" "9 Enter" 25 "Lagi" 30 25
step "T: back to the menu" "T Enter" 18 "Pilihan   :" 37 18
step "a 21-node chain typed ahead, key by key" "$chain" 18 "Pilihan   :" 37 18
step "3: the 21-node table" "3 Enter" 22 "21    -    -" 1 25
step "Enter: back to the menu" "Enter" 18 "Pilihan   :" 37 18
step "2: the route query's 21-node table" "2 Enter" 25 "Masukkan awal" 19 25
step "1: the next prompt" "1 Enter" 25 "Masukkan tujuan" 19 25
step "21: the route report (21 nodes)" "21 Enter" 25 "Lagi" 30 25
step "T: back to the menu" "T Enter" 18 "Pilihan   :" 37 18
paste "a 40-node chain pasted ($(printf '%s' "$pasted" | wc -c) bytes at once)" "$pasted" 18 "Pilihan   :" 37 18
tmux -S "$socket" send-keys 6 Enter
