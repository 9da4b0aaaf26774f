#!/usr/bin/env bash
# Builds one of the readers' libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it: scripts/fuzz-readers.sh directory|playlist|streams|streamtitle|streamname|stationids|stationtexts|recordercommandline|asfheader|
# scheduleunit|logo [seconds] (default 60). The catalogue's own target has scripts/fuzz-catalogue.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?directory, playlist, streams, streamtitle, streamname, stationids, stationtexts, recordercommandline, asfheader, scheduleunit or logo}
seconds=${2:-60}
out=${FUZZ_DIR:-$top/build-fuzz}/$target
mkdir -p "$out/corpus"
maxlen=1100000
common=("$top"/common/{codepage,decimal,text,tdatetime}.cpp)
case $target in
  directory)
    sources=("$top/fuzz/directory_fuzzer.cpp" "$top"/player/directory/{directoryanswer,directorymapping}.cpp
             "$top"/player/catalogue/{stationimport,stationediting,stationtable,stationrec,streamaddress,playlistfile,utf8check,stationtexts,standin}.cpp)
    cat > "$out/corpus/stations.json" <<'JSON'
[{"stationuuid":"9617a958-0601-11e8-ae97-52543be04c81","name":"Radio \u0420\u0430\u0434\u0438\u043e","url":"http://a.test/x.pls",
"url_resolved":"http://a.test/x","homepage":"http://a.test/","favicon":"https://a.test/logo.png","tags":"jazz,blues","country":"France","countrycode":"FR",
"language":"french,english","codec":"MP3","bitrate":128,"hls":0,"lastcheckok":1,"votes":42,
"lastchangetime_iso8601":"2024-01-05T12:34:56Z"},{"name":"","url":"","bitrate":"0","hls":1,"lastcheckok":0}]
JSON
    printf '[{"name":"Germany","iso_3166_1":"DE","stationcount":3000}]' > "$out/corpus/countries.json"
    ;;
  playlist)
    sources=("$top/fuzz/playlist_fuzzer.cpp" "$top"/player/catalogue/{playlistfile,streamaddress,utf8check}.cpp
             "$top/player/playback/plsplaylist.cpp")
    printf '[playlist]\r\nFile1 = http://a.test/1\r\nTitle1=One\r\nLength1=-1\r\nNumberOfEntries=1\r\nVersion=2\r\n' \
      > "$out/corpus/a.pls"
    printf '#EXTM3U\n#EXTINF:-1,One\nhttp://a.test/1\nrel/2.mp3\n' > "$out/corpus/a.m3u"
    printf '#EXTM3U\n#EXT-X-VERSION:3\nseg.ts\n' > "$out/corpus/hls.m3u8"
    printf '<playlist version="1" xmlns="http://xspf.org/ns/0/"><trackList><track><location>http://a.test/1?a=1&amp;b</location><title>&#233;</title></track></trackList></playlist>' \
      > "$out/corpus/a.xspf"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<playlist version="1" xmlns="http://xspf.org/ns/0/" xmlns:tarn="http://www.tarnbysoftware.com/xspf/tarntvradio/1"><trackList><track><location>http://a.test/1</location><title>\xd0\xa0\xd0\xb0\xd0\xb4&#10;\xe4\xb8\xad</title><extension application="http://www.tarnbysoftware.com/xspf/tarntvradio/1"><tarn:genre>Jazz &amp; Blues</tarn:genre><tarn:tv>1</tarn:tv><tarn:modified>45000.25</tarn:modified></extension></track><track><title>No address</title></track><track><location>http://a.test/2</location></trackList>' \
      > "$out/corpus/backup.xspf"
    printf '<ASX Version=3.0><Entry><Title>A & B</Title><Ref HREF = "mms://a.test/1?x=1&amp;y" /></Entry><entry><ref href=http://a.test/2></entry><EntryRef href=\x27more.asx\x27/></ASX>' \
      > "$out/corpus/a.asx"
    printf '# list\r\nrtsp://a.test/a.rm\r\n--stop--\r\nhttp://a.test/b.ra\r\n' > "$out/corpus/a.ram"
    ;;
  streams)
    sources=("$top/fuzz/streamresolution_fuzzer.cpp" "$top"/player/playback/{streamresolution,addresstests,plsplaylist}.cpp
             "$top"/player/catalogue/{playlistfile,streamaddress,utf8check}.cpp)
    printf '[playlist]\nFile1=next.m3u\n\n==\n#EXTM3U\n/x.asx\n\n==\n<asx><entry><ref href="http://a.test/live"/></entry></asx>' \
      > "$out/corpus/nested"
    printf 'File1=self.pls\n\n==\n#EXT-X-VERSION:3\nseg.ts\n' > "$out/corpus/hls"
    printf '!Connection refused\nsecond line' > "$out/corpus/failed"
    ;;
  streamtitle)
    sources=("$top/fuzz/streamtitle_fuzzer.cpp" "$top"/player/playback/{streamtitle,nowplayingname}.cpp)
    printf 'Miles Davis - So What' > "$out/corpus/utf8"
    printf 'Caf\xe9 \x93del Mar\x94' > "$out/corpus/cp1252"
    maxlen=16384  # only the first few KiB of a title are ever looked at
    printf 'It'"'"'s Rock '"'"'n'"'"' Roll'"'"';\0\0\0' > "$out/corpus/quote"
    ;;
  streamname)
    sources=("$top/fuzz/streamname_fuzzer.cpp" "$top"/player/catalogue/{streamname,utf8check}.cpp)
    printf 'Radio \xd0\xa0\xd0\xbe\xd0\xba' > "$out/corpus/utf8"
    printf 'Caf\xe9 \x93del Mar\x94' > "$out/corpus/cp1252"
    printf '  Unnamed Server\r\n' > "$out/corpus/default"
    printf 'ICY 200 OK\r\nicy-notice1: x\r\nicy-name: Shout One\r\nicy-br:128' > "$out/corpus/shoutcast"
    printf 'HTTP/1.0 302 Found\nLocation: /x\nice-name: \xe9t\xe9' > "$out/corpus/redirect"
    maxlen=16384  # only the first few hundred bytes of a name are ever looked at
    ;;
  stationids)
    sources=("$top/fuzz/stationids_fuzzer.cpp" "$top"/player/catalogue/{stationids,stationtable,stationrec}.cpp)
    printf 'last 12\n3\tA\n12\tB\n5\tA\n' > "$out/corpus/ids"
    maxlen=65536
    ;;
  stationtexts)
    sources=("$top/fuzz/stationtexts_fuzzer.cpp" "$top"/player/catalogue/{stationtexts,standin,stationtable,stationrec,streamaddress,utf8check}.cpp)
    printf 'tarntvradio station texts 1\n1\tname\tRadio Rok\t\xd0\xa0\xd0\xb0\xd0\xb4\xd0\xb8\xd0\xbe \xd0\xa0\xd0\xbe\xd0\xba\n4\tname\t{4E2D}\t\xe4\xb8\xad\n9\tgenre\tx\ty\\tz\n2\tlogo\t\thttps://a.test/logo.png\n3\tlogo\t\tfile:///etc/passwd\n' \
      > "$out/corpus/texts"
    maxlen=65536
    ;;
  recordercommandline)
    sources=("$top/fuzz/recordercommandline_fuzzer.cpp" "$top"/recorder/logic/{commandline,recordingtags}.cpp
             "$top"/common/runoutcome.cpp)
    printf '30' > "$out/corpus/minutes"
    printf -- '--station\nRadio \xc3\x9c\n--title\nA - B\n90' > "$out/corpus/playing"
    printf -- '--end' > "$out/corpus/end"
    printf -- '-5\nignored' > "$out/corpus/negative"
    maxlen=4096
    ;;
  asfheader)
    sources=("$top/fuzz/asfheader_fuzzer.cpp" "$top/platform/wma/asfheader.cpp")
    # The start of a WMA file as the recorder writes it.
    ffmpeg -v error -f lavfi -i "sine=duration=0.2:sample_rate=48000" -c:a wmav2 -f asf - 2>/dev/null \
      | head -c 8192 > "$out/corpus/recording.wma" || true
    maxlen=65536
    ;;
  scheduleunit)
    sources=("$top/fuzz/scheduleunit_fuzzer.cpp" "$top"/player/app/{schedule,scheduleunits}.cpp "$top/common/runoutcome.cpp")
    printf '[Unit]\nDescription=x\nX-TarntvradioStation="100%%%% \\"Jazz\\" $1"\nX-TarntvradioAction=record\nX-TarntvradioMinutes=45\nX-TarntvradioDays=17\nX-TarntvradioTime=07:30\n\n[Service]\nExecStart="/usr/bin/tarntvradio" "RECORD" "45" "x"\n' \
      > "$out/corpus/weekly"
    printf '[Unit]\nX-TarntvradioStation="Caf\xc3\xa9"\nX-TarntvradioAction=play\nX-TarntvradioDate=2026-12-24\nX-TarntvradioTime=06:05\n' \
      > "$out/corpus/once"
    maxlen=65536
    ;;
  logo)
    # Qt decodes the image: its headers and libraries come from pkg-config.
    sources=("$top/fuzz/logo_fuzzer.cpp" "$top/player/ui/stationlogo.cpp")
    read -r -a qtflags <<<"$(pkg-config --cflags --libs Qt6Gui) -fPIC"
    common=("${qtflags[@]}")
    convert -size 16x16 xc:green "$out/corpus/logo.png" 2>/dev/null || true
    convert -size 16x16 xc:blue "$out/corpus/logo.gif" 2>/dev/null || true
    printf 'GIF89a\xff\xff\xff\xff' > "$out/corpus/huge.gif"
    maxlen=65536
    ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac
clang++ -std=c++20 -O1 -g -I"$top" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${sources[@]}" "${common[@]}" -o "$out/${target}_fuzzer"
"$out/${target}_fuzzer" -max_total_time="$seconds" -max_len="$maxlen" -rss_limit_mb=4096 "$out/corpus"
