#!/usr/bin/env bash
# Renders a tune file into a sound file with sox. A tune file is plain text:
#
#   beat 0.25            seconds per beat
#   voice harp -3        a voice: its instrument (harp, bass, bell) and its gain in dB
#   C5 E5 G5/2 -/2       notes of the last voice: name, optional /beats (default 1), "-" is a rest
#   tail reverb 40       effects applied to the mix (sox effect names and values); a fade
#                        that counts from the end ("-0") goes before reverb, which hides the length
#
# Every voice plays from the start; the voices are mixed, then the tail effects run.
# Usage: tune.sh TUNE_FILE OUT_FILE (the extension of OUT_FILE picks the format).
set -euo pipefail

tune=$1
out=$2
rate=44100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

beat=0.25
tail=()
voices=()
declare -A instrument gain chains

while read -r line; do
    line=${line%%#*}
    read -r -a words <<<"$line"
    [ ${#words[@]} -eq 0 ] && continue
    case ${words[0]} in
        beat) beat=${words[1]} ;;
        voice)
            v="v${#voices[@]}"
            voices+=("$v")
            instrument[$v]=${words[1]}
            gain[$v]=${words[2]:-0}
            chains[$v]=""
            ;;
        tail) tail+=("${words[@]:1}") ;;
        *)
            [ ${#voices[@]} -gt 0 ] || { echo "$tune: notes before the first voice" >&2; exit 1; }
            v=${voices[-1]}
            for w in "${words[@]}"; do chains[$v]+="$w "; done
            ;;
    esac
done <"$tune"

[ ${#voices[@]} -gt 0 ] || { echo "$tune: no voice" >&2; exit 1; }

# One sox effects chain per note; ":" between chains plays them one after the other.
render() {
    local v=$1 file=$2 args=() first=1
    for token in ${chains[$v]}; do
        local note=${token%%/*} beats=1
        [[ $token == */* ]] && beats=${token#*/}
        local len
        len=$(awk -v b="$beat" -v n="$beats" 'BEGIN { printf "%.4f", b * n }')
        [ $first -eq 1 ] || args+=(":")
        first=0
        if [ "$note" = "-" ]; then
            args+=(synth "$len" sine 0 gain -90)
            continue
        fi
        case ${instrument[$v]} in
            harp) args+=(synth "$len" pluck "$note" fade 0.005 "$len" "$(awk -v l="$len" 'BEGIN { print l * 0.4 }')") ;;
            bass) args+=(synth "$len" sine "$note" fade 0.04 "$len" "$(awk -v l="$len" 'BEGIN { print l * 0.8 }')") ;;
            bell) args+=(synth "$len" pluck "$note" fade 0 "$len" "$(awk -v l="$len" 'BEGIN { print l * 0.9 }')") ;;
            *) echo "$tune: unknown instrument ${instrument[$v]}" >&2; exit 1 ;;
        esac
    done
    sox -q -n -r $rate -c 1 -b 16 "$file" "${args[@]}"
    sox -q "$file" "$file.g.wav" gain "${gain[$v]}"
    mv "$file.g.wav" "$file"
}

parts=()
for v in "${voices[@]}"; do
    render "$v" "$work/$v.wav"
    parts+=("$work/$v.wav")
done

if [ ${#parts[@]} -eq 1 ]; then
    sox -q "${parts[0]}" "$work/mix.wav"
else
    sox -q -m "${parts[@]}" "$work/mix.wav"
fi
mkdir -p "$(dirname "$out")"
sox -q "$work/mix.wav" "$out" "${tail[@]}"
