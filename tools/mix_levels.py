#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How loud the sound effects stand against the music in a recorded battle.

Two runs of the same level with the same seed play the same battle (headless
runs are repeatable): one with everything on (the mix), one with the sound
effects off (the music alone). Each run is recorded by OpenAL Soft's wave
writer and logged with debug lines, where the engine names every sound it
starts ("audio: play NAME") on the log's wall clock.

For every effect of the chosen kinds the tool takes the RMS of the 50 ms
window from the event's start in the mix, and the RMS of the music alone at
the same point of the music (both runs are lined up on the music's start).
It reports the mix against the music alone, and the effect's own level (the
mix's power less the music's) against the music: the figure, as the median
over the events in dB. It also checks the mix
for clipping: the peak in dBFS and runs of samples at full scale.

  tools/mix_levels.py record --scene forest_18 --seed 1 --out /tmp/rec
  tools/mix_levels.py measure /tmp/rec
  (measure MIX.wav MIX.log MUSIC.wav MUSIC.log names the files one by one)

Standard library only.
"""
import argparse
import array
import itertools
import math
import operator
import os
import re
import statistics
import struct
import subprocess
import sys

DEFAULT_KINDS = "shot,explosion_small,explosion_large,mortar_thump,missile_launch"
FULL_SCALE = 0.9999  # of a float sample; 16-bit 32767 reads as 0.99997
SILENCE_DB = -70.0


class Failure(Exception):
    pass


# ---------------------------------------------------------------- wave files


def read_wave(path):
    """(interleaved samples as floats in [-1, 1], channels, rate)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise Failure(f"{path}: {e.strerror}")
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise Failure(f"{path}: not a RIFF/WAVE file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos : pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8 : pos + 8 + size]
        if tag == b"fmt ":
            if len(body) < 16:
                raise Failure(f"{path}: fmt chunk of {len(body)} bytes")
            code, channels, rate, _, align, bits = struct.unpack_from("<HHIIHH", body)
            if code == 0xFFFE and len(body) >= 26:  # extensible: the sub-format's code
                code = struct.unpack_from("<H", body, 24)[0]
            fmt = (code, channels, rate, align, bits)
        elif tag == b"data":
            # A writer that was cut off leaves size 0 (or too large): take the rest.
            if size == 0 or pos + 8 + size > len(data):
                body = data[pos + 8 :]
            samples = body
        pos += 8 + size + (size & 1)
        if size == 0:
            break
    if fmt is None or samples is None:
        raise Failure(f"{path}: no fmt or no data chunk")
    code, channels, rate, align, bits = fmt
    if channels < 1 or rate < 1:
        raise Failure(f"{path}: {channels} channels at {rate} Hz")
    return decode(path, samples, code, bits), channels, rate


def decode(path, raw, code, bits):
    width = bits // 8
    raw = raw[: len(raw) - len(raw) % max(1, width)]
    if code == 3 and bits in (32, 64):
        a = array.array("f" if bits == 32 else "d")
        a.frombytes(raw)
        if sys.byteorder != "little":
            a.byteswap()
        return a
    if code == 1 and bits in (16, 32):
        a = array.array("h" if bits == 16 else "i")
        if a.itemsize != width:
            raise Failure(f"{path}: this Python has no {bits}-bit integer array")
        a.frombytes(raw)
        if sys.byteorder != "little":
            a.byteswap()
        scale = 1.0 / (1 << (bits - 1))
        return array.array("d", (x * scale for x in a))
    if code == 1 and bits == 24:
        scale = 1.0 / (1 << 23)
        return array.array(
            "d",
            (int.from_bytes(raw[i : i + 3], "little", signed=True) * scale
             for i in range(0, len(raw), 3)),
        )
    if code == 1 and bits == 8:
        return array.array("d", ((x - 128) / 128.0 for x in raw))
    raise Failure(f"{path}: format {code} with {bits} bits is not read (PCM or float only)")


class Recording:
    def __init__(self, path):
        self.path = path
        self.samples, self.channels, self.rate = read_wave(path)
        self.frames = len(self.samples) // self.channels
        # Energy per frame summed over the channels, as running sums, so a
        # window's power costs two look-ups.
        s, c = self.samples, self.channels
        if c == 1:
            energy = map(operator.mul, s, s)
        else:
            chans = [s[k :: c] for k in range(c)]
            energy = map(sum, zip(*(map(operator.mul, ch, ch) for ch in chans)))
        self.sums = list(itertools.accumulate(energy, initial=0.0))

    def seconds(self):
        return self.frames / self.rate

    def rms_db(self, start, length):
        """RMS in dBFS (a full-scale sine on every channel reads -3) of
        `length` seconds from `start`; None when outside the recording."""
        a = int(round(start * self.rate))
        b = a + max(1, int(round(length * self.rate)))
        if a < 0 or b > self.frames:
            return None
        power = (self.sums[b] - self.sums[a]) / ((b - a) * self.channels)
        return 10.0 * math.log10(power) if power > 1e-14 else -140.0

    def peak(self):
        return max(max(self.samples, default=0.0), -min(self.samples, default=0.0))

    def full_scale_runs(self, run=2):
        """Stretches of at least `run` consecutive samples (per channel) at
        full scale: what clipping leaves behind."""
        c, s = self.channels, self.samples
        count = 0
        for k in range(c):
            length = 0
            for x in s[k::c]:
                if x >= FULL_SCALE or x <= -FULL_SCALE:
                    length += 1
                    if length == run:
                        count += 1
                else:
                    length = 0
        return count


# ---------------------------------------------------------------- logs

LINE = re.compile(r"^\[\s*([0-9.]+)\] \[\d+\] (\w+): (.*)$")
PLAY = re.compile(r'^audio: play "([^"]*)"$')


def read_log(path):
    """(seconds at which the device opened, [(seconds, sound name)])."""
    opened, plays = None, []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = LINE.match(line.rstrip("\n"))
                if not m:
                    continue
                t, text = float(m.group(1)), m.group(3)
                if text.startswith("audio: device ") and opened is None:
                    opened = t
                elif p := PLAY.match(text):
                    plays.append((t, p.group(1)))
    except OSError as e:
        raise Failure(f"{path}: {e.strerror}")
    if opened is None:
        raise Failure(f"{path}: no 'audio: device' line (was the run made with a sound device?)")
    if not plays:
        raise Failure(f"{path}: no 'audio: play' lines (log with --log, which keeps debug lines)")
    return opened, plays


def music_start(plays, path):
    for t, name in plays:
        if name.startswith("music_"):
            return t
    raise Failure(f"{path}: no music was started")


def fit_offset(rec, times, window):
    """The lag (seconds) between the log's clock and the recording that puts
    the sharpest rise in level at the logged starts: the device mixes ahead
    by a period or so."""
    best, best_score = 0.0, None
    for step in range(-20, 61):
        lag = step * 0.0025
        score = 0.0
        for t in times:
            before = rec.rms_db(t + lag - window, window)
            after = rec.rms_db(t + lag, window)
            if before is not None and after is not None:
                score += after - before
        if best_score is None or score > best_score:
            best, best_score = lag, score
    return best


# ---------------------------------------------------------------- measure


def measure(mix_wav, mix_log, music_wav, music_log, kinds, window, out=sys.stdout):
    mix, music = Recording(mix_wav), Recording(music_wav)
    mix_open, mix_plays = read_log(mix_log)
    music_open, music_plays = read_log(music_log)
    if (mix.rate, mix.channels) != (music.rate, music.channels):
        raise Failure(f"{mix_wav} and {music_wav} differ in rate or channels")
    # Both on the recording's clock; then the music pass lined up on the mix
    # by the music's start.
    events = [(t - mix_open, name) for t, name in mix_plays if name in kinds]
    if not events:
        raise Failure(f"{mix_log}: none of {', '.join(sorted(kinds))} was played")
    lag = fit_offset(mix, [t for t, _ in events], window)
    shift = (music_start(music_plays, music_log) - music_open) - (
        music_start(mix_plays, mix_log) - mix_open
    )
    rows = {}
    for t, name in events:
        fx = mix.rms_db(t + lag, window)
        bed = music.rms_db(t + lag + shift, window)
        if fx is None or bed is None or bed <= SILENCE_DB:
            continue  # past an end, or where the music was between songs
        # The effect's own power: the mix less the music at the same place
        # (the two are unrelated, so their powers add).
        own = 10 ** (fx / 10) - 10 ** (bed / 10)
        alone = 10 * math.log10(own) - bed if own > 0 else -99.0
        rows.setdefault(name, []).append((fx, fx - bed, alone))
    if not rows:
        raise Failure("no event fell where the music plays in both recordings")

    # The music alone over the stretch where it plays.
    start = music_start(music_plays, music_log) - music_open
    levels = []
    t = max(0.0, start)
    while t + window <= music.seconds():
        db = music.rms_db(t, window)
        if db > SILENCE_DB:
            levels.append(db)
        t += window
    power = statistics.fmean(10 ** (d / 10) for d in levels) if levels else 0.0
    music_db = 10 * math.log10(power) if power > 0 else -140.0

    print(f"recordings: {mix.seconds():.1f} s mix, {music.seconds():.1f} s music alone; "
          f"log lag {lag * 1000:+.0f} ms", file=out)
    print(f"music alone: {music_db:.1f} dBFS RMS, median window "
          f"{statistics.median(levels):.1f} dBFS" if levels else "music alone: silent", file=out)
    print(f"{'kind':<18}{'events':>7}{'mix dBFS':>10}{'mix/music dB':>14}{'effect/music dB':>17}",
          file=out)
    mixed, own = [], []
    for name in sorted(rows):
        r = rows[name]
        mixed += [m for _, m, _ in r]
        own += [e for _, _, e in r]
        print(f"{name:<18}{len(r):>7}{statistics.median(f for f, _, _ in r):>10.1f}"
              f"{statistics.median(m for _, m, _ in r):>+14.1f}"
              f"{statistics.median(e for _, _, e in r):>+17.1f}", file=out)
    over = statistics.median(own)
    peak = mix.peak()
    peak_db = 20 * math.log10(peak) if peak > 0 else -140.0
    runs = mix.full_scale_runs()
    print(f"mix around events over the music alone: {statistics.median(mixed):+.1f} dB", file=out)
    print(f"effects over music: {over:+.1f} dB (median of {len(own)} events)", file=out)
    print(f"mix peak: {peak_db:.2f} dBFS, full-scale runs: {runs}", file=out)
    return over, peak_db, runs


# ---------------------------------------------------------------- record


def record(game, scene, seed, out_dir, levels, frames):
    os.makedirs(out_dir, exist_ok=True)
    for kind in ("mix", "music"):
        data = os.path.join(out_dir, kind + "_data")
        os.makedirs(data, exist_ok=True)
        # A first frame writes the first-start preferences; then the music
        # pass turns the effects off.
        subprocess.run([game, "--headless", "--data-dir", data, "--scene", scene, "--frames", "1"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        prefs = os.path.join(data, "prefs.txt")
        with open(prefs, encoding="utf-8") as f:
            text = f.read()
        value = "1" if kind == "mix" else "0"
        text, n = re.subn(r"^int sound_enabled \S+$", f"int sound_enabled {value}", text,
                          flags=re.M)
        if n != 1:
            raise Failure(f"{prefs}: no sound_enabled line")
        with open(prefs, "w", encoding="utf-8") as f:
            f.write(text)
        conf = os.path.join(out_dir, kind + ".conf")
        with open(conf, "w", encoding="utf-8") as f:
            f.write(f"[wave]\nfile = {os.path.join(out_dir, kind + '.wav')}\n")
        env = dict(os.environ, ALSOFT_DRIVERS="wave", ALSOFT_CONF=conf, TREADFIRE_AUDIO="device")
        cmd = [game, "--headless", "--realtime", "--autoplay", "--data-dir", data, "--scene",
               scene, "--seed", str(seed), "--levels", str(levels),
               "--log", os.path.join(out_dir, kind + ".log")]
        if frames:
            cmd += ["--frames", str(frames)]
        print(f"recording {kind}: {' '.join(cmd)}", file=sys.stderr)
        result = subprocess.run(cmd, env=env, capture_output=True, text=True)
        if result.returncode != 0:
            raise Failure(f"{kind} run failed ({result.returncode}): {result.stderr.strip()}")
        for line in result.stdout.splitlines():
            if not line.startswith("["):
                print(f"  {line}", file=sys.stderr)


# ---------------------------------------------------------------- self-test


def write_wave(path, frames, rate, float32):
    """Stereo `frames` ([(left, right)]) as 16-bit PCM or as extensible float."""
    if float32:
        data = array.array("f", (x for frame in frames for x in frame))
        fmt = struct.pack("<HHIIHHHHIH14s", 0xFFFE, 2, rate, rate * 8, 8, 32, 22, 32, 3, 3,
                          b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x008\x9bq")
    else:
        data = array.array("h", (max(-32768, min(32767, round(x * 32767)))
                                 for frame in frames for x in frame))
        fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    if sys.byteorder != "little":
        data.byteswap()
    body = data.tobytes()
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(body)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(body)) + body)


def self_test():
    """Synthetic recordings with a known answer: for the music a sine whose
    level steps between loud and soft every 0.4 s (so that lining the runs
    up wrongly shows), noise bursts for the effects: over the soft music
    24.3 dB, over the loud 10.3 dB; most fall on soft music."""
    import random
    import tempfile

    rate, seconds = 8000, 6.0
    loud, soft, burst_amp = 0.1, 0.02, 0.4
    opened, music_at, lag_mix, lag_music = 0.05, 0.5, 0.0, 0.3
    bursts = [1.0, 1.7, 2.9, 3.3, 4.6]

    def music(t):
        if t < music_at:
            return 0.0
        amp = soft if int((t - music_at) / 0.4) % 2 else loud
        return amp * math.sin(2 * math.pi * 220 * (t - music_at))

    def run(tmp, name, with_effects, lag, float32, clip=False):
        rng = random.Random(7)
        frames = []
        for i in range(int(seconds * rate)):
            t = i / rate - lag  # the music pass starts later on its own clock
            x = music(t)
            if with_effects and any(b <= t < b + 0.1 for b in bursts):
                x += rng.uniform(-burst_amp, burst_amp)
                if clip and bursts[0] <= t < bursts[0] + 0.01:
                    x = 1.0
            frames.append((x, x))
        write_wave(os.path.join(tmp, name + ".wav"), frames, rate, float32)
        with open(os.path.join(tmp, name + ".log"), "w") as f:
            f.write(f"[{opened:8.3f}] [0] info: audio: device \"OpenAL Soft\", 32 voices\n")
            f.write(f"[{opened + lag + music_at:8.3f}] [1] debug: audio: play \"music_x\"\n")
            if with_effects:
                for b in bursts:
                    f.write(f"[{opened + lag + b:8.3f}] [2] debug: audio: play \"shot\"\n")
                f.write(f"[{opened + 2.0:8.3f}] [3] debug: audio: play \"engine_hum\"\n")

    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        expected = 20 * math.log10((burst_amp / math.sqrt(3)) / (soft / math.sqrt(2)))
        for float32 in (False, True):
            run(tmp, "mix", True, lag_mix, float32)
            run(tmp, "music", False, lag_music, not float32)
            sink = open(os.devnull, "w")
            f = [os.path.join(tmp, n) for n in ("mix.wav", "mix.log", "music.wav", "music.log")]
            over, peak_db, runs = measure(*f, {"shot"}, 0.05, out=sink)
            if abs(over - expected) > 1.0:
                failures.append(f"float {float32}: {over:+.2f} dB, expected {expected:+.2f}")
            if runs or peak_db > 0.0:
                failures.append(f"float {float32}: clean mix reads as clipped")
            run(tmp, "mix", True, lag_mix, float32, clip=True)
            _, _, runs = measure(*f, {"shot"}, 0.05, out=sink)
            if runs < 1:
                failures.append(f"float {float32}: clipping not found")
            sink.close()
        with open(os.path.join(tmp, "bad.wav"), "wb") as bad:
            bad.write(b"RIFF\0\0\0\0WAVX")
        try:
            read_wave(os.path.join(tmp, "bad.wav"))
            failures.append("a file that is no wave file was read")
        except Failure as e:
            if "bad.wav" not in str(e):
                failures.append(f"the error does not name the file: {e}")
    for f in failures:
        print(f"self-test: {f}", file=sys.stderr)
    print("self-test: " + ("FAILED" if failures else "ok"))
    return 1 if failures else 0


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = ap.add_subparsers(dest="command", required=True)
    r = sub.add_parser("record", help="record the mix and the music alone")
    r.add_argument("--game", default="build/treadfire")
    r.add_argument("--scene", required=True)
    r.add_argument("--seed", type=int, default=1)
    r.add_argument("--levels", type=int, default=1)
    r.add_argument("--frames", type=int, default=0, help="stop after N frames")
    r.add_argument("--out", required=True, help="folder for the recordings and logs")
    sub.add_parser("self-test", help="check the measure on recordings made up for it")
    m = sub.add_parser("measure", help="measure a recording")
    m.add_argument("files", nargs="+", help="a record folder, or MIX.wav MIX.log MUSIC.wav MUSIC.log")
    m.add_argument("--kinds", default=DEFAULT_KINDS, help="sounds that count as events")
    m.add_argument("--window", type=float, default=0.05, help="seconds (default 0.05)")
    m.add_argument("--min-db", type=float, help="fail when effects stand less over the music")
    args = ap.parse_args(argv)
    try:
        if args.command == "self-test":
            return self_test()
        if args.command == "record":
            record(args.game, args.scene, args.seed, args.out, args.levels, args.frames)
            return 0
        if len(args.files) == 1:
            d = args.files[0]
            files = [os.path.join(d, n) for n in ("mix.wav", "mix.log", "music.wav", "music.log")]
        elif len(args.files) == 4:
            files = args.files
        else:
            raise Failure("give a record folder or four files")
        if not 0.001 <= args.window <= 1.0:
            raise Failure(f"--window {args.window}: expected 0.001 to 1 seconds")
        kinds = {k.strip() for k in args.kinds.split(",") if k.strip()}
        over, peak_db, runs = measure(*files, kinds, args.window)
        bad = []
        if args.min_db is not None and over < args.min_db:
            bad.append(f"effects {over:+.1f} dB over the music, wanted {args.min_db:+.1f}")
        if peak_db > 0.0 or runs:
            bad.append("the mix clips")
        for b in bad:
            print(f"FAIL: {b}", file=sys.stderr)
        return 1 if bad else 0
    except Failure as e:
        print(f"mix_levels: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
