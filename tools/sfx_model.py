#!/usr/bin/env python3
"""An independent model of the effect synthesizer's 34 recipes, written in
double precision from the recipes' descriptions (not from the C++ code), and
the fingerprints the tests compare the synthesizer's renderings with.

    tools/sfx_model.py [--jobs 4] > tests/data/sfx_fingerprints.txt

A fingerprint line: recipe, variant, the finished frame count, the slice
length in frames, then per slice the RMS and the RMS of the first difference
of the left and the right channel (16-bit scale, one decimal). Loudness,
timing, balance and brightness per slice move with almost any mistyped
constant: a gain, a delay, a pan, a frequency, a seed. Takes a few minutes.
"""
import argparse
import math
import multiprocessing
import sys

from sfx_model_dsp import (RATE, LIMIT, Buf, Svf, add, bell, clamp, crackle, env, f32, finish, gate,
                           noise_sweep, normalise, pan, resonate, resonator, reverb, signed_of, smooth,
                           start_frame, thump, tone_glide, unit_of, variant_gen)


def group(length, bells, gain_layer_db, main):
    b = Buf(length)
    for args in bells:
        bell(b, *args)
    normalise(b)
    add(main, b, gain_layer_db)


def gated(layer, rate, p, s0):
    gate(layer, rate, p, s0)
    return layer


# ---- slash to heal -------------------------------------------------------------------

def slash(v):
    g = variant_gen(0x51A54, v)
    T = 0.04 + 0.015 * g.unit()
    m = 0.92 + 0.16 * g.unit()
    fs = (0.88 + 0.24 * g.unit()) * 2900
    main = Buf(0.75)
    # swing
    b = Buf(0.75)
    ng = variant_gen(0xA11CE, v)
    fa, fb = Svf(), Svf()
    p0 = 0.55 if v % 2 else -0.55
    for i in range(b.n):
        t = i / RATE
        e = (t / T) ** 1.6 if t < T else math.exp(-(t - T) / 0.022)
        if t > T and e < 1e-4:
            break
        fc = 600 * 7 ** min(t / T, 1.2)
        n = ng.signed()
        fa.set(fc, 1.3)
        fb.set(1.9 * fc, 0.7)
        val = e * (fa.k * fa.step(n)[0] + 0.35 * fb.step(n)[2])
        gl, gr = pan(p0 * (1 - smooth(clamp(t / T, 0, 1))))
        b.l[i], b.r[i] = val * gl, val * gr
    normalise(b)
    add(main, b, -4)
    # slice
    b = Buf(0.75)
    gens = [variant_gen(0x5EED1, v), variant_gen(0x5EED2, v)]
    filt = [(Svf(fs, 0.9), Svf(1000, 0.7), Svf(1700, 0.7)) for _ in range(2)]
    for i in range(int(T * RATE), b.n):
        tp = i / RATE - T
        if tp > 0.5:
            break
        ea, eb, ec = env(tp, 0.0006, 0.045), env(tp, 0.0004, 0.025), env(tp, 0.003, 0.11)
        for ch in range(2):
            n = gens[ch].signed()
            bp, hp, lp = filt[ch]
            val = math.tanh(2.2 * (bp.k * bp.step(n)[0] * ea + 0.6 * hp.step(n)[2] * eb
                                   + 0.55 * lp.step(n)[1] * ec))
            (b.l if ch == 0 else b.r)[i] = val
    normalise(b)
    add(main, b, 0)
    # ring
    b = Buf(0.75)
    rg = variant_gen(0xB1ADE, v)
    M = 1050 * m
    modes = []
    for ratio, gain, tau in ((1, 0.35, 0.26), (2.756, 0.5, 0.30), (5.404, 0.32, 0.20),
                             (8.933, 0.18, 0.11), (13.34, 0.1, 0.06)):
        if ratio * M > LIMIT:
            break
        modes.append((resonator(ratio * M, gain, tau), resonator(1.0035 * ratio * M, gain, 0.9 * tau)))
    for i in range(int(T * RATE), b.n):
        tp = i / RATE - T
        x = (1 - tp / 0.004) * rg.signed() if tp < 0.004 else 0.0
        b.l[i] = sum(resonate(ml, x) for ml, _ in modes)
        b.r[i] = sum(resonate(mr, x) for _, mr in modes)
    normalise(b)
    add(main, b, -12)
    # thump
    b = Buf(0.75)
    ph = 0.0
    for i in range(int(T * RATE), b.n):
        tp = i / RATE - T
        if tp > 0.3:
            break
        ph = f32(ph + 2 * math.pi * (55 + 95 * math.exp(-tp / 0.022)) / RATE)
        val = math.tanh(1.6 * math.sin(ph) * env(tp, 0.0015, 0.04)) / math.tanh(1.6)
        b.l[i] = b.r[i] = val
    normalise(b)
    add(main, b, -6)
    reverb(main, 0.5, 0.45, 0.11, 350)
    return main, -3, 1.8


def slasher(v):
    g = variant_gen(45070, v)
    S = 16 + 3 * g.unit()
    c = 0.635 + 0.03 * g.unit()
    noise = variant_gen(31264, v)
    main = Buf(1.15)
    # throw
    b = Buf(1.15)
    f = Svf()
    for i in range(b.n):
        t = i / RATE
        if t > 0.2:
            break
        f.set(900 + 2600 * smooth(min(t / 0.04, 1)), 1.2)
        val = f.k * f.step(noise.signed())[0] * env(t, 0.025, 0.03)
        gl, gr = pan(0.1 + 0.3 * smooth(min(t / 0.06, 1)))
        b.l[i], b.r[i] = val * gl, val * gr
    normalise(b)
    add(main, b, -2)
    # spin
    b = Buf(1.15)
    q = ph = 0.0
    for i in range(b.n):
        t = i / RATE
        if t > 0.45:
            break
        q = f32(q + 0.95 * S / RATE)
        D = 0.5 + 0.5 * math.cos(2 * math.pi * q)
        ph = f32(ph + 2 * math.pi * (170 + 480 * math.exp(-t / 0.09)) / RATE)
        val = (0.45 + 0.55 * D * D) * (math.sin(ph) + 0.3 * math.sin(2 * ph)) * env(t, 0.01, 0.1)
        gl, gr = pan(0.2 + 0.6 * smooth(min(4 * t, 1)))
        b.l[i], b.r[i] = val * gl, val * gr
    normalise(b)
    add(main, b, -9)
    # return
    b = Buf(1.15)
    band, low = Svf(), Svf()
    q = 0.0
    for i in range(b.n):
        t = i / RATE
        if t < 0.45:
            lvl = math.exp(-t / 0.12) * smooth(min(t / 0.03, 1))
            p = 0.2 + 0.75 * smooth(min(4 * t, 1))
            pitch = 0.98 - 0.13 * smooth(min(t / 0.3, 1))
        else:
            k = t - c
            lvl = (math.exp(-abs(k) / 0.075) if k < 0 else math.exp(-k / 0.11)) * \
                smooth(clamp((t - 0.45) / 0.06, 0, 1))
            p = 0.95 - 1.35 * smooth(clamp((k + 0.12) / 0.3, 0, 1))
            pitch = 1 + 0.12 * math.tanh(-k / 0.045)
        if lvl < 1e-5:
            q = f32(q + S / RATE)
            continue
        q = f32(q + S * pitch / RATE)
        K = (0.5 + 0.5 * math.cos(2 * math.pi * q)) ** 4
        n = noise.signed()
        band.set(1500 * pitch * (0.7 + 0.6 * K), 1.6)
        low.set(380 * pitch, 0.8)
        bp = band.k * band.step(n)[0]
        lp = low.step(n)[1]
        w = 0.82 if math.floor(q) % 2 else 1.0
        val = lvl * (1.1 * K * lp + w * (0.22 + 0.78 * K) * bp)
        gl, gr = pan(p)
        b.l[i], b.r[i] = val * gl, val * gr
    normalise(b)
    add(main, b, 0)
    reverb(main, 0.6, 0.4, 0.18, 300)
    return main, -5, 1.5


def cursor(v):
    P = 2387.6 if v == 1 else 2312.4 if v == 2 else 2350
    noise = variant_gen(0xC0C0, v)
    hp = Svf(4500, 0.7)
    main = Buf(0.2)
    p1 = p2 = 0.0
    for i in range(main.n):
        t = i / RATE
        inc = 2 * math.pi * P * (1 + 0.22 * math.exp(-t / 0.006)) / RATE
        p1 = f32(p1 + inc)
        p2 = f32(p2 + inc / 2)
        s = (math.sin(p1) * env(t, 0.0005, 0.021) + 0.4 * math.sin(p2) * env(t, 0.0008, 0.032)
             + 0.6 * hp.step(noise.signed())[2] * env(t, 0.0002, 0.0012))
        main.l[i] = main.r[i] = s
    reverb(main, 0.2, 0.6, 0.05, 400)
    return main, -8, 0


def select(v):
    b = 1.007 if v != 0 else 1.0
    main = Buf(0.6)
    for f, first, delay, decay, scale, gl, gr in ((1318.5 * b, 0, 0.0, 0.085, 0.75, 0.77051324, 0.63742405),
                                                  (1975.5 * b, 2556, 0.048, 0.13, 1.0, 0.637424, 0.77051324)):
        pc = pm = 0.0
        for i in range(first, main.n):
            t = i / RATE - delay
            e = env(t, 0.0012, decay)
            if e < 1e-4 and t > 0.01:
                break
            inc = 2 * math.pi * f / RATE
            pc = f32(pc + inc)
            pm = f32(pm + 3.5 * inc)
            val = (math.sin(pc + 0.8 * math.exp(-t / 0.012) * math.sin(pm))
                   + 0.22 * math.exp(-t / 0.04) * math.sin(2 * pc)
                   + 0.08 * math.exp(-t / 0.025) * math.sin(3.01 * pc)) * e * scale
            main.l[i] += val * gl
            main.r[i] += val * gr
    reverb(main, 0.45, 0.5, 0.16, 400)
    return main, -10, 0


def claw(v):
    g = variant_gen(49571, v)
    w = 0.022 + 0.008 * g.unit()
    F = (0.9 + 0.2 * g.unit()) * 5200
    main = Buf(0.42)
    add(main, noise_sweep(49572, v, 0.42, 0, 0.001, 0.024, F, 1300, 0.06, 2.4, -0.65, -0.35, 0.25), -2)
    add(main, noise_sweep(49573, v, 0.42, w, 0.001, 0.024, 0.92 * F, 1300, 0.06, 2.4, -0.15, 0.15, 0.25), 0)
    add(main, noise_sweep(49574, v, 0.42, 2 * w, 0.001, 0.024, 0.84 * F, 1300, 0.06, 2.4, 0.35, 0.65, 0.25), -2)
    add(main, noise_sweep(49573, v, 0.42, 0.004, 0.004, 0.06, 1800, 700, 0.12, 0.8, -0.2, 0.2, 0), -8)
    add(main, thump(0.42, 0.012, 170, 70, 0.02, 0.045, 1.4), -9)
    reverb(main, 0.35, 0.5, 0.08, 400)
    return main, -3, 1.4


def dissolve(v):
    x = 0.9 + 0.2 * variant_gen(53733, v).unit()
    main = Buf(1.1)
    add(main, tone_glide(1.1, 0, 0.002, 0.11, 2100 * x, 140 * x, 0.07, 0.9, 0.006, 0), -5)
    add(main, noise_sweep(53734, v, 1.1, 0.02, 0.006, 0.24, 4200, 280, 0.5, 0.7, -0.25, 0.25, 0.3), 0)
    add(main, crackle(53735, v, 1.1, 0.08, 0.62, 70, 7000 * x, 0.5, 3), -10)
    add(main, thump(1.1, 0.01, 110, 42, 0.03, 0.18, 1.2), -6)
    reverb(main, 0.62, 0.45, 0.2, 300)
    return main, -4, 1.2


def grind(v):
    R = 18 + 3 * variant_gen(27165, v).unit()
    main = Buf(1.35)
    add(main, gated(noise_sweep(27166, v, 1.35, 0, 0.03, 0.45, 520, 260, 1.1, 0.6, -0.2, 0.2, 0), R, 1.5, 0), 0)
    add(main, gated(noise_sweep(27167, v, 1.35, 0, 0.02, 0.38, 2600, 1500, 1, 1.4, 0.3, -0.3, 0.2), R, 2.5, 639), -5)
    b = Buf(1.35)
    ph = 0.0
    for i in range(b.n):
        t = i / RATE
        ph = f32(ph + 2 * math.pi * (62 + 7 * math.sin(19.477875 * t)) / RATE)
        b.l[i] = b.r[i] = math.tanh(2.5 * math.sin(ph)) * env(t, 0.05, 0.45)
    gate(b, R, 1, 319)
    normalise(b)
    add(main, b, -7)
    reverb(main, 0.5, 0.6, 0.12, 250)
    return main, -2, 1.6


def wind(v):
    x = 0.92 + 0.16 * variant_gen(10769, v).unit()
    main = Buf(0.62)
    add(main, noise_sweep(10770, v, 0.62, 0, 0.06, 0.12, 650 * x, 3600 * x, 0.22, 4, -0.6, 0.5, 0.15), 0)
    add(main, noise_sweep(10771, v, 0.62, 0.07, 0.05, 0.13, 900 * x, 4300 * x, 0.2, 3.2, 0.6, -0.4, 0.15), -1.5)
    add(main, tone_glide(0.62, 0.03, 0.05, 0.1, 1500 * x, 2900 * x, 0.12, 0.15, 0.004, -0.1), -14)
    add(main, noise_sweep(10772, v, 0.62, 0.12, 0.08, 0.16, 6000, 3000, 0.4, 0.7, -0.3, 0.3, 0.6), -9)
    reverb(main, 0.55, 0.4, 0.16, 400)
    return main, -3, 1.3


def blow(v):
    x = 0.9 + 0.2 * variant_gen(45322, v).unit()
    main = Buf(0.35)
    add(main, thump(0.35, 0, 150 * x, 52 * x, 0.025, 0.06, 2), 0)
    add(main, noise_sweep(45323, v, 0.35, 0, 0.0005, 0.018, 2100 * x, 1400, 0.03, 1, -0.1, 0.1, 0.4), -3)
    add(main, noise_sweep(45324, v, 0.35, 0.002, 0.003, 0.045, 900, 400, 0.06, 0.7, 0.1, -0.1, 0), -6)
    reverb(main, 0.35, 0.55, 0.07, 300)
    return main, -3, 1.8


def gnash(v):
    g = variant_gen(27221, v)
    main = Buf(0.5)
    for i in range(6):
        d = max(0.05 * i + 0.006 * g.signed(), 0)
        o = (0.85 + 0.3 * g.unit()) * 1200
        q = 0.25 if i % 2 else -0.25
        add(main, noise_sweep(27222 + i, v, 0.5, d, 0.0004, 0.006, 3300, 2600, 0.01, 1.6, q, q, 0.3), 0)
        add(main, tone_glide(0.5, d, 0.001, 0.016, 1.4 * o, 0.7 * o, 0.012, 0.6, 0, q), -5)
    reverb(main, 0.3, 0.5, 0.08, 400)
    return main, -4, 1.2


def rod(v):
    o = (0.9 + 0.2 * variant_gen(8400, v).unit()) * 380
    main = Buf(0.3)
    b = Buf(0.3)
    burst = variant_gen(8401, v)
    modes = [(resonator(r * o, a, tau), resonator(1.004 * r * o, a, tau))
             for r, a, tau in ((1, 1, 0.05), (2.756, 0.55, 0.032), (5.404, 0.3, 0.02), (8.933, 0.15, 0.012))]
    for i in range(b.n):
        t = i / RATE
        x = (1 - t / 0.002) * burst.signed() if t < 0.002 else 0.0
        b.l[i] = sum(resonate(ml, x) for ml, _ in modes)
        b.r[i] = sum(resonate(mr, x) for _, mr in modes)
    normalise(b)
    add(main, b, 0)
    add(main, noise_sweep(8402, v, 0.3, 0, 0.0003, 0.004, 4000, 3000, 0.01, 1.2, 0, 0, 0.5), -6)
    add(main, thump(0.3, 0, 120, 60, 0.02, 0.04, 1.2), -8)
    reverb(main, 0.3, 0.5, 0.08, 400)
    return main, -3, 1


def fire(v):
    main = Buf(0.62)
    for p in (0, 1):
        d = 0.12 * p
        side = -0.25 if p == 0 else 0.25
        add(main, noise_sweep(3841 + p, v, 0.62, d, 0.015, 0.035, 450, 3200, 0.05, 1.4, side, side, 0.2),
            -1 if p == 0 else -3)
        flame = noise_sweep(3842 + p, v, 0.62, d + 0.025, 0.015, 0.07 if p == 0 else 0.13, 2600, 900,
                            0.25, 0.6, side, -side, 0.1)
        add(main, gated(flame, 23 + 5 * p, 0.6, start_frame(d)), 0 if p == 0 else -1)
        add(main, thump(0.62, d + 0.01, 140, 55, 0.03, 0.09, 1.3), -8)
    add(main, crackle(3843, v, 0.62, 0.03, 0.45, 90, 3000, 0.7, 2), -9)
    reverb(main, 0.5, 0.45, 0.13, 300)
    return main, -3, 1.4


def heal(v):
    b = 0.94384146 if v != 0 else 1.0
    notes = (1046.5, 1174.7, 1318.5, 1568, 1760, 2093, 2349.3, 2637)
    main = Buf(1.3)
    group(1.3, [(0.055 * k, b * notes[k], 0.32, 1 - 0.04 * k, -0.6 + 1.2 * k / 7) for k in range(8)], 0, main)
    add(main, tone_glide(1.3, 0.15, 0.25, 0.35, 4186 * b, 4186 * b, 1, 0.1, 0.003, 0), -16)
    add(main, crackle(2021, v, 1.3, 0.1, 0.6, 40, 9000, 0.4, 4), -16)
    reverb(main, 0.7, 0.35, 0.3, 400)
    return main, -5, 0


# ---- cast to gravity ------------------------------------------------------------------

def cast(v):
    P = 1.06 if v else 1.0
    main = Buf(0.95)
    group(0.95, [(0, 2637 * P, 0.14, 1, -0.2), (0.006, 3951 * P, 0.11, 0.6, 0.2)], -2, main)
    add(main, noise_sweep(3237, v, 0.95, 0.2, 0.18, 0.12, 600, 5200, 0.3, 2.2, -0.4, 0.4, 0.3), -4)
    for delay, f0, p in ((0.22, 3300 * P, -0.3), (0.27, 3300 * P / 1.2, 0), (0.32, 3300 * P / 1.4, 0.3)):
        add(main, tone_glide(0.95, delay, 0.004, 0.12, f0, 1300 * P, 0.09, 0.5, 0.005, p), -7)
    reverb(main, 0.6, 0.4, 0.22, 400)
    return main, -4, 0


def shot(v):
    P = 0.9 + 0.2 * variant_gen(21511, v).unit()
    main = Buf(0.32)
    add(main, noise_sweep(21512, v, 0.32, 0, 0.0003, 0.006, 6000, 4000, 0.01, 0.8, 0, 0, 0.8), -4)
    add(main, tone_glide(0.32, 0, 0.001, 0.06, 2600 * P, 260 * P, 0.028, 1.2, 0.01, 0.1), 0)
    add(main, thump(0.32, 0, 130, 48, 0.02, 0.05, 2), -5)
    add(main, noise_sweep(21513, v, 0.32, 0.01, 0.004, 0.06, 2400, 600, 0.08, 0.8, 0.1, 0.4, 0), -9)
    reverb(main, 0.4, 0.5, 0.1, 350)
    return main, -3, 1.5


def glimmer(v):
    P = 0.94 if v else 1.0
    F = (2349.3, 2793.8, 3135.9, 3729.3, 4186, 4698.6)
    main = Buf(0.85)
    group(0.85, [(0.035 * i, F[i] * P, 0.12, 1, -0.5 + 0.2 * i) for i in range(6)], 0, main)
    add(main, gated(tone_glide(0.85, 0.2, 0.06, 0.3, 440 * P, 440 * P, 1, 0.2, 0.004, -0.2), 7, 0.5, 10653), -10)
    add(main, gated(tone_glide(0.85, 0.2, 0.06, 0.3, 660 * P, 660 * P, 1, 0.2, -0.004, 0.2), 7, 0.5, 12784), -12)
    add(main, crackle(16397, v, 0.85, 0.2, 0.45, 50, 8000, 0.5, 4), -14)
    reverb(main, 0.65, 0.4, 0.26, 400)
    return main, -5, 0


def swipe(v):
    P = 0.9 + 0.2 * variant_gen(23070, v).unit()
    d = 1 if v % 2 else -1
    main = Buf(0.42)
    add(main, noise_sweep(23071, v, 0.42, 0, 0.012, 0.06, 3300 * P, 800, 0.12, 2, -0.6 * d, 0.6 * d, 0.2), 0)
    add(main, tone_glide(0.42, 0.004, 0.006, 0.08, 1400 * P, 380 * P, 0.05, 0.8, 0.006, 0), -8)
    add(main, thump(0.42, 0.05, 140, 60, 0.02, 0.05, 1.6), -6)
    reverb(main, 0.4, 0.5, 0.1, 350)
    return main, -3, 1.5


def healcast(v):
    P = 1.06 if v else 1.0
    main = Buf(0.95)
    add(main, tone_glide(0.95, 0, 0.12, 0.12, 300 * P, 1250 * P, 0.09, 0.35, 0.004, 0), -3)
    group(0.95, [(0.22, 1318.5 * P, 0.3, 1, -0.35), (0.27, 1661.2 * P, 0.3, 0.9, 0),
                 (0.32, 1975.5 * P, 0.35, 0.85, 0.35)], 0, main)
    add(main, crackle(20129, v, 0.95, 0.25, 0.4, 35, 9000, 0.4, 4), -15)
    reverb(main, 0.65, 0.4, 0.26, 400)
    return main, -5, 0


def miss(v):
    d = 1 if v % 2 else -1
    main = noise_sweep(8533, v, 0.22, 0, 0.02, 0.035, 2600, 900, 0.07, 1.8, -0.5 * d, 0.5 * d, 0.3)
    reverb(main, 0.3, 0.5, 0.06, 500)
    return main, -6, 0


def gravity(v):
    P = 0.94 if v == 1 else 1.06 if v == 2 else 1.0
    main = Buf(0.3)
    add(main, thump(0.3, 0, 150 * P, 46 * P, 0.035, 0.07, 2.4), 0)
    add(main, tone_glide(0.3, 0, 0.01, 0.09, 48 * P, 40 * P, 0.05, 0, 0, 0), -5)
    add(main, noise_sweep(1696, v, 0.3, 0, 0.01, 0.06, 420, 180, 0.1, 0.9, -0.3, 0.3, 0), -7)
    add(main, noise_sweep(1697, v, 0.3, 0, 0.001, 0.016, 6500 * P, 3500 * P, 0.03, 2.5, -0.2, 0.2, 0.3), -11)
    reverb(main, 0.5, 0.6, 0.1, 200)
    return main, -3, 1.6


# ---- recover to sonic -----------------------------------------------------------------

def recover(v):
    P = 1.0595 if v else 1.0
    N = (1046.5, 1318.5, 1568, 2093)
    main = Buf(1.6)
    group(1.6, [(0.29 * r + 0.05 * n, N[n] * (1 + 0.06 * r) * P, 0.12, 0.8 + 0.05 * n, -0.4 + 0.27 * n)
                for r in range(4) for n in range(4)], 0, main)
    add(main, gated(tone_glide(1.6, 0, 0.3, 0.6, 3136 * P, 3136 * P, 1, 0.1, 0.003, 0), 5, 0.5, 0), -17)
    reverb(main, 0.7, 0.35, 0.28, 400)
    return main, -6, 0


def breath(v):
    main = Buf(0.6)
    add(main, gated(noise_sweep(45802, v, 0.6, 0, 0.02, 0.2, 1800, 700, 0.3, 0.6, -0.3, 0.3, 0.25), 19, 0.5, 0), 0)
    b = Buf(0.6)
    ph = 0.0
    for i in range(b.n):
        t = i / RATE
        e = math.sin(t / 0.02 * math.pi / 2) if t < 0.02 else math.exp(-(t - 0.02) / 0.2)
        ph = f32(ph + 2 * math.pi * (95 + 12 * math.sin(43.9823 * t)) / RATE)
        b.l[i] = b.r[i] = math.tanh(3 * math.sin(ph)) * e
    normalise(b)
    add(main, b, -7)
    add(main, crackle(45803, v, 0.6, 0.02, 0.35, 120, 2500, 0.8, 2), -8)
    reverb(main, 0.5, 0.45, 0.14, 300)
    return main, -2, 1.5


def buff(v):
    P = 1.06 if v else 1.0
    main = Buf(0.75)
    add(main, tone_glide(0.75, 0, 0.02, 0.2, 220 * P, 880 * P, 0.12, 0.6, 0.005, -0.2), -2)
    add(main, tone_glide(0.75, 0, 0.02, 0.2, 330 * P, 1320 * P, 0.12, 0.6, -0.005, 0.2), -6)
    add(main, noise_sweep(45311, v, 0.75, 0, 0.25, 0.1, 500, 6000, 0.32, 1.8, -0.3, 0.3, 0.3), -6)
    add(main, crackle(45312, v, 0.75, 0.3, 0.3, 60, 8000, 0.4, 4), -12)
    reverb(main, 0.55, 0.4, 0.2, 400)
    return main, -3, 1


def surge(v):
    P = 0.94 if v else 1.0
    main = Buf(1.25)
    add(main, gated(noise_sweep(45573, v, 1.25, 0, 0.03, 0.5, 1300 * P, 900 * P, 1, 2, -0.3, 0.3, 0.2), 28, 2, 0), 0)
    add(main, gated(tone_glide(1.25, 0, 0.03, 0.5, 180 * P, 170 * P, 1, 1.2, 0.01, 0), 28, 1, 0), -6)
    add(main, tone_glide(1.25, 0.02, 0.05, 0.45, 6200 * P, 1500 * P, 0.35, 0.4, 0.004, 0), -10)
    add(main, crackle(45574, v, 1.25, 0, 0.9, 140, 4500, 0.6, 3), -9)
    reverb(main, 0.5, 0.45, 0.14, 300)
    return main, -3, 1.4


def zap(v):
    g = variant_gen(681, v)
    u1, u2, u3 = g.unit(), g.unit(), g.unit()
    main = Buf(0.8)
    add(main, noise_sweep(682, v, 0.8, 0, 0.0004, 0.012, 5000, 3000, 0.02, 0.8, 0, 0, 0.8), -2)
    for delay, f0, p in ((0.02 * u1, 8000, -0.4), (0.12 + 0.02 * u2, 6153.846, 0), (0.24 + 0.02 * u3, 5000, 0.4)):
        add(main, tone_glide(0.8, delay, 0.001, 0.07, f0, 600, 0.03, 1.5, 0.01, p), -4)
    add(main, crackle(683, v, 0.8, 0, 0.45, 320, 4500, 0.8, 2.5), -3)
    add(main, noise_sweep(684, v, 0.8, 0.02, 0.03, 0.3, 260, 120, 0.4, 0.7, -0.2, 0.2, 0), -5)
    reverb(main, 0.6, 0.4, 0.18, 300)
    return main, -3, 1.5


def rocket(v):
    P = 0.92 + 0.16 * variant_gen(8391, v).unit()
    main = Buf(0.95)
    add(main, noise_sweep(8392, v, 0.95, 0, 0.0005, 0.02, 7000, 3500, 0.03, 0.8, 0, 0, 0.8), -3)
    add(main, noise_sweep(8393, v, 0.95, 0, 0.01, 0.09, 6000, 1500, 0.18, 1.2, -0.3, 0.6, 0.3), 0)
    add(main, tone_glide(0.95, 0.005, 0.004, 0.12, 3400 * P, 900 * P, 0.09, 0.5, 0.006, 0.3), -8)
    add(main, gated(noise_sweep(8394, v, 0.95, 0.05, 0.04, 0.35, 320, 140, 0.6, 0.7, 0.2, -0.2, 0), 16, 0.7, 2663), -4)
    add(main, thump(0.95, 0, 120, 45, 0.03, 0.1, 2), -6)
    reverb(main, 0.55, 0.45, 0.14, 300)
    return main, -3, 1.5


def blast(v):
    P = 0.92 + 0.16 * variant_gen(45477, v).unit()
    main = Buf(1.6)
    add(main, thump(1.6, 0, 95 * P, 34 * P, 0.06, 0.3, 2.4), 0)
    add(main, noise_sweep(45478, v, 1.6, 0, 0.003, 0.16, 8000, 380, 0.28, 0.6, -0.2, 0.2, 0.06), -1)
    add(main, crackle(45479, v, 1.6, 0.05, 0.4, 70, 2200, 1, 2), -9)
    add(main, gated(noise_sweep(45480, v, 1.6, 0.1, 0.1, 0.5, 240, 110, 1, 0.7, 0.3, -0.3, 0), 14, 0.6, 5326), -5)
    reverb(main, 0.75, 0.4, 0.22, 200)
    return main, -2, 1.8


def spark(v):
    g = variant_gen(23116, v)
    P = 0.85 + 0.3 * g.unit()
    q = 0.6 * g.signed()
    main = Buf(0.2)
    add(main, noise_sweep(23117, v, 0.2, 0, 0.0003, 0.006, 7500 * P, 5000, 0.01, 1, q, q, 0.9), 0)
    add(main, tone_glide(0.2, 0, 0.0008, 0.025, 5200 * P, 900, 0.015, 1.4, 0.01, q), -6)
    add(main, crackle(23118, v, 0.2, 0.002, 0.06, 400, 5500, 0.6, 2.5), -5)
    reverb(main, 0.35, 0.5, 0.08, 600)
    return main, -4, 1.2


def radiance(v):
    P = 1.06 if v else 1.0
    main = Buf(0.75)
    add(main, noise_sweep(7776, v, 0.75, 0, 0.0006, 0.03, 9000, 4500, 0.05, 0.9, -0.2, 0.2, 0.8), -2)
    group(0.75, [(0, 1567.98 * P, 0.28, 1, -0.4), (0.004, 2349.3 * P, 0.25, 0.8, 0.4),
                 (0.008, 3135.96 * P, 0.22, 0.6, 0)], 0, main)
    add(main, noise_sweep(7777, v, 0.75, 0, 0.02, 0.2, 7000, 9000, 0.3, 0.7, 0.3, -0.3, 0.6), -10)
    reverb(main, 0.65, 0.4, 0.24, 400)
    return main, -3, 1


def current(v):
    P = 0.94 if v else 1.0
    main = Buf(1.0)
    add(main, gated(noise_sweep(31389, v, 1, 0, 0.01, 0.32, 5200 * P, 3800 * P, 0.8, 1.6, -0.3, 0.3, 0.5), 31 * P, 2, 0), 0)
    add(main, crackle(31390, v, 1, 0, 0.7, 260, 6000, 0.6, 2.5), -5)
    add(main, gated(tone_glide(1, 0, 0.02, 0.3, 120 * P, 116 * P, 1, 1, 0.01, 0), 31 * P, 1, 0), -9)
    reverb(main, 0.45, 0.45, 0.12, 300)
    return main, -3, 1.4


def holy(v):
    P = 1.06 if v else 1.0
    main = Buf(1.05)
    group(1.05, [(0, 2093 * P, 0.18, 1, -0.3), (0.003, 2637 * P, 0.18, 0.9, 0.3),
                 (0.006, 3136 * P, 0.16, 0.8, 0)], 0, main)
    add(main, noise_sweep(61269, v, 1.05, 0, 0.0005, 0.02, 8000, 5000, 0.03, 0.8, 0, 0, 0.8), -6)
    add(main, noise_sweep(61270, v, 1.05, 0.15, 0.45, 0.15, 900, 8500, 0.6, 2.5, -0.5, 0.5, 0.4), -4)
    add(main, tone_glide(1.05, 0.15, 0.45, 0.15, 700 * P, 2800 * P, 0.35, 0.3, 0.005, 0), -12)
    reverb(main, 0.7, 0.35, 0.26, 400)
    return main, -3, 0


def sonic(v):
    P = 1.05 if v else 1.0
    main = Buf(0.7)
    add(main, gated(tone_glide(0.7, 0, 0.03, 0.25, 420 * P, 400 * P, 0.2, 0.6, 0.012, -0.25), 11, 0.4, 0), 0)
    add(main, gated(tone_glide(0.7, 0, 0.03, 0.22, 2500 * P, 2450 * P, 0.2, 0.3, -0.008, 0.25), 11, 0.4, 0), -5)
    group(0.7, [(0.32, 1250 * P, 0.2, 1, 0)], -9, main)
    reverb(main, 0.5, 0.45, 0.16, 300)
    return main, -4, 0.6


# ---- thunder and rain -----------------------------------------------------------------

def thunder(v):
    near = (v - (1 << 32) if v & 0x80000000 else v) < 2
    length = 4.6 if near else 5.4
    g = variant_gen(32225, v)
    P = 0.9 + 0.2 * g.unit()
    main = Buf(length)
    if near:
        add(main, noise_sweep(32226, v, 4.6, 0, 0.0008, 0.11, 7000 * P, 700, 0.3, 0.55, -0.3, 0.3, 0.6), 0)
        add(main, crackle(32227, v, 4.6, 0, 0.5, 140, 1500, 1.3, 1.6), -7)
        add(main, thump(4.6, 0.02, 80 * P, 30, 0.25, 0.7, 1.8), -4)
    if near:
        rumble = noise_sweep(32228, v, length, 0.06, 0.12, 1.3, 220 * P, 60, 2.6, 0.6, 0.35, -0.35, 0)
    else:
        rumble = noise_sweep(32228, v, length, 0, 0.5, 1.8, 220 * P, 60, 2.6, 0.6, -0.35, 0.35, 0)
    count = 3 + math.floor(3 * g.unit())
    base = 0.1 if near else 0.3
    rolls = []
    for _ in range(min(count, 5)):
        T = base + g.unit() * 0.55 * length
        H = 0.4 + 0.6 * g.unit()
        rolls.append((T, H))
    for i in range(rumble.n):
        t = i / RATE
        gain = 0.35 + sum(H * math.exp(-((t - T) / 0.35) ** 2) for T, H in rolls)
        rumble.l[i] *= gain
        rumble.r[i] *= gain
    normalise(rumble)
    add(main, rumble, -3 if near else 0)
    reverb(main, 0.9, 0.55, 0.35, 60)
    return (main, -1, 1.6) if near else (main, -5, 1.2)


def rain(v):
    g = variant_gen(18973, v)
    main = Buf(4.0)
    hl, hr, wl, wr = Svf(5200, 0.5), Svf(5400, 0.5), Svf(900, 0.4), Svf(950, 0.4)
    drop = Svf(3000, 2.2)
    amp, decay, freq, gl, gr = 0.0, 0.002, 3000.0, 0.7, 0.7
    for i in range(main.n):
        a, b, c = g.draw(), g.draw(), g.draw()
        if unit_of(c) < 120 / RATE:
            amp = 0.25 + 0.75 * g.unit()
            decay = 0.0015 + 0.004 * g.unit()
            freq = 1800 * 2 ** (1.6 * g.signed())
            gl, gr = pan(0.9 * g.signed())
        sa, sb = signed_of(a), signed_of(b)
        bl = 0.55 * hl.k * hl.step(sa)[0] + 0.35 * wl.k * wl.step(sa)[0]
        br = 0.55 * hr.k * hr.step(sb)[0] + 0.35 * wr.k * wr.step(sb)[0]
        x = amp * g.signed()
        amp *= math.exp(-1 / (decay * RATE))
        drop.set(freq, 2.2)
        y = drop.k * drop.step(x)[0]
        main.l[i] = bl + 0.8 * gl * y
        main.r[i] = br + 0.8 * gr * y
    normalise(main)
    reverb(main, 0.5, 0.6, 0.12, 300)
    return main, -3, 0


RECIPES = [
    ("slash", slash, 4), ("slasher", slasher, 3), ("cursor", cursor, 3), ("select", select, 2),
    ("claw", claw, 3), ("dissolve", dissolve, 3), ("grind", grind, 2), ("wind", wind, 3),
    ("blow", blow, 3), ("gnash", gnash, 2), ("rod", rod, 3), ("fire", fire, 2), ("heal", heal, 2),
    ("cast", cast, 2), ("shot", shot, 3), ("glimmer", glimmer, 2), ("swipe", swipe, 3),
    ("healcast", healcast, 2), ("miss", miss, 2), ("gravity", gravity, 3), ("recover", recover, 2),
    ("breath", breath, 2), ("buff", buff, 2), ("surge", surge, 2), ("zap", zap, 2),
    ("rocket", rocket, 3), ("blast", blast, 3), ("spark", spark, 3), ("radiance", radiance, 2),
    ("current", current, 2), ("holy", holy, 2), ("sonic", sonic, 2), ("thunder", thunder, 4),
    ("rain", rain, 1),
]
BY_NAME = {name: fn for name, fn, _ in RECIPES}


def slice_length(frames):
    """At most 48 slices, none shorter than 2,048 frames."""
    return max(2048, -(-frames // 48))


def fingerprint(name, variant):
    buf, level, drive = BY_NAME[name](variant)
    left, right = finish(buf, level, drive)
    n = len(left)
    step = slice_length(n)
    values = []
    for a in range(0, n - step + 1, step):
        for ch in (left, right):
            s = ch[a:a + step]
            rms = math.sqrt(sum(x * x for x in s) / step)
            diff = math.sqrt(sum((s[i] - s[i - 1]) ** 2 for i in range(1, step)) / (step - 1))
            values += [rms, diff]
    return f"{name} {variant} {n} {step} " + " ".join(f"{x:.1f}" for x in values)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    work = [(name, v) for name, _, count in RECIPES for v in range(count)]
    with multiprocessing.Pool(args.jobs) as pool:
        lines = pool.starmap(fingerprint, work)
    print("# Fingerprints of every recipe variant from tools/sfx_model.py: recipe, variant,")
    print("# frames, slice length, then per slice RMS and difference RMS, left then right.")
    for line in lines:
        print(line)


if __name__ == "__main__":
    main()
