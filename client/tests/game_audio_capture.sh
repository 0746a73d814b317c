#!/bin/sh
# Plays the game as game_screenshot.sh does (the window on a virtual X server, SDL's dummy sound
# card) with what the mixer plays captured to OUT.wav, then checks the capture with wav_check.
#   game_audio_capture.sh GAME PNG_CHECK WAV_CHECK OUT.wav "PLAY OPTIONS" [WAV_CHECK OPTIONS...]
# Skipped (exit 77) where xvfb-run is missing, as the screenshot is.
set -eu
game="$1"
png_check="$2"
wav_check="$3"
out="$4"
play="$5"
shift 5
sh "$(dirname "$0")/game_screenshot.sh" "$game" "$png_check" "${out%.wav}.png" "$play --audio-capture $out"
"$wav_check" "$out" "$@"
