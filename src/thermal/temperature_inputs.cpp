// Gathering the inputs of a temperature calculation: every value the formulas may need for the
// streams around the elements at both ends, each searched by a line query from a cell that a
// walker reaches (the point, beyond the element, the other circuit's ports, the tee legs, the
// element itself or the nozzles of an evaporator/condenser). Nothing is asked or reported here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/pressure_queries.h"
#include "queries/tee_balance.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "topology/calc_point_walkers.h"
#include "topology/exchanger_walker.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {

unsigned element_kind_bit(std::string_view kind) {
  if (kind == ELEMENT_HEAT_EXCHANGER) return KIND_W;
  if (kind == ELEMENT_REACTOR_JACKET) return KIND_HR;
  if (kind == ELEMENT_EVAPORATOR_COIL) return KIND_HV;
  if (kind == ELEMENT_TEE) return KIND_T;
  if (kind == ELEMENT_FAN_OR_COMPRESSOR) return KIND_G;
  if (kind == ELEMENT_THROTTLING_VALVE) return KIND_V;
  if (kind == ELEMENT_HEATER) return KIND_E;
  if (kind == ELEMENT_COOLER) return KIND_K;
  return 0;
}

bool temperature_start_cell(StartCell at, bool end2, int x, int y, int& sx, int& sy) {
  const int nx = end2 ? wk_end2_kind_x : wk_end1_kind_x;
  const int ny = end2 ? wk_end2_kind_y : wk_end1_kind_y;
  // A walk that does not get there leaves the found pair at this mark, which is off the sheet.
  found_x = -1;
  found_y = -1;
  switch (at) {
    case StartCell::POINT: sx = x; sy = y; break;
    case StartCell::BEYOND:
      if ((end2 ? walk_past_downstream_element(x, y) : walk_past_upstream_element(x, y)) != 0) return false;
      sx = found_x; sy = found_y;
      break;
    case StartCell::OTHER_INLET:
    case StartCell::OTHER_OUTLET:
      find_exchanger_other_circuit_port(x, y, at == StartCell::OTHER_INLET ? EXCHANGER_PORT_INLET : EXCHANGER_PORT_OUTLET,
                                        end2 ? EXCHANGER_AT_END2 : EXCHANGER_AT_END1);
      sx = found_x; sy = found_y;
      break;
    case StartCell::LEG_A:
      if (end2) follow_tee_first_leg_downstream(x, y);
      else follow_tee_first_leg_upstream(x, y);
      sx = found_x; sy = found_y;
      break;
    case StartCell::LEG_B:
      if (end2) follow_tee_second_leg_downstream(x, y);
      else follow_tee_second_leg_upstream(x, y);
      sx = found_x; sy = found_y;
      break;
    case StartCell::ANCHOR: sx = nx; sy = ny; break;
    case StartCell::VAPOUR_NOZZLE: sx = nx + 1; sy = ny - 1; break;
    case StartCell::CONDENSATE_NOZZLE: sx = nx + 1; sy = ny + 5; break;
  }
  return cell_on_grid(sx, sy);
}

namespace {

enum class Quantity {
  PRESSURE, TEMPERATURE, VOLUME_FLOW, MASS_FLOW, DENSITY, ELEMENT_FIELDS, ADIABATIC_EXPONENT,
  SPECIFIC_HEAT, STANDARD_DENSITY, HEAT_OF_EVAPORATION, GAS_CONSTANTS, MEDIUM, STATE,
};
constexpr std::array<Quantity, 13> GATHERING_ORDER = {
    Quantity::PRESSURE, Quantity::TEMPERATURE, Quantity::VOLUME_FLOW, Quantity::MASS_FLOW, Quantity::DENSITY,
    Quantity::ELEMENT_FIELDS, Quantity::ADIABATIC_EXPONENT, Quantity::SPECIFIC_HEAT, Quantity::STANDARD_DENSITY,
    Quantity::HEAT_OF_EVAPORATION, Quantity::GAS_CONSTANTS, Quantity::MEDIUM, Quantity::STATE};

// Where a value comes from.
enum class Source {
  PRESSURE_UPSTREAM, PRESSURE_DOWNSTREAM, TEMPERATURE, VOLUME_FLOW_SAME, VOLUME_FLOW, MASS_FLOW, DENSITY_SAME,
  ELEMENT_FIELD, TEMPERATURE_UP_THEN_DOWN, ADIABATIC_EXPONENT, SPECIFIC_HEAT, STANDARD_DENSITY,
  HEAT_OF_EVAPORATION, MOLAR_HEAT_CAPACITY, VDW_A, VDW_B, MEDIUM, STATE_NOT_ACROSS,
};

constexpr unsigned ALL_KINDS = KIND_W | KIND_HR | KIND_HV | KIND_T | KIND_G | KIND_V | KIND_E | KIND_K;
constexpr unsigned ALL_BUT_TEE = ALL_KINDS & ~KIND_T;
constexpr unsigned PASSING_KINDS = KIND_W | KIND_HR | KIND_HV | KIND_V | KIND_E | KIND_K;
constexpr unsigned COIL_KINDS = KIND_W | KIND_HR | KIND_HV;

struct Slot {
  std::string* text;
  std::int16_t* x;
  std::int16_t* y;
};
constexpr Slot NO_SLOT{nullptr, nullptr, nullptr};

enum class CellKept { BOTH, END1_ONLY, NONE };

struct GatherRow {
  Quantity quantity;
  Slot end1, end2;
  Source source1, source2;
  int field;             // the element's field for ELEMENT_FIELD
  StartCell at;
  bool point;            // also gathered when neither end has an element
  unsigned kinds1, kinds2;
  CellKept cell;
  std::string* pressure_kind;  // the pressure-point kind of a point row
  int fan_field;         // a fan's own pressure field taken before the search
};

#define SLOT(name) Slot{&name, &name##_x, &name##_y}
#define TEXT(name) Slot{&name, nullptr, nullptr}

using Q = Quantity;
using S = Source;
using A = StartCell;

const std::array<GatherRow, 72> GATHER_ROWS = {{
    // pressure
    {Q::PRESSURE, SLOT(wk_pressure_upstream), NO_SLOT, S::PRESSURE_UPSTREAM, S::PRESSURE_UPSTREAM, 0, A::POINT, true, 0, 0, CellKept::BOTH, &wk_pressure_upstream_kind, 0},
    {Q::PRESSURE, SLOT(wk_pressure_downstream), NO_SLOT, S::PRESSURE_DOWNSTREAM, S::PRESSURE_DOWNSTREAM, 0, A::POINT, true, 0, 0, CellKept::BOTH, &wk_pressure_downstream_kind, 0},
    {Q::PRESSURE, SLOT(wk_pressure_stream1_inlet), SLOT(wk_pressure_end2_stream1_inlet), S::PRESSURE_UPSTREAM, S::PRESSURE_UPSTREAM, 0, A::POINT, false, PASSING_KINDS | KIND_G, PASSING_KINDS | KIND_T | KIND_G, CellKept::BOTH, nullptr, FIELD_INLET_PRESSURE},
    {Q::PRESSURE, SLOT(wk_pressure_stream1_outlet), SLOT(wk_pressure_end2_stream1_outlet), S::PRESSURE_DOWNSTREAM, S::PRESSURE_DOWNSTREAM, 0, A::POINT, false, PASSING_KINDS | KIND_T | KIND_G, PASSING_KINDS | KIND_G, CellKept::BOTH, nullptr, FIELD_OUTLET_PRESSURE},
    {Q::PRESSURE, SLOT(wk_pressure_stream2_inlet), SLOT(wk_pressure_end2_stream2_inlet), S::PRESSURE_UPSTREAM, S::PRESSURE_UPSTREAM, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::PRESSURE, SLOT(wk_pressure_stream2_outlet), SLOT(wk_pressure_end2_stream2_outlet), S::PRESSURE_DOWNSTREAM, S::PRESSURE_DOWNSTREAM, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::PRESSURE, TEXT(wk_pressure_tee), TEXT(wk_pressure_end2_tee), S::ELEMENT_FIELD, S::ELEMENT_FIELD, FIELD_PRESSURE, A::ANCHOR, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    {Q::PRESSURE, TEXT(wk_pressure_tee_leg_a), TEXT(wk_pressure_end2_tee_leg_a), S::PRESSURE_UPSTREAM, S::PRESSURE_DOWNSTREAM, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    {Q::PRESSURE, TEXT(wk_pressure_tee_leg_b), TEXT(wk_pressure_end2_tee_leg_b), S::PRESSURE_UPSTREAM, S::PRESSURE_DOWNSTREAM, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    // temperature
    {Q::TEMPERATURE, TEXT(wk_temperature), NO_SLOT, S::TEMPERATURE, S::TEMPERATURE, 0, A::POINT, true, 0, 0, CellKept::NONE, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_stream1_outlet), SLOT(wk_temperature_end2_stream1_inlet), S::TEMPERATURE, S::TEMPERATURE, 0, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::BOTH, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_stream1_inlet), SLOT(wk_temperature_end2_stream1_outlet), S::TEMPERATURE, S::TEMPERATURE, 0, A::BEYOND, false, ALL_BUT_TEE, ALL_BUT_TEE, CellKept::BOTH, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_stream2_inlet), SLOT(wk_temperature_end2_stream2_inlet), S::TEMPERATURE, S::TEMPERATURE, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_stream2_outlet), SLOT(wk_temperature_end2_stream2_outlet), S::TEMPERATURE, S::TEMPERATURE, 0, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::TEMPERATURE, TEXT(wk_temperature_reactor), TEXT(wk_temperature_end2_reactor), S::ELEMENT_FIELD, S::ELEMENT_FIELD, FIELD_TEMPERATURE, A::ANCHOR, false, KIND_HR, KIND_HR, CellKept::NONE, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_vessel), SLOT(wk_temperature_end2_vessel), S::TEMPERATURE_UP_THEN_DOWN, S::TEMPERATURE_UP_THEN_DOWN, 0, A::ANCHOR, false, KIND_HV, KIND_HV, CellKept::BOTH, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_tee_leg_a), SLOT(wk_temperature_end2_tee_leg_a), S::TEMPERATURE, S::TEMPERATURE, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    {Q::TEMPERATURE, SLOT(wk_temperature_tee_leg_b), SLOT(wk_temperature_end2_tee_leg_b), S::TEMPERATURE, S::TEMPERATURE, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    // volume flow
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_stream1_outlet), SLOT(wk_volume_flow_end2_stream1_inlet), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::BOTH, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_stream1_inlet), SLOT(wk_volume_flow_end2_stream1_outlet), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::BEYOND, false, ALL_BUT_TEE, ALL_BUT_TEE, CellKept::BOTH, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_stream2_inlet), SLOT(wk_volume_flow_end2_stream2_inlet), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_stream2_outlet), SLOT(wk_volume_flow_end2_stream2_outlet), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_vapour), SLOT(wk_volume_flow_end2_vapour), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_condensate), SLOT(wk_volume_flow_end2_condensate), S::VOLUME_FLOW, S::VOLUME_FLOW, 0, A::CONDENSATE_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_tee_leg_a), SLOT(wk_volume_flow_end2_tee_leg_a), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    {Q::VOLUME_FLOW, SLOT(wk_volume_flow_tee_leg_b), SLOT(wk_volume_flow_end2_tee_leg_b), S::VOLUME_FLOW_SAME, S::VOLUME_FLOW_SAME, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    // mass flow
    {Q::MASS_FLOW, SLOT(wk_mass_flow), SLOT(wk_mass_flow), S::MASS_FLOW, S::MASS_FLOW, 0, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::BOTH, nullptr, 0},
    {Q::MASS_FLOW, SLOT(wk_mass_flow_stream2), SLOT(wk_mass_flow_end2_stream2), S::MASS_FLOW, S::MASS_FLOW, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::MASS_FLOW, SLOT(wk_mass_flow_vapour), SLOT(wk_mass_flow_end2_vapour), S::MASS_FLOW, S::MASS_FLOW, 0, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, nullptr, 0},
    {Q::MASS_FLOW, SLOT(wk_mass_flow_tee_leg_a), SLOT(wk_mass_flow_end2_tee_leg_a), S::MASS_FLOW, S::MASS_FLOW, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    {Q::MASS_FLOW, SLOT(wk_mass_flow_tee_leg_b), SLOT(wk_mass_flow_end2_tee_leg_b), S::MASS_FLOW, S::MASS_FLOW, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    // density
    {Q::DENSITY, SLOT(wk_density), NO_SLOT, S::DENSITY_SAME, S::DENSITY_SAME, 0, A::POINT, true, 0, 0, CellKept::BOTH, nullptr, 0},
    {Q::DENSITY, SLOT(wk_density_stream1_outlet), SLOT(wk_density_end2_stream1_inlet), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::END1_ONLY, nullptr, 0},
    {Q::DENSITY, SLOT(wk_density_stream1_inlet), SLOT(wk_density_end2_stream1_outlet), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::BEYOND, false, ALL_BUT_TEE, ALL_BUT_TEE, CellKept::END1_ONLY, nullptr, 0},
    {Q::DENSITY, SLOT(wk_density_stream2_inlet), SLOT(wk_density_end2_stream2_inlet), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::END1_ONLY, nullptr, 0},
    {Q::DENSITY, SLOT(wk_density_stream2_outlet), SLOT(wk_density_end2_stream2_outlet), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::END1_ONLY, nullptr, 0},
    {Q::DENSITY, SLOT(wk_density_vapour), SLOT(wk_density_end2_vapour), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, nullptr, 0},
    {Q::DENSITY, SLOT(wk_density_condensate), SLOT(wk_density_end2_condensate), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::CONDENSATE_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, nullptr, 0},
    {Q::DENSITY, TEXT(wk_density_tee_leg_a), TEXT(wk_density_end2_tee_leg_a), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    {Q::DENSITY, TEXT(wk_density_tee_leg_b), TEXT(wk_density_end2_tee_leg_b), S::DENSITY_SAME, S::DENSITY_SAME, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    // the element's own fields
    {Q::ELEMENT_FIELDS, TEXT(wk_heat_transfer_coefficient), TEXT(wk_heat_transfer_coefficient_end2), S::ELEMENT_FIELD, S::ELEMENT_FIELD, FIELD_HEAT_TRANSFER_COEFFICIENT, A::ANCHOR, false, COIL_KINDS, COIL_KINDS, CellKept::NONE, nullptr, 0},
    {Q::ELEMENT_FIELDS, TEXT(wk_heat_transfer_area), TEXT(wk_heat_transfer_area_end2), S::ELEMENT_FIELD, S::ELEMENT_FIELD, FIELD_HEAT_TRANSFER_AREA, A::ANCHOR, false, COIL_KINDS, COIL_KINDS, CellKept::NONE, nullptr, 0},
    {Q::ELEMENT_FIELDS, TEXT(wk_heat_power), TEXT(wk_heat_power_end2), S::ELEMENT_FIELD, S::ELEMENT_FIELD, FIELD_HEAT_DUTY, A::ANCHOR, false, COIL_KINDS | KIND_E | KIND_K, COIL_KINDS | KIND_E | KIND_K, CellKept::NONE, nullptr, 0},
    // adiabatic exponent
    {Q::ADIABATIC_EXPONENT, SLOT(wk_adiabatic_exponent), SLOT(wk_adiabatic_exponent), S::ADIABATIC_EXPONENT, S::ADIABATIC_EXPONENT, 0, A::POINT, false, KIND_G | KIND_V, KIND_G | KIND_V, CellKept::BOTH, nullptr, 0},
    // specific heat
    {Q::SPECIFIC_HEAT, SLOT(wk_specific_heat), SLOT(wk_specific_heat), S::SPECIFIC_HEAT, S::SPECIFIC_HEAT, 0, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::BOTH, nullptr, 0},
    {Q::SPECIFIC_HEAT, SLOT(wk_specific_heat_stream2), SLOT(wk_specific_heat_end2_stream2), S::SPECIFIC_HEAT, S::SPECIFIC_HEAT, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, nullptr, 0},
    {Q::SPECIFIC_HEAT, SLOT(wk_specific_heat_tee_leg_a), SLOT(wk_specific_heat_end2_tee_leg_a), S::SPECIFIC_HEAT, S::SPECIFIC_HEAT, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    {Q::SPECIFIC_HEAT, SLOT(wk_specific_heat_tee_leg_b), SLOT(wk_specific_heat_end2_tee_leg_b), S::SPECIFIC_HEAT, S::SPECIFIC_HEAT, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, nullptr, 0},
    // standard density
    {Q::STANDARD_DENSITY, SLOT(wk_normal_density), SLOT(wk_normal_density), S::STANDARD_DENSITY, S::STANDARD_DENSITY, 0, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::BOTH, nullptr, 0},
    {Q::STANDARD_DENSITY, TEXT(wk_normal_density_stream2), TEXT(wk_normal_density_end2_stream2), S::STANDARD_DENSITY, S::STANDARD_DENSITY, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::NONE, nullptr, 0},
    {Q::STANDARD_DENSITY, TEXT(wk_normal_density_tee_leg_a), TEXT(wk_normal_density_end2_tee_leg_a), S::STANDARD_DENSITY, S::STANDARD_DENSITY, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    {Q::STANDARD_DENSITY, TEXT(wk_normal_density_tee_leg_b), TEXT(wk_normal_density_end2_tee_leg_b), S::STANDARD_DENSITY, S::STANDARD_DENSITY, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    // heat of evaporation
    {Q::HEAT_OF_EVAPORATION, TEXT(wk_heat_of_evaporation_stream2), TEXT(wk_heat_of_evaporation_end2_stream2), S::HEAT_OF_EVAPORATION, S::HEAT_OF_EVAPORATION, 0, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::NONE, nullptr, 0},
    // gas constants
    {Q::GAS_CONSTANTS, SLOT(wk_molar_heat_capacity), SLOT(wk_molar_heat_capacity), S::MOLAR_HEAT_CAPACITY, S::MOLAR_HEAT_CAPACITY, 0, A::POINT, false, KIND_V, KIND_V, CellKept::BOTH, nullptr, 0},
    {Q::GAS_CONSTANTS, SLOT(wk_vdw_a), SLOT(wk_vdw_a), S::VDW_A, S::VDW_A, 0, A::POINT, false, KIND_V, KIND_V, CellKept::BOTH, nullptr, 0},
    {Q::GAS_CONSTANTS, SLOT(wk_vdw_b), SLOT(wk_vdw_b), S::VDW_B, S::VDW_B, 0, A::POINT, false, KIND_V, KIND_V, CellKept::BOTH, nullptr, 0},
    // medium
    {Q::MEDIUM, TEXT(wk_medium), TEXT(wk_medium), S::MEDIUM, S::MEDIUM, 0, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::NONE, nullptr, 0},
    {Q::MEDIUM, TEXT(wk_medium_stream2), TEXT(wk_medium_end2_stream2), S::MEDIUM, S::MEDIUM, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::NONE, nullptr, 0},
    {Q::MEDIUM, TEXT(wk_medium_vapour), TEXT(wk_medium_end2_stream2), S::MEDIUM, S::MEDIUM, 0, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::NONE, nullptr, 0},
    {Q::MEDIUM, TEXT(wk_medium_tee_leg_a), TEXT(wk_medium_end2_tee_leg_a), S::MEDIUM, S::MEDIUM, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    {Q::MEDIUM, TEXT(wk_medium_tee_leg_b), TEXT(wk_medium_end2_tee_leg_b), S::MEDIUM, S::MEDIUM, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    // state
    {Q::STATE, TEXT(wk_state), NO_SLOT, S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::POINT, true, 0, 0, CellKept::NONE, nullptr, 0},
    {Q::STATE, TEXT(wk_state_stream1_outlet), TEXT(wk_state_end2_stream1_inlet), S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::NONE, nullptr, 0},
    {Q::STATE, TEXT(wk_state_stream1_inlet), TEXT(wk_state_end2_stream1_outlet), S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::BEYOND, false, COIL_KINDS | KIND_E | KIND_K, COIL_KINDS | KIND_E | KIND_K, CellKept::NONE, nullptr, 0},
    {Q::STATE, TEXT(wk_state_stream2_inlet), TEXT(wk_state_end2_stream2_inlet), S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::NONE, nullptr, 0},
    {Q::STATE, TEXT(wk_state_stream2_outlet), TEXT(wk_state_end2_stream2_outlet), S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::NONE, nullptr, 0},
    {Q::STATE, TEXT(wk_state_tee_leg_a), TEXT(wk_state_end2_tee_leg_a), S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
    {Q::STATE, TEXT(wk_state_tee_leg_b), TEXT(wk_state_end2_tee_leg_b), S::STATE_NOT_ACROSS, S::STATE_NOT_ACROSS, 0, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, nullptr, 0},
}};

// Runs the query of `source` at (sx, sy); the element's field for ELEMENT_FIELD.
void run_source(Source source, int field, int sx, int sy) {
  switch (source) {
    case S::PRESSURE_UPSTREAM: find_nearest_pressure_upstream(sx, sy); break;
    case S::PRESSURE_DOWNSTREAM: find_nearest_pressure_downstream(sx, sy); break;
    case S::TEMPERATURE: find_nearest_temperature(sx, sy); break;
    case S::VOLUME_FLOW_SAME: find_nearest_volume_flow_at_same_conditions(sx, sy); break;
    case S::VOLUME_FLOW: find_nearest_volume_flow(sx, sy); break;
    case S::MASS_FLOW: find_nearest_mass_flow(sx, sy); break;
    case S::DENSITY_SAME: find_nearest_density_at_same_conditions(sx, sy); break;
    case S::ELEMENT_FIELD: result_text = component_data.get(sx, sy, field); break;
    case S::TEMPERATURE_UP_THEN_DOWN: find_temperature_up_then_down(sx, sy); break;
    case S::ADIABATIC_EXPONENT: find_nearest_adiabatic_exponent(sx, sy); break;
    case S::SPECIFIC_HEAT: find_nearest_specific_heat(sx, sy); break;
    case S::STANDARD_DENSITY: find_nearest_standard_density(sx, sy); break;
    case S::HEAT_OF_EVAPORATION: find_nearest_heat_of_evaporation(sx, sy); break;
    case S::MOLAR_HEAT_CAPACITY: find_nearest_molar_heat_capacity(sx, sy); break;
    case S::VDW_A: find_nearest_van_der_waals_a(sx, sy); break;
    case S::VDW_B: find_nearest_van_der_waals_b(sx, sy); break;
    case S::MEDIUM: find_nearest_medium(sx, sy); break;
    case S::STATE_NOT_ACROSS: find_nearest_state_not_across_exchangers(sx, sy); break;
  }
}

// Gathers one row for one end (or for the point when `point`).
void gather_row(const GatherRow& row, bool end2, int x, int y) {
  const Slot& slot = end2 ? row.end2 : row.end1;
  if (slot.text == nullptr) return;
  // A fan's own suction or discharge pressure comes first, without a cell.
  if (row.fan_field != 0 && (end2 ? wk_end2_kind : wk_end1_kind) == ELEMENT_FAN_OR_COMPRESSOR) {
    const int nx = end2 ? wk_end2_kind_x : wk_end1_kind_x, ny = end2 ? wk_end2_kind_y : wk_end1_kind_y;
    *slot.text = cell_on_grid(nx, ny) ? component_data.get(nx, ny, row.fan_field) : std::string();
    if (!slot.text->empty()) return;
  }
  int sx = 0, sy = 0;
  if (!temperature_start_cell(row.at, end2, x, y, sx, sy)) {
    // The walk did not reach the cell: nothing is found, and no cell is kept.
    slot.text->clear();
    return;
  }
  run_source(end2 ? row.source2 : row.source1, row.field, sx, sy);
  *slot.text = result_text;
  const bool keep_cell = row.cell == CellKept::BOTH || (row.cell == CellKept::END1_ONLY && !end2);
  if (keep_cell && row.source1 != S::ELEMENT_FIELD && slot.x != nullptr) {
    *slot.x = found_x;
    *slot.y = found_y;
  }
  if (row.pressure_kind != nullptr) *row.pressure_kind = found_pressure_kind;
}

// The rows of the volume-flow completion for liquids.
struct CompletionRow {
  Slot end1, end2;
  std::string* density1;
  std::string* state1;
  std::string* density2;
  std::string* state2;
  StartCell at;
  unsigned kinds;
  bool balances;
};

const std::array<CompletionRow, 5> COMPLETION_ROWS = {{
    {SLOT(wk_volume_flow_stream1_outlet), SLOT(wk_volume_flow_end2_stream1_inlet), &wk_density_stream1_outlet, &wk_state_stream1_outlet, &wk_density_end2_stream1_inlet, &wk_state_end2_stream1_inlet, A::POINT, COIL_KINDS | KIND_E | KIND_K, true},
    {SLOT(wk_volume_flow_stream1_outlet), SLOT(wk_volume_flow_end2_stream1_inlet), &wk_density_stream1_outlet, &wk_state_stream1_outlet, &wk_density_end2_stream1_inlet, &wk_state_end2_stream1_inlet, A::POINT, KIND_T, false},
    {SLOT(wk_volume_flow_stream2_inlet), SLOT(wk_volume_flow_end2_stream2_inlet), &wk_density_stream2_inlet, &wk_state_stream2_inlet, &wk_density_end2_stream2_inlet, &wk_state_end2_stream2_inlet, A::OTHER_INLET, KIND_W, true},
    {SLOT(wk_volume_flow_tee_leg_a), SLOT(wk_volume_flow_end2_tee_leg_a), &wk_density_tee_leg_a, &wk_state_tee_leg_a, &wk_density_end2_tee_leg_a, &wk_state_end2_tee_leg_a, A::LEG_A, KIND_T, false},
    {SLOT(wk_volume_flow_tee_leg_b), SLOT(wk_volume_flow_end2_tee_leg_b), &wk_density_tee_leg_b, &wk_state_tee_leg_b, &wk_density_end2_tee_leg_b, &wk_state_end2_tee_leg_b, A::LEG_B, KIND_T, false},
}};

#undef SLOT
#undef TEXT

void complete_row(const CompletionRow& row, bool end2, int x, int y) {
  const Slot& slot = end2 ? row.end2 : row.end1;
  if (!slot.text->empty()) return;
  if (!stream_is_liquid(end2 ? *row.density2 : *row.density1, end2 ? *row.state2 : *row.state1)) return;
  int sx = 0, sy = 0;
  if (!temperature_start_cell(row.at, end2, x, y, sx, sy)) return;
  find_nearest_volume_flow(sx, sy);
  if (!result_text.empty()) {
    *slot.text = result_text;
    *slot.x = found_x;
    *slot.y = found_y;
    return;
  }
  if (!row.balances) return;
  for (const std::string_view sense : {SENSE_DOWNSTREAM, SENSE_UPSTREAM}) {
    find_volume_flow_by_tee_balance(sx, sy, sense);
    if (!result_text.empty()) {
      *slot.text = result_text;
      return;
    }
  }
}

}  // namespace

bool stream_is_liquid(const std::string& density, const std::string& state) {
  return whole_part_of_text(density) > 200 || state == STATE_WATER;
}

void gather_temperature_inputs(int x, int y) {
  const unsigned kinds1 = element_kind_bit(wk_end1_kind);
  const unsigned kinds2 = element_kind_bit(wk_end2_kind);
  const bool no_element = wk_end1_kind.empty() && wk_end2_kind.empty();
  for (const Quantity quantity : GATHERING_ORDER) {
    if (no_element)
      for (const GatherRow& row : GATHER_ROWS)
        if (row.quantity == quantity && row.point) gather_row(row, false, x, y);
    for (const GatherRow& row : GATHER_ROWS)
      if (row.quantity == quantity && (row.kinds1 & kinds1) != 0) gather_row(row, false, x, y);
    for (const GatherRow& row : GATHER_ROWS)
      if (row.quantity == quantity && (row.kinds2 & kinds2) != 0) gather_row(row, true, x, y);
  }
}

void gather_volume_flows_for_temperature(int x, int y) {
  const unsigned kinds1 = element_kind_bit(wk_end1_kind);
  const unsigned kinds2 = element_kind_bit(wk_end2_kind);
  for (const CompletionRow& row : COMPLETION_ROWS)
    if ((row.kinds & kinds1) != 0) complete_row(row, false, x, y);
  for (const CompletionRow& row : COMPLETION_ROWS)
    if ((row.kinds & kinds2) != 0) complete_row(row, true, x, y);
}

}  // namespace veskaro
