#pragma once
// Downwash behind a straight-tapered wing (DATCOM's empirical gradient) and the
// ground-effect factor on induced flow. Lengths in m, angles in rad.

namespace downwash {

/// Aspect-ratio factor 1/A - 1/(1 + A^1.7); 0 for A <= 1e-8.
double Ka(double AR);
/// Taper factor (10 - 3 l)/7 for 0 <= l < 3.3, else 0.
double Kl(double l);
/// Tail-position factor (1 - |hh|/b) (2 lh/b)^-0.3333, never negative; 0 unless lh > 0 and b > 1e-8.
/// hh: height above the wing, lh: distance behind it, b: the wing's span.
double Kh(double hh, double lh, double b);
/// d(epsilon)/d(alpha) = 4.44 (Ka Kl Kh sqrt(cos sweep))^1.19, the wing's quarter-chord sweep.
double gradient(double AR, double taper, double hh, double lh, double b, double sweep);

}  // namespace downwash

/// Share of the free-air induced flow left at a height above the ground, for a span
/// b: (16 h/b)^2 / (1 + (16 h/b)^2).
double groundEffectFactor(double height, double span);
