#pragma once
// The document's FlightCondition as the surfaces read it; sees its changes as they happen.

#include "document/FlightCondition.h"
#include "lifting_surfaces/SurfaceServices.h"

class FlightConditionView final : public IFlightCondition {
public:
    explicit FlightConditionView(const FlightCondition& fc) : m_fc(fc) {}
    double M() const override { return m_fc.M; }
    double beta() const override { return m_fc.beta; }
    double reynoldsNumber(double Length) const override { return m_fc.reynoldsNumber(Length); }
    double Pitch() const override { return m_fc.Pitch; }
    double elevator() const override { return m_fc.elevator; }
    double Flaps() const override { return m_fc.Flaps; }
    double Height() const override { return m_fc.Height; }
    std::int32_t fc_index() const override { return m_fc.fc_index; }

private:
    const FlightCondition& m_fc;
};
