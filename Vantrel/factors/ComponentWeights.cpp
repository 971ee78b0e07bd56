#include "factors/ComponentWeights.h"

#include <string>
#include <type_traits>

const WeightMethod* selectWeightMethod(std::string_view est_type, std::string_view ownChoice) {
    const std::string_view name = est_type.empty() ? ownChoice : est_type;
    if (name == raymerGAMethod) return &WeightEstimationRaymerGA::method;
    if (name == cessnaMethod) return &WeightEstimationCessna::method;
    if (name == usafMethod) return &WeightEstimationUSAF::method;
    if (name == torenbeekMethod) return &WeightEstimationTorenbeek::method;
    if (name == stintonMethod) return &WeightEstimationStinton::method;
    if (name == averageMethod) return &WeightEstimationAverage::method;
    if (name == userDefinedMethod) return nullptr;
    return &WeightEstimationAverage::method;
}

namespace {

/// A surface seen with another construction type. Weighing through it, instead of
/// changing the surface and putting the old type back, leaves nothing to restore
/// when a method fails part-way.
class WithConstType final : public LiftingSurfaceView {
public:
    WithConstType(const LiftingSurfaceView& ls, std::string_view const_type)
        : m_ls(ls), m_const_type(const_type) {}
    const DrawingView& mydrawing() const override { return m_ls.mydrawing(); }
    PointXZ ref_point() const override { return m_ls.ref_point(); }
    std::string ls_type() const override { return m_ls.ls_type(); }
    bool Twin() const override { return m_ls.Twin(); }
    std::string const_type() const override { return m_const_type; }
    double ref_area() const override { return m_ls.ref_area(); }
    double Span() const override { return m_ls.Span(); }
    double semi_span() const override { return m_ls.semi_span(); }
    double root_chord() const override { return m_ls.root_chord(); }
    double taper_ratio() const override { return m_ls.taper_ratio(); }
    double mean_sweep() const override { return m_ls.mean_sweep(); }
    double mean_thickness() const override { return m_ls.mean_thickness(); }
    double aspect_ratio() const override { return m_ls.aspect_ratio(); }
    const FuelTankView* fuel_tank() const override { return m_ls.fuel_tank(); }
    std::string weight_est_type() const override { return m_ls.weight_est_type(); }
    double user_def_weight() const override { return m_ls.user_def_weight(); }

private:
    const LiftingSurfaceView& m_ls;
    std::string m_const_type;
};

template <class Component, class Stem, class UserWeight>
double dispatch(const Component& component, std::string_view est_type, Stem stem, UserWeight userWeight) {
    const WeightMethod* method = selectWeightMethod(est_type, component.weight_est_type());
    return method ? (method->*stem)(component) : userWeight(component);
}

}  // namespace

namespace ComponentWeights {

double MainWeight(const LandingGearView& Gear, std::string_view est_type) {
    return dispatch(Gear, est_type, &WeightMethod::mainGearWeight,
                    [](const LandingGearView& g) { return g.user_def_main_weight(); });
}

double NoseWeight(const LandingGearView& Gear, std::string_view est_type) {
    return dispatch(Gear, est_type, &WeightMethod::noseGearWeight,
                    [](const LandingGearView& g) { return g.user_def_nose_weight(); });
}

double Weight(const LiftingSurfaceView& ls, std::string_view est_type, std::string_view const_type_in) {
    const auto userWeight = [](const LiftingSurfaceView& s) { return s.user_def_weight(); };
    if (const_type_in.empty())
        return dispatch(ls, est_type, &WeightMethod::liftingSurfaceWeight, userWeight);
    const WithConstType surface(ls, const_type_in);
    return dispatch<LiftingSurfaceView>(surface, est_type, &WeightMethod::liftingSurfaceWeight, userWeight);
}

double Weight(const FuselageView& fus, std::string_view est_type) {
    return dispatch(fus, est_type, &WeightMethod::fuselageWeight,
                    [](const FuselageView& f) { return f.user_weight_fuselage(); });
}

double Weight(const NacelleView& nacelle, std::string_view est_type) {
    return dispatch(nacelle, est_type, &WeightMethod::nacelleWeight,
                    [](const NacelleView& n) { return n.user_weight_nacelle(); });
}

namespace {

// The system groups weigh the fuselage's document where a method asks for it.
template <class Stem>
double systemWeight(const FuselageView& fus, std::string_view est_type, Stem stem, double userWeight) {
    const WeightMethod* method = selectWeightMethod(est_type, fus.weight_est_type());
    if (!method) return userWeight;
    if constexpr (std::is_invocable_v<decltype(method->*stem), const FuselageView&>)
        return (method->*stem)(fus);
    else
        return (method->*stem)(fus.mydrawing());
}

}  // namespace

double weight_avionics(const FuselageView& fus, std::string_view est_type) {
    return systemWeight(fus, est_type, &WeightMethod::avionicsWeight, fus.user_weight_avionics());
}

double weight_furnishings(const FuselageView& fus, std::string_view est_type) {
    return systemWeight(fus, est_type, &WeightMethod::furnishingsWeight, fus.user_weight_furnishings());
}

double weight_electrical(const FuselageView& fus, std::string_view est_type) {
    return systemWeight(fus, est_type, &WeightMethod::electricalSystemWeight, fus.user_weight_electrical());
}

double weight_flight_controls(const FuselageView& fus, std::string_view est_type) {
    return systemWeight(fus, est_type, &WeightMethod::flightControlsWeight, fus.user_weight_flight_controls());
}

double weight_fuel_system(const FuselageView& fus, std::string_view est_type) {
    return systemWeight(fus, est_type, &WeightMethod::fuelSystemWeight, fus.user_weight_fuel_system());
}

}  // namespace ComponentWeights
