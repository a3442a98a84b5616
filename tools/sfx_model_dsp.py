"""Building blocks of the effect model (see sfx_model.py): a second,
independent implementation of the synthesizer's noise generator, envelopes,
filter, panning, layer primitives, reverb and finishing, in double
precision. Accumulators that the synthesizer keeps in 32-bit floats
(phases, pulse-gate phases) are rounded to 32 bits here too, so that their
drift over seconds of sound matches.
"""
import math
import struct

RATE = 53267.0
LIMIT = 0.42 * RATE  # highest partial or mode kept
M32 = 0xFFFFFFFF

_pack = struct.Struct('<f')


def f32(x):
    return _pack.unpack(_pack.pack(x))[0]


class Gen:
    """xorshift32; each call of draw() is one step."""

    def __init__(self, x):
        self.x = x

    def draw(self):
        x = self.x
        x ^= (x << 13) & M32
        x ^= x >> 17
        x ^= (x << 5) & M32
        self.x = x
        return x

    def signed(self):
        return signed_of(self.draw())

    def unit(self):
        return unit_of(self.draw())


def signed_of(x):
    s = x - 0x100000000 if x & 0x80000000 else x
    return f32(float(s)) / 2147483648.0


def unit_of(x):
    return f32(signed_of(x) * 0.5 + 0.5)


def variant_gen(base, variant):
    x = (base ^ ((0x7F4A7C15 + variant * 0x9E3779B9) & M32)) & M32
    g = Gen(x or 1)
    for _ in range(4):
        g.draw()
    return g


def env(t, attack, decay):
    if t < 0:
        return 0.0
    if t < attack:
        return math.sin(t / attack * math.pi / 2)
    return math.exp(-(t - attack) / decay)


def smooth(x):
    return x * x * (3 - 2 * x)


def clamp(x, lo, hi):
    return lo if x < lo else hi if x > hi else x


def pan(p):
    th = clamp((p + 1) / 2, 0.0, 1.0) * math.pi / 2
    return math.cos(th), math.sin(th)


class Svf:
    """Trapezoidal state-variable filter; step() returns (band, low, high)."""

    def __init__(self, f=1000.0, q=0.7):
        self.s1 = 0.0
        self.s2 = 0.0
        self.set(f, q)

    def set(self, f, q):
        g = math.tan(math.pi * clamp(f, 20.0, 0.45 * RATE) / RATE)
        self.k = 1.0 / q
        self.a1 = 1.0 / (1.0 + g * (g + self.k))
        self.a2 = g * self.a1
        self.a3 = g * self.a2

    def step(self, x):
        u = x - self.s2
        band = self.a1 * self.s1 + self.a2 * u
        low = self.s2 + self.a2 * self.s1 + self.a3 * u
        high = x - self.k * band - low
        self.s1 = 2 * band - self.s1
        self.s2 = 2 * low - self.s2
        return band, low, high


class Buf:
    def __init__(self, seconds):
        n = int(seconds * RATE)
        self.n = n
        self.l = [0.0] * n
        self.r = [0.0] * n


def start_frame(delay):
    return int(delay * RATE) if delay > 0 else 0


def peak(b):
    return max(max((abs(v) for v in b.l), default=0.0), max((abs(v) for v in b.r), default=0.0))


def normalise(b):
    p = peak(b)
    if p > 0:
        b.l = [v / p for v in b.l]
        b.r = [v / p for v in b.r]


def add(main, layer, db):
    g = 10 ** (db / 20)
    n = min(main.n, layer.n)
    ml, mr, ll, lr = main.l, main.r, layer.l, layer.r
    for i in range(n):
        ml[i] += ll[i] * g
        mr[i] += lr[i] * g


def gate(b, rate, p, s0):
    step = f32(rate / RATE)
    e = 0.0
    for i in range(max(s0, 0), b.n):
        e = f32(e + step)
        g = (0.5 - 0.5 * math.cos(2 * math.pi * e)) ** p
        b.l[i] *= g
        b.r[i] *= g


def noise_sweep(seed, v, length, delay, attack, decay, f0, f1, sweep, q, p0, p1, hp_mix):
    b = Buf(length)
    g = variant_gen(seed, v)
    fa, fb = Svf(), Svf()
    for i in range(start_frame(delay), b.n):
        t = i / RATE - delay
        e = env(t, attack, decay)
        if e < 1e-4 and t > attack:
            break
        pos = clamp(t / sweep, 0.0, 1.0)
        f = f0 * (f1 / f0) ** pos
        n = g.signed()
        fa.set(f, q)
        fb.set(1.6 * f, 0.7)
        band = fa.step(n)[0]
        high = fb.step(n)[2]
        val = e * (fa.k * band + hp_mix * high)
        gl, gr = pan(p0 + (p1 - p0) * smooth(pos))
        b.l[i] = val * gl
        b.r[i] = val * gr
    normalise(b)
    return b


def thump(length, delay, f0, f1, pitch_time, decay, drive):
    b = Buf(length)
    ph = 0.0
    for i in range(start_frame(delay), b.n):
        t = i / RATE - delay
        e = env(t, 0.0015, decay)
        if t > 0.01 and e < 1e-4:
            break
        f = f1 + (f0 - f1) * math.exp(-t / pitch_time)
        ph = f32(ph + 2 * math.pi * f / RATE)
        if drive > 0:
            val = math.tanh(math.sin(ph) * drive * e) / math.tanh(drive)
        else:
            val = math.sin(ph) * e
        b.l[i] = val
        b.r[i] = val
    normalise(b)
    return b


def tone_glide(length, delay, attack, decay, f0, f1, glide, fm, detune, p):
    b = Buf(length)
    gl, gr = pan(p)
    pl = pr = 0.0
    for i in range(start_frame(delay), b.n):
        t = i / RATE - delay
        e = env(t, attack, decay)
        if t > attack and e < 1e-4:
            break
        f = f1 + (f0 - f1) * math.exp(-t / glide)
        pl = f32(pl + 2 * math.pi * f / RATE)
        pr = f32(pr + 2 * math.pi * f * (1 + detune) / RATE)
        idx = fm * (0.5 + 0.5 * math.exp(-t / 0.06))
        b.l[i] = gl * math.sin(pl + idx * math.sin(2 * pl)) * e
        b.r[i] = gr * math.sin(pr + idx * math.sin(2 * pr)) * e
    normalise(b)
    return b


def crackle(seed, v, length, delay, duration, density, freq, spread, q):
    b = Buf(length)
    g = variant_gen(seed, v)
    amp, gdecay, fc, gl, gr = 0.0, 0.002, freq, 0.7, 0.7
    flt = Svf(fc, q)
    for i in range(start_frame(delay), b.n):
        t = i / RATE - delay
        if t > duration + 0.05:
            break
        rate = 1 - 0.7 * t / duration if t < duration else 0.0
        if g.unit() < rate * density / RATE:
            amp = 0.35 + 0.65 * g.unit()
            gdecay = 0.001 + 0.004 * g.unit()
            fc = freq * 2 ** (g.signed() * spread)
            gl, gr = pan(0.8 * g.signed())
        x = amp * g.signed()
        flt.set(fc, q)
        band = flt.step(x)[0]
        val = flt.k * band
        b.l[i] = val * gl
        b.r[i] = val * gr
        amp *= math.exp(-1 / (gdecay * RATE))
    normalise(b)
    return b


BELL_RATIO = (1.0, 2.0, 2.76, 4.07, 5.4)
BELL_LEVEL = (1.0, 0.42, 0.24, 0.12, 0.06)
BELL_DECAY = (1.0, 0.62, 0.4, 0.26, 0.18)


def bell(b, delay, freq, decay, amp, p):
    gl, gr = pan(p)
    for k in range(5):
        if BELL_RATIO[k] * freq > LIMIT:
            break
        ph = 0.0
        right = 0.92 if k in (1, 3) else 1.0
        for i in range(start_frame(delay), b.n):
            t = i / RATE - delay
            e = env(t, 0.002, BELL_DECAY[k] * decay)
            if e < 1e-4 and t > 0.01:
                break
            ph = f32(ph + 2 * math.pi * BELL_RATIO[k] * freq / RATE)
            val = BELL_LEVEL[k] * amp * e * math.sin(ph)
            b.l[i] += val * gl
            b.r[i] += val * gr * right


def resonator(freq, gain, tau):
    w = 2 * math.pi * freq / RATE
    r = math.exp(-1 / (tau * RATE))
    return [gain * math.sin(w), 2 * r * math.cos(w), r * r, 0.0, 0.0]


def resonate(m, x):
    y = m[0] * x + m[1] * m[3] - m[2] * m[4]
    m[4] = m[3]
    m[3] = y
    return y


COMBS = ((1347, 1434, 1542, 1637, 1717, 1800, 1880, 1953),
         (1375, 1462, 1570, 1665, 1745, 1828, 1908, 1980))
ALLPASSES = ((671, 532, 411, 271), (699, 560, 439, 299))


def reverb(b, room, damp, wet, highpass):
    send_f = Svf(highpass, 0.7)
    d = 0.4 * damp
    fb = 0.7 + 0.28 * room
    out = (b.l, b.r)
    # The send into each channel's 8 combs and 4 all-passes, one channel at a
    # time (they share only the send).
    send = [0.0] * b.n
    for i in range(b.n):
        send[i] = send_f.step((b.l[i] + b.r[i]) * 0.015)[2]
    for ch in range(2):
        tail = [0.0] * b.n
        for length in COMBS[ch]:
            line = [0.0] * length
            pos = 0
            store = 0.0
            for i in range(b.n):
                o = line[pos]
                store = o * (1 - d) + store * d
                line[pos] = send[i] + store * fb
                pos += 1
                if pos == length:
                    pos = 0
                tail[i] += o
        for length in ALLPASSES[ch]:
            line = [0.0] * length
            pos = 0
            for i in range(b.n):
                x = tail[i]
                o = line[pos]
                line[pos] = x + 0.5 * o
                pos += 1
                if pos == length:
                    pos = 0
                tail[i] = o - x
        dst = out[ch]
        for i in range(b.n):
            dst[i] += 3 * wet * tail[i]


def finish(b, level, drive):
    """The 16-bit result as two lists of ints."""
    n = b.n
    chans = [list(b.l), list(b.r)]
    for c in chans:
        px = py = 0.0
        for i in range(n):
            y = c[i] - px + 0.99764085 * py
            px = c[i]
            py = y
            c[i] = y
    p = max((abs(v) for c in chans for v in c), default=0.0)
    if drive > 0 and p > 0:
        td = math.tanh(drive)
        chans = [[math.tanh(drive * v / p) / td for v in c] for c in chans]
    d = max((abs(v) for c in chans for v in c), default=0.0)
    last = 0
    for i in range(n - 1, 0, -1):
        if abs(chans[0][i]) >= 3e-4 * d or abs(chans[1][i]) >= 3e-4 * d:
            last = i
            break
    n = min(last + 214, n)
    for c in chans:
        del c[n:]
        for j in range(min(n - 1, 20) + 1):
            c[j] *= j / 21
        for k in range(min(n - 1, 3195) + 1):
            c[n - 1 - k] *= (k / 3196) ** 2
    gain = 10 ** (level / 20) * 32767 / d if d > 0 else 0.0
    g = Gen(0xC0FFEE11)
    out = ([0] * n, [0] * n)
    for i in range(n):
        u = [g.unit() for _ in range(4)]
        for ch in range(2):
            v = round(chans[ch][i] * gain + u[2 * ch] - u[2 * ch + 1])
            out[ch][i] = max(-32768, min(32767, v))
    return out
