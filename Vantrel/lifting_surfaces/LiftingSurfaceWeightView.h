#pragma once
// A lifting surface as the weight-estimation methods read it.

#include "factors/WeightViews.h"

class LiftingSurfaceClass;

class LiftingSurfaceWeightView final : public LiftingSurfaceView {
public:
    explicit LiftingSurfaceWeightView(const LiftingSurfaceClass& ls) : m_ls(ls) {}
    /// A surface outside any design has no design values to weigh by: an error.
    const DrawingView& mydrawing() const override;
    PointXZ ref_point() const override;
    std::string ls_type() const override;
    bool Twin() const override;
    std::string const_type() const override;
    double ref_area() const override;
    double Span() const override;
    double semi_span() const override;
    double root_chord() const override;
    double taper_ratio() const override;
    double mean_sweep() const override;
    double mean_thickness() const override;
    double aspect_ratio() const override;
    const FuelTankView* fuel_tank() const override;
    std::string weight_est_type() const override;
    double user_def_weight() const override;

private:
    const LiftingSurfaceClass& m_ls;
};
