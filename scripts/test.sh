#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with its services. The tests
# that record and play through the sound server run first on PipeWire (TEST_SOUND_SERVER=pipewire);
# then every test runs on PulseAudio, and ctest's summary of that run ends the output.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${BUILD_DIR:-$top/build}
cd "$build"
# On PipeWire: the capture port, the encoders in every format, the level display's input and both
# programs playing a station and recording it. Left out there, as PipeWire behaves otherwise: a
# reader that stops reading loses what came meanwhile without an overrun (the overrun test), and the
# tones fed from outside the server have gaps on a loaded machine (the minute-long timed recordings
# and the sine's frequency count every gap).
pipewire_tests='^(PulseCapture|PulseStream|EncoderTest|FormatsAndQualities/FormatTest|Formats/FailedStartTest|CaptureWaveIn)\.|^test_coupling_e2e$'
pipewire_left_out='^(PulseStream\.SoundLeftWaitingIsAnOverrun|EncoderTest\.(TimedRecordingsHoldExactlyTheirMinuteInEveryFormat|PauseInsideATimedRecordingLeavesOnlyItsSeam)|CaptureWaveIn\.TheSineKeepsItsFrequencyAt48000Hz)$'
status=0
TEST_SOUND_SERVER=pipewire "$top/scripts/with-test-services.sh" \
  ctest --output-on-failure -j 2 --timeout 300 -R "$pipewire_tests" -E "$pipewire_left_out" || status=$?
if ((status != 0)); then
  echo "test.sh: the tests on PipeWire failed; the whole run on PulseAudio follows" >&2
fi
"$top/scripts/with-test-services.sh" ctest --output-on-failure -j 2 --timeout 300 || status=$?
exit "$status"
