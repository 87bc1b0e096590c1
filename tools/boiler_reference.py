#!/usr/bin/env python3
"""A second, separate working of the boiler calculation, for checking the program's figures.

Usage: boiler_reference.py binpstm.bin [name=value ...]

Works the firebed, firebox, firetube, pressure loss and front-end models and the driver's own
steps from their formulas, on a design given as the dialogs' fields (pressure, grate, tubes,
length, bore, firebox, choke, nozzle, coal, bed, cv, ratio, excess, loading), and prints the
fourteen results as the boiler dialog shows them: control, text, full value.
"""
import math, struct, sys

table_file = sys.argv[1]
raw = open(table_file, 'rb').read()
assert len(raw) == 21000
T = [struct.unpack_from('<7d', raw, 56 * i) for i in range(375)]

def lookup_p(key):
    i = 0
    while key > T[i][6] and i <= 373:
        i += 1
    assert i > 0
    index = (i - 1) + (key - T[i-1][6]) / (T[i][6] - T[i-1][6])
    assert index < 374
    k = int(index)
    v = [T[k][j] + (index - k) * (T[k+1][j] - T[k][j]) for j in range(7)]
    return v, index

def design(d):
    # locomotive data dialog
    p = d['pressure']; grate = d['grate']; ntubes = int(d['tubes']); L_in = d['length']
    bore_in = d['bore']; firebox = d['firebox']; choke = d['choke']; nozzle = d['nozzle']
    coal = d['coal']; bed = d['bed']; cv = d['cv']; ratio = d['ratio']; excess = d['excess']
    loading = d['loading']

    G = loading * 0.001357
    q = cv * 2.325
    # firebed
    A = grate / 39.37 / 39.37
    r = ratio
    a = (1 + excess / 100) * 11.4
    gasflow = (a + 1) * A * G
    t = 1.0
    n = 0
    while True:
        n += 1
        tp = t
        heat_released = q * G * grate / 39.37 / 39.37
        F = (t + 273) ** 4 * 5.66e-11 + (a * G) * (t * r - 20) - q * G
        S = (t + 273) ** 3 * 2.264e-10 + a * G * r
        t = t - F / S
        assert n < 100
        if abs(1 - tp / t) < 1e-6:
            break
    fire = t
    firegas = t * r
    radiant = (t + 273) ** 4 * 5.66e-11 * A
    # firebox
    pabs = (p + 14.7) / 145
    v, tsat = lookup_p(pabs)
    h = v[3]
    Ag = grate / 39.37 / 39.37
    Af = firebox / 39.37 / 39.37
    m = gasflow
    T0 = ratio * fire
    Lc = ((Af - Ag) / 4) / math.sqrt(Ag)
    Tt = T0 - 100
    Tprev = 0.0
    while abs(Tt - Tprev) / Tt >= 1e-4:
        Tm = (T0 + Tt) / 2
        dT = Tm - tsat
        Ra = dT / (Tm + 273) * 9.81 * 0.7 / 1e-8 * Lc ** 3
        Nu = 0.75 * Ra ** 0.25
        hc = Nu * 7e-05 / Lc
        Q = hc * Af * dT
        Tprev = Tt
        Tt = T0 - Q / (m * 1.0)
    inlet = Tt
    conv = Q
    # tubes
    def mu(x):
        return 2158.17 / (x + 390) * ((x + 273) / 600) ** 1.5 * 1e-5
    L = L_in / 39.37
    d = bore_in / 39.37
    N = int(L / d)
    Gt = m / (ntubes * 3.14159 / 4 * d * d)
    factors = [2.0, 2.0, 1.7, 1.45, 1.35, 1.27, 1.2, 1.15, 1.12]
    def lam(Re, x, step):
        Pr = 0.7
        X = (2 * step) / Re / Pr
        if X < 0.005:
            X = 0.005
        if X > 0.2:
            Nu = 3.66
        else:
            l = math.log(1000 * X)
            Nu = 24.936 - 11.547 * l + 2.1119 * l ** 2 - 0.1304 * l ** 3
        return Nu / Re / Pr * (mu(x) / mu(tsat)) ** 0.14
    def turb(Re, x, step):
        Pr = 0.7
        f = factors[step - 1] if 1 <= step <= 9 else 1.1
        return f * 0.02 * Re ** -0.2 * Pr ** -0.4
    x = inlet
    Re = None
    for step in range(1, N + 2):
        Re = Gt * d / mu(x)
        if Re <= 2000:
            St = lam(Re, x, step)
        elif Re >= 10000:
            St = turb(Re, x, step)
        else:
            w = (Re - 2000) / 8000
            St = (1 - w) * lam(2000, x, step) + w * turb(10000, x, step)
        x = x - 4 * St * (x - tsat)
    smokebox = x
    reynolds = Re
    # pressure losses
    T1 = inlet; T2 = smokebox
    Tm = (T1 + T2) / 2
    Gl = m / (ntubes * 3.14159 / 4 * d * d)
    Rel = Gl * d / mu(Tm)
    if Rel > 2000:
        f = 0.079 / Rel ** 0.25
    else:
        xl = math.log(Rel * d / L)
        f = (12.308 + 5.853 * xl - 2.193 * xl ** 2 + 0.4595 * xl ** 3) / Rel
    rho = 352.17 / (Tm + 273)
    tubeloss = Gl ** 2 / rho * (2 * f * L / d + (T2 - T1) / (Tm + 273) + (T1 + 273) / (Tm + 273))
    Tf = firegas
    dc = coal / 39.37; zb = bed / 39.37
    Tb = (Tf + 20) / 2
    Gb = m / Ag
    Reb = Gb * dc / mu(Tb)
    rhob = 352.17 / (Tb + 273)
    bedloss = Gb ** 2 / rhob * ((1600 / Reb + 25) * zb / dc + (Tf - 20) / (Tb + 273))
    # driver
    A2 = grate / 39.37 / 39.37
    heat_to_steam = q * G * A2 - m * 1 * (smokebox - 20)
    evap = heat_to_steam / (h - 63)
    rho_s = 0.5977286312014345
    dn = nozzle / 39.37; dch = choke / 39.37
    An = dn * 0.7853975 * dn
    vj = evap / An / rho_s
    draught = rho_s * 0.685 * vj * vj / 2 * dn * dn / dch / dch
    p0 = 0.1013
    Gn = evap / An
    pv = (h * 0.2976 + (-550.6) - h * 1.062e-05 * h) * 1000
    s = Gn * 0.11538461538461539 * Gn * pv / (p0 * 1000000.0) / (p0 * 1000000.0)
    y = math.sqrt(s + 0.25) + 0.5
    blast = (p0 * y ** 4.333333333333334 - 0.1013) * 145
    eff = heat_to_steam / heat_released * 100
    fbvac = -bedloss / 9.81 / 25.4
    sbvac = -(bedloss + tubeloss) / 9.81 / 25.4
    shown = [
        (210, fire, 0), (219, 7934 * evap, 1), (211, inlet, 1), (212, smokebox, 1),
        (218, 7934 * m, 1), (222, heat_to_steam, 2), (220, radiant, 1), (221, conv, 1),
        (213, -fbvac, 2), (214, -sbvac, 2), (215, blast, 2), (223, eff, 2),
        (224, reynolds, 2), (226, draught / 9.81 / 25.4, 2),
    ]
    for c, val, dec in shown:
        print(c, '%.*f' % (dec, val), repr(val))
    print('steps', n, 'tsat', tsat, 'h', h, 'N', N)

d = dict(pressure=225, grate=5940, tubes=121, length=228, bore=2, firebox=28800, choke=16,
         nozzle=5, coal=1.5, bed=6, cv=13000, ratio=1.0, excess=50, loading=25)
for arg in sys.argv[2:]:
    key, value = arg.split('=')
    d[key] = float(value)
design(d)
