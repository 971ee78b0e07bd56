#pragma once
// One quarter of a body frame: the rho-conic from one end point to the other,
// tangent at each end to a side of the rectangle the two points span. rho 0.5
// is a parabola, sqrt(2) - 1 a quarter ellipse, 1 the square corner.

class clsConicInterp {
public:
    /// Sets up the quarter from (x1, y1) to (x2, y2); rho is clamped to 0.0001 .. 1.
    void initialize(double rho, double x1, double y1, double x2, double y2);
    /// The arc's point at t, from -1 (start) through 0 (shoulder) to 1 (end).
    void interpolate(double t, double& x, double& Y) const;

private:
    double cx[6] = {};
    double cy[6] = {};
    double xmid = 0.0, ymid = 0.0;
    double xx = 0.0, yy = 0.0;
    double xy = 0.0, yx = 0.0;
};
