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
#include "hydraulics/gathering.h"
#include "queries/line_queries.h"
#include "queries/phase_context.h"
#include "queries/tee_balance.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "topology/calc_point_walkers.h"
#include "topology/exchanger_walker.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {

// Maps an element kind text to its single mask bit, so a row's kinds1 or kinds2 mask can be tested
// with one AND. A kind not listed gets 0, which matches no mask, so none of the element rows run
// for that end.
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

// Finds the cell where a row's line query starts, writing it to sx and sy. It returns true only
// when that cell is on the grid. end2 chooses the element at end 2 and the downstream walkers;
// otherwise end 1 and the upstream walkers are used.
bool temperature_start_cell(StartCell at, bool end2, int x, int y, int& sx, int& sy) {
  // This is the anchor cell recorded for the chosen end's element. The ANCHOR and nozzle cases are
  // measured from it.
  const int nx = end2 ? wk_end2_kind_x : wk_end1_kind_x;
  const int ny = end2 ? wk_end2_kind_y : wk_end1_kind_y;
  // A walk that does not get there leaves the found pair at this mark, which is off the sheet.
  found_x = -1;
  found_y = -1;
  // The walker cases read their result from found_x and found_y. Only the BEYOND walker's return
  // code is checked. For the exchanger-port and tee-leg walkers, a failed walk shows up only
  // through the -1 mark, which the final grid check rejects.
  switch (at) {
    // The clicked cell itself, with no walk.
    case StartCell::POINT: sx = x; sy = y; break;
    case StartCell::BEYOND:
      // Walks past the element to its far side: upstream for end 1, downstream for end 2. A
      // nonzero return gives up at once, before the grid check.
      if ((end2 ? walk_past_downstream_element(x, y) : walk_past_upstream_element(x, y)) != 0) return false;
      sx = found_x; sy = found_y;
      break;
    case StartCell::OTHER_INLET:
    case StartCell::OTHER_OUTLET:
      // The other circuit's inlet or outlet port on the exchanger at the chosen end.
      find_exchanger_other_circuit_port(x, y, at == StartCell::OTHER_INLET ? EXCHANGER_PORT_INLET : EXCHANGER_PORT_OUTLET,
                                        end2 ? EXCHANGER_AT_END2 : EXCHANGER_AT_END1);
      sx = found_x; sy = found_y;
      break;
    case StartCell::LEG_A:
      // The tee's first leg, followed downstream for end 2 and upstream for end 1.
      if (end2) follow_tee_first_leg_downstream(x, y);
      else follow_tee_first_leg_upstream(x, y);
      sx = found_x; sy = found_y;
      break;
    case StartCell::LEG_B:
      // The tee's second leg, in the same directions as the first.
      if (end2) follow_tee_second_leg_downstream(x, y);
      else follow_tee_second_leg_upstream(x, y);
      sx = found_x; sy = found_y;
      break;
    // The element's own cell. This is where its own fields are read.
    case StartCell::ANCHOR: sx = nx; sy = ny; break;
    // The nozzles are fixed offsets from the anchor. For an anchor at (10, 20), the vapour nozzle
    // cell is (11, 19) and the condensate nozzle cell is (11, 25).
    case StartCell::VAPOUR_NOZZLE: sx = nx + 1; sy = ny - 1; break;
    case StartCell::CONDENSATE_NOZZLE: sx = nx + 1; sy = ny + 5; break;
  }
  // This also catches anchors or nozzle offsets that fall off the sheet.
  return cell_on_grid(sx, sy);
}

namespace {

// These are the groups of gathered values. Each GatherRow names one group, and gathering goes
// group by group.
enum class Quantity {
  PRESSURE, TEMPERATURE, VOLUME_FLOW, MASS_FLOW, DENSITY, ELEMENT_FIELDS, ADIABATIC_EXPONENT,
  SPECIFIC_HEAT, STANDARD_DENSITY, HEAT_OF_EVAPORATION, GAS_CONSTANTS, MEDIUM, STATE,
};
// All rows of one quantity run for the point, then end 1, then end 2, before any row of the next
// quantity. This list sets that order and has one entry per Quantity value.
constexpr std::array<Quantity, 13> GATHERING_ORDER = {
    Quantity::PRESSURE, Quantity::TEMPERATURE, Quantity::VOLUME_FLOW, Quantity::MASS_FLOW, Quantity::DENSITY,
    Quantity::ELEMENT_FIELDS, Quantity::ADIABATIC_EXPONENT, Quantity::SPECIFIC_HEAT, Quantity::STANDARD_DENSITY,
    Quantity::HEAT_OF_EVAPORATION, Quantity::GAS_CONSTANTS, Quantity::MEDIUM, Quantity::STATE};


// Masks for the kinds1 and kinds2 columns. ALL_BUT_TEE is used by rows that search beyond the
// element, so those rows are skipped at a tee. PASSING_KINDS leaves out both the tee and the
// KIND_G kind.
constexpr unsigned ALL_KINDS = KIND_W | KIND_HR | KIND_HV | KIND_T | KIND_G | KIND_V | KIND_E | KIND_K;
constexpr unsigned ALL_BUT_TEE = ALL_KINDS & ~KIND_T;
constexpr unsigned PASSING_KINDS = KIND_W | KIND_HR | KIND_HV | KIND_V | KIND_E | KIND_K;
constexpr unsigned COIL_KINDS = KIND_W | KIND_HR | KIND_HV;

// A row end with this slot is skipped by gather_row, because its text pointer is null. The
// point-only rows use it for their end-2 column.
constexpr WorkSlot NO_SLOT{nullptr, nullptr, nullptr};

// Says whether the cell where a value was found is written into the slot's coordinates. END1_ONLY
// keeps the cell for end 1 but not for end 2.
enum class CellKept { BOTH, END1_ONLY, NONE };

// One gathering rule: what to find, where to start, for which element kinds, and into which
// workspace slot for each end.
struct GatherRow {
  Quantity quantity;
  // Workspace targets for end 1 and end 2. Some rows give both ends the same slot. There the end-2
  // pass runs last and its outcome is the one that stays.
  WorkSlot end1, end2;
  // The query used at each end. They differ only for the tee-leg pressures, which search upstream
  // at end 1 and downstream at end 2.
  GatherQuery source1, source2;
  StartCell at;
  bool point;            // also gathered when neither end has an element
  // Tested against element_kind_bit of each end's kind. A mask of 0 means the row runs only
  // through `point`.
  unsigned kinds1, kinds2;
  CellKept cell;
  // Nonzero only on the two stream-1 pressure rows. It names the element field read at the anchor.
  int fan_field;         // a fan's own pressure field taken before the search
};

using Q = Quantity;
using A = StartCell;

// Each row gathers one value. For example, the stream-1 inlet temperature row starts BEYOND the
// element at either end for any kind except a tee, and keeps the found cell. The first pressure
// and temperature rows, and the density and state rows marked true, have kinds 0. They run only
// when neither end has an element. The mass-flow, specific-heat, standard-density and medium rows
// marked true also match ALL_KINDS, so they run in both cases.
const GatherRow GATHER_ROWS[] = {
    // pressure
    {Q::PRESSURE, WK_POINT(wk_pressure_upstream), NO_SLOT, NEAREST_PRESSURE_UPSTREAM, NEAREST_PRESSURE_UPSTREAM, A::POINT, true, 0, 0, CellKept::BOTH, 0},
    {Q::PRESSURE, WK_POINT(wk_pressure_downstream), NO_SLOT, NEAREST_PRESSURE_DOWNSTREAM, NEAREST_PRESSURE_DOWNSTREAM, A::POINT, true, 0, 0, CellKept::BOTH, 0},
    {Q::PRESSURE, WK_SLOT(wk_pressure_stream1_inlet), WK_SLOT(wk_pressure_end2_stream1_inlet), NEAREST_PRESSURE_UPSTREAM, NEAREST_PRESSURE_UPSTREAM, A::POINT, false, PASSING_KINDS | KIND_G, PASSING_KINDS | KIND_T | KIND_G, CellKept::BOTH, FIELD_INLET_PRESSURE},
    {Q::PRESSURE, WK_SLOT(wk_pressure_stream1_outlet), WK_SLOT(wk_pressure_end2_stream1_outlet), NEAREST_PRESSURE_DOWNSTREAM, NEAREST_PRESSURE_DOWNSTREAM, A::POINT, false, PASSING_KINDS | KIND_T | KIND_G, PASSING_KINDS | KIND_G, CellKept::BOTH, FIELD_OUTLET_PRESSURE},
    {Q::PRESSURE, WK_SLOT(wk_pressure_stream2_inlet), WK_SLOT(wk_pressure_end2_stream2_inlet), NEAREST_PRESSURE_UPSTREAM, NEAREST_PRESSURE_UPSTREAM, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::PRESSURE, WK_SLOT(wk_pressure_stream2_outlet), WK_SLOT(wk_pressure_end2_stream2_outlet), NEAREST_PRESSURE_DOWNSTREAM, NEAREST_PRESSURE_DOWNSTREAM, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::PRESSURE, WK_TEXT(wk_pressure_tee), WK_TEXT(wk_pressure_end2_tee), OWN_PRESSURE, OWN_PRESSURE, A::ANCHOR, false, KIND_T, KIND_T, CellKept::NONE, 0},
    {Q::PRESSURE, WK_TEXT(wk_pressure_tee_leg_a), WK_TEXT(wk_pressure_end2_tee_leg_a), NEAREST_PRESSURE_UPSTREAM, NEAREST_PRESSURE_DOWNSTREAM, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, 0},
    {Q::PRESSURE, WK_TEXT(wk_pressure_tee_leg_b), WK_TEXT(wk_pressure_end2_tee_leg_b), NEAREST_PRESSURE_UPSTREAM, NEAREST_PRESSURE_DOWNSTREAM, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, 0},
    // temperature
    {Q::TEMPERATURE, WK_TEXT(wk_temperature), NO_SLOT, NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::POINT, true, 0, 0, CellKept::NONE, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_stream1_outlet), WK_SLOT(wk_temperature_end2_stream1_inlet), NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::BOTH, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_stream1_inlet), WK_SLOT(wk_temperature_end2_stream1_outlet), NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::BEYOND, false, ALL_BUT_TEE, ALL_BUT_TEE, CellKept::BOTH, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_stream2_inlet), WK_SLOT(wk_temperature_end2_stream2_inlet), NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_stream2_outlet), WK_SLOT(wk_temperature_end2_stream2_outlet), NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::TEMPERATURE, WK_TEXT(wk_temperature_reactor), WK_TEXT(wk_temperature_end2_reactor), OWN_TEMPERATURE, OWN_TEMPERATURE, A::ANCHOR, false, KIND_HR, KIND_HR, CellKept::NONE, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_vessel), WK_SLOT(wk_temperature_end2_vessel), TEMPERATURE_UP_THEN_DOWN, TEMPERATURE_UP_THEN_DOWN, A::ANCHOR, false, KIND_HV, KIND_HV, CellKept::BOTH, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_tee_leg_a), WK_SLOT(wk_temperature_end2_tee_leg_a), NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    {Q::TEMPERATURE, WK_SLOT(wk_temperature_tee_leg_b), WK_SLOT(wk_temperature_end2_tee_leg_b), NEAREST_TEMPERATURE, NEAREST_TEMPERATURE, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    // volume flow
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_stream1_outlet), WK_SLOT(wk_volume_flow_end2_stream1_inlet), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::BOTH, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_stream1_inlet), WK_SLOT(wk_volume_flow_end2_stream1_outlet), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::BEYOND, false, ALL_BUT_TEE, ALL_BUT_TEE, CellKept::BOTH, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_stream2_inlet), WK_SLOT(wk_volume_flow_end2_stream2_inlet), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_stream2_outlet), WK_SLOT(wk_volume_flow_end2_stream2_outlet), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_vapour), WK_SLOT(wk_volume_flow_end2_vapour), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_condensate), WK_SLOT(wk_volume_flow_end2_condensate), NEAREST_VOLUME_FLOW, NEAREST_VOLUME_FLOW, A::CONDENSATE_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_tee_leg_a), WK_SLOT(wk_volume_flow_end2_tee_leg_a), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    {Q::VOLUME_FLOW, WK_SLOT(wk_volume_flow_tee_leg_b), WK_SLOT(wk_volume_flow_end2_tee_leg_b), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    // mass flow
    {Q::MASS_FLOW, WK_SLOT(wk_mass_flow), WK_SLOT(wk_mass_flow), NEAREST_MASS_FLOW, NEAREST_MASS_FLOW, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::BOTH, 0},
    {Q::MASS_FLOW, WK_SLOT(wk_mass_flow_stream2), WK_SLOT(wk_mass_flow_end2_stream2), NEAREST_MASS_FLOW, NEAREST_MASS_FLOW, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::MASS_FLOW, WK_SLOT(wk_mass_flow_vapour), WK_SLOT(wk_mass_flow_end2_vapour), NEAREST_MASS_FLOW, NEAREST_MASS_FLOW, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, 0},
    {Q::MASS_FLOW, WK_SLOT(wk_mass_flow_tee_leg_a), WK_SLOT(wk_mass_flow_end2_tee_leg_a), NEAREST_MASS_FLOW, NEAREST_MASS_FLOW, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    {Q::MASS_FLOW, WK_SLOT(wk_mass_flow_tee_leg_b), WK_SLOT(wk_mass_flow_end2_tee_leg_b), NEAREST_MASS_FLOW, NEAREST_MASS_FLOW, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    // density
    {Q::DENSITY, WK_SLOT(wk_density), NO_SLOT, NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::POINT, true, 0, 0, CellKept::BOTH, 0},
    {Q::DENSITY, WK_SLOT(wk_density_stream1_outlet), WK_SLOT(wk_density_end2_stream1_inlet), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::END1_ONLY, 0},
    {Q::DENSITY, WK_SLOT(wk_density_stream1_inlet), WK_SLOT(wk_density_end2_stream1_outlet), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::BEYOND, false, ALL_BUT_TEE, ALL_BUT_TEE, CellKept::END1_ONLY, 0},
    {Q::DENSITY, WK_SLOT(wk_density_stream2_inlet), WK_SLOT(wk_density_end2_stream2_inlet), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::END1_ONLY, 0},
    {Q::DENSITY, WK_SLOT(wk_density_stream2_outlet), WK_SLOT(wk_density_end2_stream2_outlet), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::END1_ONLY, 0},
    {Q::DENSITY, WK_SLOT(wk_density_vapour), WK_SLOT(wk_density_end2_vapour), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, 0},
    {Q::DENSITY, WK_SLOT(wk_density_condensate), WK_SLOT(wk_density_end2_condensate), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::CONDENSATE_NOZZLE, false, KIND_HV, KIND_HV, CellKept::END1_ONLY, 0},
    {Q::DENSITY, WK_TEXT(wk_density_tee_leg_a), WK_TEXT(wk_density_end2_tee_leg_a), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, 0},
    {Q::DENSITY, WK_TEXT(wk_density_tee_leg_b), WK_TEXT(wk_density_end2_tee_leg_b), NEAREST_DENSITY_AT_SAME_CONDITIONS, NEAREST_DENSITY_AT_SAME_CONDITIONS, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, 0},
    // the element's own fields
    {Q::ELEMENT_FIELDS, WK_TEXT(wk_heat_transfer_coefficient), WK_TEXT(wk_heat_transfer_coefficient_end2), OWN_HEAT_TRANSFER_COEFFICIENT, OWN_HEAT_TRANSFER_COEFFICIENT, A::ANCHOR, false, COIL_KINDS, COIL_KINDS, CellKept::NONE, 0},
    {Q::ELEMENT_FIELDS, WK_TEXT(wk_heat_transfer_area), WK_TEXT(wk_heat_transfer_area_end2), OWN_HEAT_TRANSFER_AREA, OWN_HEAT_TRANSFER_AREA, A::ANCHOR, false, COIL_KINDS, COIL_KINDS, CellKept::NONE, 0},
    {Q::ELEMENT_FIELDS, WK_TEXT(wk_heat_power), WK_TEXT(wk_heat_power_end2), OWN_HEAT_DUTY, OWN_HEAT_DUTY, A::ANCHOR, false, COIL_KINDS | KIND_E | KIND_K, COIL_KINDS | KIND_E | KIND_K, CellKept::NONE, 0},
    // adiabatic exponent
    {Q::ADIABATIC_EXPONENT, WK_SLOT(wk_adiabatic_exponent), WK_SLOT(wk_adiabatic_exponent), NEAREST_ADIABATIC_EXPONENT, NEAREST_ADIABATIC_EXPONENT, A::POINT, false, KIND_G | KIND_V, KIND_G | KIND_V, CellKept::BOTH, 0},
    // specific heat
    {Q::SPECIFIC_HEAT, WK_SLOT(wk_specific_heat), WK_SLOT(wk_specific_heat), NEAREST_SPECIFIC_HEAT, NEAREST_SPECIFIC_HEAT, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::BOTH, 0},
    {Q::SPECIFIC_HEAT, WK_SLOT(wk_specific_heat_stream2), WK_SLOT(wk_specific_heat_end2_stream2), NEAREST_SPECIFIC_HEAT, NEAREST_SPECIFIC_HEAT, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::BOTH, 0},
    {Q::SPECIFIC_HEAT, WK_SLOT(wk_specific_heat_tee_leg_a), WK_SLOT(wk_specific_heat_end2_tee_leg_a), NEAREST_SPECIFIC_HEAT, NEAREST_SPECIFIC_HEAT, A::LEG_A, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    {Q::SPECIFIC_HEAT, WK_SLOT(wk_specific_heat_tee_leg_b), WK_SLOT(wk_specific_heat_end2_tee_leg_b), NEAREST_SPECIFIC_HEAT, NEAREST_SPECIFIC_HEAT, A::LEG_B, false, KIND_T, KIND_T, CellKept::BOTH, 0},
    // standard density
    {Q::STANDARD_DENSITY, WK_SLOT(wk_normal_density), WK_SLOT(wk_normal_density), NEAREST_STANDARD_DENSITY, NEAREST_STANDARD_DENSITY, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::BOTH, 0},
    {Q::STANDARD_DENSITY, WK_TEXT(wk_normal_density_stream2), WK_TEXT(wk_normal_density_end2_stream2), NEAREST_STANDARD_DENSITY, NEAREST_STANDARD_DENSITY, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::NONE, 0},
    {Q::STANDARD_DENSITY, WK_TEXT(wk_normal_density_tee_leg_a), WK_TEXT(wk_normal_density_end2_tee_leg_a), NEAREST_STANDARD_DENSITY, NEAREST_STANDARD_DENSITY, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, 0},
    {Q::STANDARD_DENSITY, WK_TEXT(wk_normal_density_tee_leg_b), WK_TEXT(wk_normal_density_end2_tee_leg_b), NEAREST_STANDARD_DENSITY, NEAREST_STANDARD_DENSITY, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, 0},
    // heat of evaporation
    {Q::HEAT_OF_EVAPORATION, WK_TEXT(wk_heat_of_evaporation_stream2), WK_TEXT(wk_heat_of_evaporation_end2_stream2), NEAREST_HEAT_OF_EVAPORATION, NEAREST_HEAT_OF_EVAPORATION, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::NONE, 0},
    // gas constants
    {Q::GAS_CONSTANTS, WK_SLOT(wk_molar_heat_capacity), WK_SLOT(wk_molar_heat_capacity), NEAREST_MOLAR_HEAT_CAPACITY, NEAREST_MOLAR_HEAT_CAPACITY, A::POINT, false, KIND_V, KIND_V, CellKept::BOTH, 0},
    {Q::GAS_CONSTANTS, WK_SLOT(wk_vdw_a), WK_SLOT(wk_vdw_a), NEAREST_VAN_DER_WAALS_A, NEAREST_VAN_DER_WAALS_A, A::POINT, false, KIND_V, KIND_V, CellKept::BOTH, 0},
    {Q::GAS_CONSTANTS, WK_SLOT(wk_vdw_b), WK_SLOT(wk_vdw_b), NEAREST_VAN_DER_WAALS_B, NEAREST_VAN_DER_WAALS_B, A::POINT, false, KIND_V, KIND_V, CellKept::BOTH, 0},
    // medium
    {Q::MEDIUM, WK_TEXT(wk_medium), WK_TEXT(wk_medium), NEAREST_MEDIUM, NEAREST_MEDIUM, A::POINT, true, ALL_KINDS, ALL_KINDS, CellKept::NONE, 0},
    {Q::MEDIUM, WK_TEXT(wk_medium_stream2), WK_TEXT(wk_medium_end2_stream2), NEAREST_MEDIUM, NEAREST_MEDIUM, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::NONE, 0},
    {Q::MEDIUM, WK_TEXT(wk_medium_vapour), WK_TEXT(wk_medium_end2_stream2), NEAREST_MEDIUM, NEAREST_MEDIUM, A::VAPOUR_NOZZLE, false, KIND_HV, KIND_HV, CellKept::NONE, 0},
    {Q::MEDIUM, WK_TEXT(wk_medium_tee_leg_a), WK_TEXT(wk_medium_end2_tee_leg_a), NEAREST_MEDIUM, NEAREST_MEDIUM, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, 0},
    {Q::MEDIUM, WK_TEXT(wk_medium_tee_leg_b), WK_TEXT(wk_medium_end2_tee_leg_b), NEAREST_MEDIUM, NEAREST_MEDIUM, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, 0},
    // state
    {Q::STATE, WK_TEXT(wk_state), NO_SLOT, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::POINT, true, 0, 0, CellKept::NONE, 0},
    {Q::STATE, WK_TEXT(wk_state_stream1_outlet), WK_TEXT(wk_state_end2_stream1_inlet), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::POINT, false, ALL_KINDS, ALL_KINDS, CellKept::NONE, 0},
    {Q::STATE, WK_TEXT(wk_state_stream1_inlet), WK_TEXT(wk_state_end2_stream1_outlet), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::BEYOND, false, COIL_KINDS | KIND_E | KIND_K, COIL_KINDS | KIND_E | KIND_K, CellKept::NONE, 0},
    {Q::STATE, WK_TEXT(wk_state_stream2_inlet), WK_TEXT(wk_state_end2_stream2_inlet), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::OTHER_INLET, false, KIND_W, KIND_W, CellKept::NONE, 0},
    {Q::STATE, WK_TEXT(wk_state_stream2_outlet), WK_TEXT(wk_state_end2_stream2_outlet), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::OTHER_OUTLET, false, KIND_W, KIND_W, CellKept::NONE, 0},
    {Q::STATE, WK_TEXT(wk_state_tee_leg_a), WK_TEXT(wk_state_end2_tee_leg_a), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::LEG_A, false, KIND_T, KIND_T, CellKept::NONE, 0},
    {Q::STATE, WK_TEXT(wk_state_tee_leg_b), WK_TEXT(wk_state_end2_tee_leg_b), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, A::LEG_B, false, KIND_T, KIND_T, CellKept::NONE, 0},
};

// Gathers one row for one end (or for the point when `point`).
void gather_row(const GatherRow& row, bool end2, int x, int y) {
  // Picks this end's target. For a point row, gather_temperature_inputs always passes end2 as
  // false.
  const WorkSlot& slot = end2 ? row.end2 : row.end1;
  // Skips the row at this end when there is no slot (NO_SLOT).
  if (slot.text == nullptr) return;
  // A fan's own suction or discharge pressure comes first, without a cell.
  if (row.fan_field != 0 && (end2 ? wk_end2_kind : wk_end1_kind) == ELEMENT_FAN_OR_COMPRESSOR) {
    // Reads the chosen end's anchor. An anchor off the grid gives an empty text, and then the line
    // search below still runs.
    const int nx = end2 ? wk_end2_kind_x : wk_end1_kind_x, ny = end2 ? wk_end2_kind_y : wk_end1_kind_y;
    *slot.text = cell_on_grid(nx, ny) ? component_data.get(nx, ny, row.fan_field) : std::string();
    // A pressure stored on the fan itself wins, and no cell is recorded for it. An empty field
    // falls through to the normal search.
    if (!slot.text->empty()) return;
  }
  // Placeholders. They are only read after temperature_start_cell has set them.
  int sx = 0, sy = 0;
  // If the start cell cannot be reached, the slot is cleared. This keeps a value left by an
  // earlier calculation, or by the other end of a shared slot, from standing in for this one.
  if (!temperature_start_cell(row.at, end2, x, y, sx, sy)) {
    // The walk did not reach the cell: nothing is found, and no cell is kept.
    slot.text->clear();
    return;
  }
  // With END1_ONLY, end 2 still gets the value but not the cell where it was found.
  const bool keep_cell = row.cell == CellKept::BOTH || (row.cell == CellKept::END1_ONLY && !end2);
  // A single request: this end's query, run from the start cell into this end's slot. The found
  // cell is recorded only when keep_cell is true.
  gather_inputs(sx, sy, {{slot, end2 ? row.source2 : row.source1, AT_POINT, keep_cell ? FOUND_CELL : NO_CELL}});
}

// The rows of the volume-flow completion for liquids.
struct CompletionRow {
  WorkSlot end1, end2;
  // Density and state texts for each end. stream_is_liquid reads them to decide whether the row
  // applies.
  std::string* density1;
  std::string* state1;
  std::string* density2;
  std::string* state2;
  StartCell at;
  unsigned kinds;
  // Allows the tee-balance fallback when the nearest-volume-flow search finds nothing.
  bool balances;
};

// The first two rows fill the same stream-1 slots at the point. Coil kinds, heaters and coolers
// may fall back to a tee balance; a tee itself may not.
const std::array<CompletionRow, 5> COMPLETION_ROWS = {{
    {WK_SLOT(wk_volume_flow_stream1_outlet), WK_SLOT(wk_volume_flow_end2_stream1_inlet), &wk_density_stream1_outlet, &wk_state_stream1_outlet, &wk_density_end2_stream1_inlet, &wk_state_end2_stream1_inlet, A::POINT, COIL_KINDS | KIND_E | KIND_K, true},
    {WK_SLOT(wk_volume_flow_stream1_outlet), WK_SLOT(wk_volume_flow_end2_stream1_inlet), &wk_density_stream1_outlet, &wk_state_stream1_outlet, &wk_density_end2_stream1_inlet, &wk_state_end2_stream1_inlet, A::POINT, KIND_T, false},
    {WK_SLOT(wk_volume_flow_stream2_inlet), WK_SLOT(wk_volume_flow_end2_stream2_inlet), &wk_density_stream2_inlet, &wk_state_stream2_inlet, &wk_density_end2_stream2_inlet, &wk_state_end2_stream2_inlet, A::OTHER_INLET, KIND_W, true},
    {WK_SLOT(wk_volume_flow_tee_leg_a), WK_SLOT(wk_volume_flow_end2_tee_leg_a), &wk_density_tee_leg_a, &wk_state_tee_leg_a, &wk_density_end2_tee_leg_a, &wk_state_end2_tee_leg_a, A::LEG_A, KIND_T, false},
    {WK_SLOT(wk_volume_flow_tee_leg_b), WK_SLOT(wk_volume_flow_end2_tee_leg_b), &wk_density_tee_leg_b, &wk_state_tee_leg_b, &wk_density_end2_tee_leg_b, &wk_state_end2_tee_leg_b, A::LEG_B, KIND_T, false},
}};

// Fills one volume-flow slot. Every row here has a non-null text pointer, and it is dereferenced
// without a check.
void complete_row(const CompletionRow& row, bool end2, int x, int y) {
  const WorkSlot& slot = end2 ? row.end2 : row.end1;
  // A value already gathered is kept. Only empty slots are completed.
  if (!slot.text->empty()) return;
  // Gas streams are left alone; only liquid ones are completed.
  if (!stream_is_liquid(end2 ? *row.density2 : *row.density1, end2 ? *row.state2 : *row.state1)) return;
  int sx = 0, sy = 0;
  if (!temperature_start_cell(row.at, end2, x, y, sx, sy)) return;
  // This search leaves its text in result_text and its cell in found_x and found_y. Both are read
  // right after.
  find_nearest_volume_flow(sx, sy);
  // The nearest value is taken together with the cell where it was found.
  if (!result_text.empty()) {
    *slot.text = result_text;
    *slot.x = found_x;
    *slot.y = found_y;
    return;
  }
  // Rows marked false stop here when the search found nothing.
  if (!row.balances) return;
  // Tries downstream first. The first sense that gives a value wins. The slot's cell coordinates
  // are not touched on this path.
  for (const std::string_view sense : {SENSE_DOWNSTREAM, SENSE_UPSTREAM}) {
    find_volume_flow_by_tee_balance(sx, sy, sense);
    if (!result_text.empty()) {
      *slot.text = result_text;
      return;
    }
  }
}

}  // namespace

// A stream counts as liquid when the whole part of its density is above 200, or when its state is
// STATE_WATER. For example, a density with whole part 998 is liquid; one with whole part exactly
// 200 is not, unless the state matches.
bool stream_is_liquid(const std::string& density, const std::string& state) {
  return whole_part_of_text(density) > 200 || state == STATE_WATER;
}

// Fills the workspace with every input the temperature formulas may read. The end kinds and their
// anchor cells must already be set.
void gather_temperature_inputs(int x, int y) {
  const unsigned kinds1 = element_kind_bit(wk_end1_kind);
  const unsigned kinds2 = element_kind_bit(wk_end2_kind);
  // Only when both end kinds are empty do the point rows run.
  const bool no_element = wk_end1_kind.empty() && wk_end2_kind.empty();
  // Each quantity's rows finish for the point, then end 1, then end 2, before the next quantity
  // begins.
  for (const Quantity quantity : GATHERING_ORDER) {
    if (no_element)
      for (const GatherRow& row : GATHER_ROWS)
        if (row.quantity == quantity && row.point) gather_row(row, false, x, y);
    for (const GatherRow& row : GATHER_ROWS)
      if (row.quantity == quantity && (row.kinds1 & kinds1) != 0) gather_row(row, false, x, y);
    // End 2 runs last, so in a slot shared by both ends the end-2 outcome remains.
    for (const GatherRow& row : GATHER_ROWS)
      if (row.quantity == quantity && (row.kinds2 & kinds2) != 0) gather_row(row, true, x, y);
  }
}

// Reads the density and state texts, and it completes only slots still empty. So it is meaningful
// only after gather_temperature_inputs has run for the same point.
void gather_volume_flows_for_temperature(int x, int y) {
  const unsigned kinds1 = element_kind_bit(wk_end1_kind);
  const unsigned kinds2 = element_kind_bit(wk_end2_kind);
  // End 1 rows run first, then end 2 rows. Each row applies where its kind mask matches that end's
  // element.
  for (const CompletionRow& row : COMPLETION_ROWS)
    if ((row.kinds & kinds1) != 0) complete_row(row, false, x, y);
  for (const CompletionRow& row : COMPLETION_ROWS)
    if ((row.kinds & kinds2) != 0) complete_row(row, true, x, y);
}

}  // namespace veskaro
