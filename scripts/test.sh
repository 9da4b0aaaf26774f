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
# On PipeWire: the capture port's sources, sine and reading up to a moment, the encoders' failed
# starts in every format and the MP3 tag, the level display's input, and both programs
# playing a station and recording it. The others that record through the test server run on
# PulseAudio only: on PipeWire the test tones are fed by a player outside the server and have short
# silences on a loaded machine, a stream's first sound comes later than PulseAudio's sine hands its
# backlog, and a reader that stops reading loses what came meanwhile without an overrun; tests that
# count silence, a sine's every cycle or a file's length against the clock would fail by chance.
pipewire_tests='^(PulseCapture\.ListsTheDefaultSourceFirstByDescription|PulseStream\.(DeliversTheSineAtHalfScale|ReadingUpToAMomentKeepsWhatTheServerHeldBeforeIt|MissingSourceThrows)|Formats/FailedStartTest\..*|EncoderTest\.Mp3EndsWithAnEmptyId3v1Tag|CaptureWaveIn\.(TheDefaultSourceFillsEveryBufferAndKeepsThemGoing|AfterCloseNothingMoreIsPublishedAndAReopeningWorks|DevicesByIndexAndTheirLimits|FormatsThatAreNotPcmAreRefused)|test_coupling_e2e)$'
status=0
TEST_SOUND_SERVER=pipewire "$top/scripts/with-test-services.sh" \
  ctest --output-on-failure -j 2 --timeout 300 -R "$pipewire_tests" || status=$?
if ((status != 0)); then
  echo "test.sh: the tests on PipeWire failed; the whole run on PulseAudio follows" >&2
fi
"$top/scripts/with-test-services.sh" ctest --output-on-failure -j 2 --timeout 300 || status=$?
exit "$status"
