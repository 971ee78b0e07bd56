/*
 * Gathers what one export's stages share and works out each unit factor once. It keeps references,
 * so the four arguments must outlive the context.
 */
#include "xplane_export/ExportContext.h"

#include "core/units/Ostrand.h"

namespace xplane_export {

ExportContext::ExportContext(drawing& d, const AcfTraits& traits, dorvex::IACFFile& file, LineSink& lines)
    : draw(d),
      t(traits),
      acf(file),
      notes(lines),
      mps_to_knots(Ostrand::ConvertUnits(1.0, "m/s", "knots")),
      m_to_ft(Ostrand::ConvertUnits(1.0, "m", "ft")),
      kg_to_lbs(Ostrand::ConvertUnits(1.0, "kg", "lbm")),
      rad_to_deg(Ostrand::ConvertUnits(1.0, "rad", "deg")) {}

}  // namespace xplane_export
