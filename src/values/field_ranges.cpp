// The range table of the numeric fields and the clamp into it.

#include "values/field_ranges.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace veskaro {

namespace {

struct FieldRange {
  double lower;
  double upper;
};

// Ranges of fields 1..29 in their internal units; slot 0 is unused.
constexpr FieldRange FIELD_RANGES[30] = {
    {0, 0},                  // 0 item tag: no range
    {0.00001, 100},          // 1 nominal diameter, m
    {0, 100000000},          // 2 pressure, Pa
    {0, 3273.15},            // 3 temperature, K (3000 °C)
    {0, 100000},             // 4 volume flow, m³/s
    {0, 10000000},           // 5 mass flow, kg/s
    {0.00001, 10000000},     // 6 velocity, m/s
    {0.0001, 1000000},       // 7 kv, m³/h
    {0.1, 10000000},         // 8 pipe length, m
    {0.1, 20000},            // 9 density, kg/m³
    {0.00001, 20},           // 10 heat-transfer coefficient, kW/(m² K)
    {0.0000001, 100000},     // 11 kinematic viscosity, m²/s
    {0.0000001, 100000},     // 12 dynamic viscosity, Pa s
    {0.00001, 100000},       // 13 heat-transfer area, m²
    {0.00001, 10000000},     // 14 heat duty, kW
    {0, 100000},             // 15 zeta
    {0.00001, 100},          // 16 roughness, mm
    {1, 2},                  // 17 adiabatic exponent
    {0.5, 5},                // 18 specific heat, kJ/(kg K)
    {0.1, 20000},            // 19 standard density, kg/m³
    {0.00001, 25000},        // 20 heat of evaporation, kJ/kg
    {0, 100000000},          // 21 inlet pressure, Pa
    {0, 100000000},          // 22 outlet pressure, Pa
    {0, 1000},               // 23 molar heat capacity, J/(mol K)
    {0, 100000},             // 24 inlet volume flow, m³/s
    {0, 100000},             // 25 outlet volume flow, m³/s
    {0, 100000000},          // 26 steam-trap inlet pressure, Pa
    {0, 100000000},          // 27 steam-trap outlet pressure, Pa
    {0, 10},                 // 28 van der Waals a
    {0, 1},                  // 29 van der Waals b
};

}  // namespace

bool field_has_range(int k) { return k >= 1 && k <= 29; }

double field_lower_bound(int k) {
  assert(field_has_range(k));
  return field_has_range(k) ? FIELD_RANGES[k].lower : 0;
}

double field_upper_bound(int k) {
  assert(field_has_range(k));
  return field_has_range(k) ? FIELD_RANGES[k].upper : 0;
}

double clamp_to_field_range(int k, double value) {
  if (!field_has_range(k)) return value;
  const FieldRange& range = FIELD_RANGES[k];
  if (!(value >= range.lower)) value = range.lower;  // also NaN
  if (value > range.upper) value = range.upper;
  return value;
}

float loaded_field_value(int k, double value) {
  if (!field_has_range(k)) return 0.0f;
  const double lower = static_cast<float>(FIELD_RANGES[k].lower);
  const double upper = static_cast<float>(FIELD_RANGES[k].upper);
  if (!(value >= lower)) value = lower;  // also NaN
  if (value > upper) value = upper;
  return static_cast<float>(value) + 0.0f;  // + 0 turns -0 into 0
}

bool field_keeps_number(int k, double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (!field_has_range(k) || !std::isfinite(value) || value > largest || value < -largest) return false;
  return loaded_field_value(k, value) == static_cast<float>(value);
}

}  // namespace veskaro
