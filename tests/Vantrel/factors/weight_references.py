#!/usr/bin/python3
"""Reference component weights of the 172-class design of FakeDesign.cpp, from the
published relations in their own units (lb, ft, ft^2, lb/ft^2, in, kt, US gal),
converted with exact unit definitions. Prints the rows of WeightTextbookTest.cpp.

Sources:
  Cessna, USAF, Torenbeek: J. Roskam, Airplane Design Part V, Component Weight
      Estimation (general-aviation Cessna and USAF methods; Torenbeek wing,
      empennage and systems).
  Raymer: D. P. Raymer, Aircraft Design: A Conceptual Approach, general-aviation
      weights, eq. 15.46 to 15.58.
"""
from math import atan, cos, tan, pi, sqrt
from scipy.special import ellipe

LB, FT = 0.45359237, 0.3048            # kg per lb, m per ft
PSF = 47.880259                        # Pa per lb/ft^2
INCH, GAL, KT = 0.0254, 3.785411784e-3, 1852.0 / 3600.0
def kg(w_lb): return w_lb * LB

# The design (SI), as FakeDesign.cpp builds it.
W, limit, V, Ngear = 1043.0, 3.8, 62.8, 3.0
Nz = 1.5 * limit
q = 0.5 * 1.225 * V * V                # sea-level standard density
wing = dict(S=16.2, b=11.0, semi=5.5, cr=1.63, taper=0.67, sweep=0.0, tc=0.12, x=2.5)
ht = dict(S=2.0, b=3.45, cr=0.66, taper=0.8, sweep=0.05, tc=0.09, x=7.3)
vt = dict(S=1.04, b=1.5, cr=1.0, taper=0.45, sweep=0.6, tc=0.09)
for s in (wing, ht, vt): s['A'] = s['b'] ** 2 / s['S']
L, H, B, Swet = 8.28, 1.45, 1.1, 26.0
main_len, nose_len = 0.55, 0.5         # fuselage bottom above the wheel points, m
seats, fuel_m3, tanks, engines = 4, 0.212, 1, 1
fuel_kg = fuel_m3 * 702.181381

Wl, qp = W / LB, q / PSF
a, b = H / 2, B / 2                    # exact perimeter of the elliptic section
perimeter = 4 * a * ellipe(1 - (b / a) ** 2)

rows = []
def row(method, part, value, tol): rows.append((method, part, value, tol))

# Cessna (Roskam V)
S, A = wing['S'] / FT**2, wing['A']
row('Cessna', 'wing', kg(0.04674 * Wl**0.397 * S**0.36 * Nz**0.397 * A**1.712), 0.5)
S, A, t = ht['S'] / FT**2, ht['A'], ht['cr'] * ht['tc'] / FT
row('Cessna', 'htail', kg(3.184 * Wl**0.887 * S**0.101 * A**0.138 / (174.04 * t**0.223)), 0.5)
S, A, t = vt['S'] / FT**2, vt['A'], vt['cr'] * vt['tc'] / FT
row('Cessna', 'vtail', kg(1.68 * Wl**0.567 * S**1.249 * A**0.482 / (639.95 * t**0.747 * cos(vt['sweep'])**0.882)), 0.5)
row('Cessna', 'fuselage', kg(14.86 * Wl**0.144 * (L / perimeter)**0.778 * (L / FT)**0.383 * seats**0.455), 0.5)
row('Cessna', 'main', kg(0.013 * Wl + 0.362 * Wl**0.417 * Ngear**0.95 * (main_len / FT)**0.183), 0.5)
row('Cessna', 'nose', kg(6.2 + 0.0013 * Wl + 0.007157 * Wl**0.749 * Ngear * (nose_len / FT)**0.788), 0.5)
row('Cessna', 'avionics', kg(32.7), 0.5)
row('Cessna', 'furnishings', kg(0.412 * seats**1.145 * Wl**0.489), 0.5)
row('Cessna', 'electrical', kg(0.0268 * Wl), 0.5)
row('Cessna', 'controls', kg(0.0168 * Wl), 0.5)
row('Cessna', 'fuel', kg(0.40 * fuel_m3 / GAL), 0.5)

# Raymer GA
def raymer_tail(s, c, e_S, e_q, e_T, e_C, e_l, e_N):
    C = s['A'] / cos(s['sweep'])**2
    T = 100 * s['tc'] / cos(s['sweep'])
    return kg(c * (Nz * Wl)**e_N * qp**e_q * (s['S'] / FT**2)**e_S * T**e_T * C**e_C * s['taper']**e_l)
C, T = wing['A'] / cos(wing['sweep'])**2, 100 * wing['tc'] / cos(wing['sweep'])
row('RaymerGA', 'wing', kg(0.036 * (wing['S'] / FT**2)**0.758 * (fuel_kg / LB)**0.0035 * C**0.6 * qp**0.006
                           * wing['taper']**0.04 * T**-0.3 * (Nz * Wl)**0.49), 0.5)
row('RaymerGA', 'htail', raymer_tail(ht, 0.016, 0.896, 0.168, -0.12, 0.043, -0.02, 0.414), 0.7)
row('RaymerGA', 'vtail', raymer_tail(vt, 0.073, 0.873, 0.122, -0.49, 0.357, 0.039, 0.376), 0.7)
raymer_fus = kg(0.052 * (Swet / FT**2)**1.086 * (Nz * Wl)**0.177 * (0.66 * L / FT)**-0.051 * (L / H)**-0.072 * qp**0.241)
row('RaymerGA', 'fuselage', raymer_fus, 0.5)
row('RaymerGA', 'main', kg(0.095 * (Ngear * Wl)**0.768 * (main_len / INCH / 12)**0.409), 1.5)
row('RaymerGA', 'nose', kg(0.125 * (Ngear * Wl)**0.566 * (nose_len / INCH / 12)**0.845), 0.5)
avionics = kg(2.117 * 32.7**0.933)
fuel_system = kg(2.49 * (fuel_m3 / GAL)**0.726 * tanks**0.242 * engines**0.157)
electrical = kg(12.57 * ((fuel_system + avionics) / LB)**0.51)
row('RaymerGA', 'avionics', avionics, 0.5)
row('RaymerGA', 'furnishings', kg(0.0582 * Wl - 65), 0.5)
row('RaymerGA', 'electrical', electrical, 0.5)
row('RaymerGA', 'controls', kg(0.053 * (L / FT)**1.536 * (wing['b'] / FT)**0.371 * (Nz * Wl * 1e-4)**0.8), 1.5)
row('RaymerGA', 'fuel', fuel_system, 0.5)

# Torenbeek (Roskam V)
half_chord = atan(tan(wing['sweep']) + 0.25 * wing['cr'] / wing['semi'] * (wing['taper'] - 1))
bft, c, troot = wing['b'] / FT, cos(half_chord), wing['cr'] * wing['tc'] / FT
row('Torenbeek', 'wing', kg(0.00125 * Wl * (bft / c)**0.75 * (1 + (6.3 * c / bft)**0.5) * Nz**0.55
                           * (bft * wing['S'] / FT**2 / (troot * Wl * c))**0.3), 0.5)
empennage = kg(0.04 * (Nz * ((ht['S'] + vt['S']) / FT**2)**2)**0.75)
row('Torenbeek', 'htail', empennage * ht['S'] / (ht['S'] + vt['S']), 0.5)
row('Torenbeek', 'vtail', empennage * vt['S'] / (ht['S'] + vt['S']), 0.5)
row('Torenbeek', 'electrical', kg(0.0078 * Wl**1.2), 0.5)
row('Torenbeek', 'controls', kg(0.33 * Wl**(2 / 3)), 0.5)
row('Torenbeek', 'fuel', kg(2 * (fuel_m3 / GAL)**0.667), 0.5)

# USAF (Roskam V); the wing with the square of the cosine of the sweep
Wn = Wl * Nz / 1e5
def usaf_gear(length): return kg(0.054 * (length / INCH)**0.501 * (Ngear * Wl)**0.684)
row('USAF', 'main', 0.7 * usaf_gear(main_len), 0.5)
row('USAF', 'nose', 0.3 * usaf_gear(nose_len), 0.5)
row('USAF', 'wing', kg(96.948 * (Wn**0.65 * (wing['A'] / cos(wing['sweep'])**2)**0.57 * (wing['S'] / FT**2 / 100)**0.61
                                 * ((1 + wing['taper']) / (2 * wing['tc']))**0.36 * (1 + V / KT / 0.9 / 500)**0.5)**0.993), 0.5)
lh = abs(ht['x'] - wing['x']) / FT
row('USAF', 'htail', kg(127 * (Wn**0.87 * (ht['S'] / FT**2 / 100)**1.2 * 0.289 * (lh / 10)**0.483
                               * (ht['b'] / (ht['cr'] * ht['tc']))**0.5)**0.458), 0.5)
row('USAF', 'vtail', kg(98.5 * (Wn**0.87 * (vt['S'] / FT**2 / 100)**1.2 * 0.289 * (vt['b'] / (vt['cr'] * vt['tc']))**0.5)**0.458), 0.5)
row('USAF', 'fuselage', kg(200 * (Wn**0.286 * (L / FT / 10)**0.857 * ((H + B) / FT / 10) * (V / KT / 100)**0.338)**1.1), 0.5)
row('USAF', 'avionics', avionics, 0.5)
row('USAF', 'furnishings', kg(34.5 * 2 * qp**0.25) + 14.53 * (seats - 2) + 0.00077 * W, 0.5)
row('USAF', 'electrical', kg(426 * ((fuel_system + avionics) / LB / 1000)**0.51), 0.5)
row('USAF', 'controls', kg(1.066 * Wl**0.626), 0.5)
row('USAF', 'fuel', fuel_system, 0.5)

for method, part, value, tol in rows:
    print(f'        {{"{method}", Component::{part}, {value:.4f}, {tol}}},')

# The same fuselage under a low wing (WeightMethodsTest.cpp)
print(f'// Cessna low-wing fuselage: {kg(0.04682 * Wl**0.692 * (perimeter / FT)**0.374 * (L / FT)**0.59):.4f} kg')
