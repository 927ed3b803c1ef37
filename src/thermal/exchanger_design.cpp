// Design of a heat-transferring component: the heat-transfer coefficient k or the area A from
// Q = k A dT_log, with the duty Q taken from the component, from a stream balance, or asked.
#include <cmath>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "thermal/thermal_steps.h"

namespace veskaro {

float log_mean_temperature_difference(float t1_in, float t1_out, float t2_in, float t2_out) {
  float d_big = std::fabs(t1_in - t2_out);
  float d_small = std::fabs(t2_in - t1_out);
  if (d_small > d_big) std::swap(d_small, d_big);
  if (d_small == d_big) d_big *= 1.1f;
  const float ratio = d_big / d_small;
  return (d_big - d_small) / std::log(ratio);
}

bool temperatures_plausible(int code, float t1_in, float t1_out, float t2_in, float t2_out) {
  if (is_jacketed_vessel(code) || is_evaporator_condenser(code)) {
    const float contents = t2_in;
    if (t1_out < t1_in) return !(contents > t1_in || contents > t1_out);
    if (t1_out > t1_in) return !(contents < t1_in || contents < t1_out);
    return true;
  }
  const bool both_cooled = t1_out < t1_in && t2_out < t2_in;
  const bool both_warmed = t1_out > t1_in && t2_out > t2_in;
  return !(both_cooled || both_warmed);
}

bool first_stream_heat_property(const ThermalRun& run, PromptKind kind) {
  if (first_stream_is_steam()) return first_stream_heat_of_evaporation(run, kind);
  if (wk_specific_heat.empty())
    return ask_into(run, kind, wk_specific_heat_x, wk_specific_heat_y, FIELD_SPECIFIC_HEAT, wk_specific_heat);
  return true;
}
bool second_stream_heat_property(const ThermalRun& run, PromptKind kind) {
  if (second_stream_is_steam()) return second_stream_heat_of_evaporation(run, kind);
  if (wk_specific_heat_stream2.empty())
    return ask_into(run, kind, wk_specific_heat_stream2_x, wk_specific_heat_stream2_y, FIELD_SPECIFIC_HEAT,
                    wk_specific_heat_stream2);
  return true;
}

StreamDutySlots first_stream_slots() {
  return {first_stream_is_steam(),       wk_mass_flow,
          wk_heat_of_evaporation,        wk_specific_heat,
          wk_temperature_stream1_inlet,  wk_temperature_stream1_outlet};
}
StreamDutySlots second_stream_slots() {
  return {second_stream_is_steam(),      wk_mass_flow_stream2,
          wk_heat_of_evaporation_stream2, wk_specific_heat_stream2,
          wk_temperature_stream2_inlet,  wk_temperature_stream2_outlet};
}

bool sensible_duty_ready(const StreamDutySlots& s) {
  return all_known({&s.specific_heat, &s.inlet_temperature, &s.outlet_temperature});
}
float sensible_duty(const StreamDutySlots& s) {
  return slot_float(s.mass_flow) * slot_float(s.specific_heat) *
         std::fabs(slot_float(s.outlet_temperature) - slot_float(s.inlet_temperature));
}
float latent_duty(const StreamDutySlots& s) { return slot_float(s.mass_flow) * slot_float(s.heat_of_evaporation); }
bool stream_duty_known(const StreamDutySlots& s) {
  return s.steam ? known(s.heat_of_evaporation) : sensible_duty_ready(s);
}
float stream_duty(const StreamDutySlots& s) { return s.steam ? latent_duty(s) : sensible_duty(s); }
float vapour_side_duty() { return slot_float(wk_mass_flow_vapour) * slot_float(wk_heat_of_evaporation_vapour); }

bool stream_balance_duty(int code, float& q) {
  if (known(wk_mass_flow) && stream_duty_known(first_stream_slots())) {
    q = stream_duty(first_stream_slots());
    return true;
  }
  if (is_evaporator_condenser(code) && known(wk_mass_flow_vapour) && known(wk_heat_of_evaporation_vapour)) {
    q = vapour_side_duty();
    return true;
  }
  if (is_heat_exchanger(code) && known(wk_mass_flow_stream2) && stream_duty_known(second_stream_slots())) {
    q = stream_duty(second_stream_slots());
    return true;
  }
  return false;
}

namespace {

// The design routine, set up for the coefficient or the area.
struct Design {
  ThermalRun run;
  std::string* given;  // the other design value: wk_heat_transfer_area or wk_heat_transfer_coefficient
  int given_field;
};


// The temperatures of one stream: of saturated steam at its inlet pressure, else asked.
bool stream_temperatures(const ThermalRun& run, PromptKind kind, bool steam, std::string& pressure,
                         std::int16_t px, std::int16_t py, const std::string& medium, const std::string& state,
                         std::string& t_in, std::int16_t tin_x, std::int16_t tin_y, std::string& t_out,
                         std::int16_t tout_x, std::int16_t tout_y) {
  if (steam) {
    // Condensing steam keeps its temperature: a known inlet temperature also stands for a
    // missing outlet temperature.
    if (known(t_in)) {
      if (t_out.empty()) t_out = t_in;
      return true;
    }
    if (pressure.empty() && !ask_into(run, kind, px, py, FIELD_PRESSURE, pressure)) return false;
    wk_pressure_lookup = pressure;
    look_up_medium_properties(pressure, "", medium, state);
    // A pressure the steam table does not hold gives no temperature: without it the stream's
    // temperatures would read as 0 K.
    if (wk_saturation_temperature_prop.empty()) {
      show_message(run.failure_message, MARK_ONE_CELL, run.x, run.y, 0, 0);
      return false;
    }
    t_in = wk_saturation_temperature_prop;
    if (t_out.empty()) t_out = wk_saturation_temperature_prop;
    return true;
  }
  if (t_in.empty() && !ask_into(run, kind, tin_x, tin_y, FIELD_TEMPERATURE, t_in)) return false;
  if (t_out.empty() && !ask_into(run, kind, tout_x, tout_y, FIELD_TEMPERATURE, t_out)) return false;
  return true;
}

// The heat of evaporation of saturated steam at its inlet pressure, the pressure asked with
// `kind` when it is missing. False when the routine ends; the slot stays empty when the steam
// table holds no value at that pressure.
bool steam_heat_of_evaporation(const ThermalRun& run, PromptKind kind, std::string& pressure, std::int16_t px,
                               std::int16_t py, const std::string& medium, const std::string& state,
                               std::string& heat_of_evaporation) {
  if (known(heat_of_evaporation)) return true;
  if (pressure.empty() && !ask_into(run, kind, px, py, FIELD_PRESSURE, pressure)) return false;
  wk_pressure_lookup = pressure;
  look_up_medium_properties(pressure, "", medium, state);
  heat_of_evaporation = wk_heat_of_evaporation_prop;
  return true;
}

}  // namespace

bool first_stream_heat_of_evaporation(const ThermalRun& run, PromptKind kind) {
  return steam_heat_of_evaporation(run, kind, wk_pressure_stream1_inlet, wk_pressure_stream1_inlet_x,
                                   wk_pressure_stream1_inlet_y, wk_medium, wk_state_stream1_inlet,
                                   wk_heat_of_evaporation);
}
bool second_stream_heat_of_evaporation(const ThermalRun& run, PromptKind kind) {
  return steam_heat_of_evaporation(run, kind, wk_pressure_stream2_inlet, wk_pressure_stream2_inlet_x,
                                   wk_pressure_stream2_inlet_y, wk_medium_stream2, wk_state_stream2_inlet,
                                   wk_heat_of_evaporation_stream2);
}

// Shared with the duty routine: the temperatures of stream 1 and, for exchangers, stream 2.
bool first_stream_temperatures(const ThermalRun& run, PromptKind kind) {
  return stream_temperatures(run, kind, first_stream_is_steam(), wk_pressure_stream1_inlet,
                             wk_pressure_stream1_inlet_x, wk_pressure_stream1_inlet_y, wk_medium,
                             wk_state_stream1_inlet, wk_temperature_stream1_inlet, wk_temperature_stream1_inlet_x,
                             wk_temperature_stream1_inlet_y, wk_temperature_stream1_outlet,
                             wk_temperature_stream1_outlet_x, wk_temperature_stream1_outlet_y);
}
bool second_stream_temperatures(const ThermalRun& run, PromptKind kind) {
  return stream_temperatures(run, kind, second_stream_is_steam(), wk_pressure_stream2_inlet,
                             wk_pressure_stream2_inlet_x, wk_pressure_stream2_inlet_y, wk_medium_stream2,
                             wk_state_stream2_inlet, wk_temperature_stream2_inlet, wk_temperature_stream2_inlet_x,
                             wk_temperature_stream2_inlet_y, wk_temperature_stream2_outlet,
                             wk_temperature_stream2_outlet_x, wk_temperature_stream2_outlet_y);
}

// The four temperatures of the mean difference: for the vessels the contents temperature stands
// for both ends of stream 2.
void design_temperatures(int code, float& t1_in, float& t1_out, float& t2_in, float& t2_out) {
  t1_in = slot_float(wk_temperature_stream1_inlet);
  t1_out = slot_float(wk_temperature_stream1_outlet);
  if (is_jacketed_vessel(code)) {
    t2_in = t2_out = slot_float(wk_temperature_reactor);
  } else if (is_evaporator_condenser(code)) {
    t2_in = t2_out = slot_float(wk_temperature_vessel);
  } else {
    t2_in = slot_float(wk_temperature_stream2_inlet);
    t2_out = slot_float(wk_temperature_stream2_outlet);
  }
}

namespace {

// Mass flow := volume flow * density of one end when both are known.
void mass_flow_from(std::string& mass_flow, const std::string& v, const std::string& rho) {
  if (known(v) && known(rho)) mass_flow = float_text(slot_float(v) * slot_float(rho));
}

// One end of a stream for the mass-flow prompts: its volume flow and density with their cells.
struct FlowEnd {
  std::string& v;
  std::int16_t vx, vy;
  std::string& rho;
  std::int16_t rx, ry;
};

FlowEnd first_inlet_end() {
  return {wk_volume_flow_stream1_inlet, wk_volume_flow_stream1_inlet_x, wk_volume_flow_stream1_inlet_y,
          wk_density_stream1_inlet, wk_density_stream1_inlet_x, wk_density_stream1_inlet_y};
}
FlowEnd first_outlet_end() {
  return {wk_volume_flow_stream1_outlet, wk_volume_flow_stream1_outlet_x, wk_volume_flow_stream1_outlet_y,
          wk_density_stream1_outlet, wk_density_stream1_outlet_x, wk_density_stream1_outlet_y};
}
FlowEnd second_inlet_end() {
  return {wk_volume_flow_stream2_inlet, wk_volume_flow_stream2_inlet_x, wk_volume_flow_stream2_inlet_y,
          wk_density_stream2_inlet, wk_density_stream2_inlet_x, wk_density_stream2_inlet_y};
}
FlowEnd second_outlet_end() {
  return {wk_volume_flow_stream2_outlet, wk_volume_flow_stream2_outlet_x, wk_volume_flow_stream2_outlet_y,
          wk_density_stream2_outlet, wk_density_stream2_outlet_x, wk_density_stream2_outlet_y};
}
FlowEnd vapour_end() {
  return {wk_volume_flow_vapour, wk_volume_flow_vapour_x, wk_volume_flow_vapour_y,
          wk_density_vapour, wk_density_vapour_x, wk_density_vapour_y};
}
FlowEnd condensate_end() {
  return {wk_volume_flow_condensate, wk_volume_flow_condensate_x, wk_volume_flow_condensate_y,
          wk_density_condensate, wk_density_condensate_x, wk_density_condensate_y};
}

// The prompt forms of one end (volume flow V, density rho), each followed by m := V rho.
enum PairForm {
  INLET_PAIR_A,   // if V or rho is known: ask V if empty, then rho if empty
  INLET_PAIR_B,   // if V or rho is known: ask V if empty, then rho if V is known and rho empty
  INLET_PAIR_C,   // if V or rho is known and V empty: ask V; if that gave V and rho is empty, ask rho
  OUTLET_PAIR_A,  // ask V if empty, then rho if empty
  OUTLET_PAIR_B,  // ask V if empty, then rho if V is known and rho empty
};

bool ask_pair(const ThermalRun& run, PairForm form, PromptKind kind, const FlowEnd& end, std::string& mass_flow) {
  const bool any = known(end.v) || known(end.rho);
  switch (form) {
    case INLET_PAIR_A:
      if (!any) break;
      [[fallthrough]];
    case OUTLET_PAIR_A:
      if (end.v.empty() && !ask_into(run, kind, end.vx, end.vy, FIELD_VOLUME_FLOW, end.v)) return false;
      if (end.rho.empty() && !ask_into(run, kind, end.rx, end.ry, FIELD_DENSITY, end.rho)) return false;
      break;
    case INLET_PAIR_B:
      if (!any) break;
      [[fallthrough]];
    case OUTLET_PAIR_B:
      if (end.v.empty() && !ask_into(run, kind, end.vx, end.vy, FIELD_VOLUME_FLOW, end.v)) return false;
      if (known(end.v) && end.rho.empty() && !ask_into(run, kind, end.rx, end.ry, FIELD_DENSITY, end.rho))
        return false;
      break;
    case INLET_PAIR_C:
      if (!any || known(end.v)) break;
      if (!ask_into(run, kind, end.vx, end.vy, FIELD_VOLUME_FLOW, end.v)) return false;
      if (known(end.v) && end.rho.empty() && !ask_into(run, kind, end.rx, end.ry, FIELD_DENSITY, end.rho))
        return false;
      break;
  }
  mass_flow_from(mass_flow, end.v, end.rho);
  return true;
}

bool ask_mass_flow(const ThermalRun& run, std::string& slot, std::int16_t px, std::int16_t py) {
  return ask_into(run, PROMPT_HELPFUL, px, py, FIELD_MASS_FLOW, slot);
}

// The chain that gives a mass flow when the duty is not known; false when the routine ends.
bool mass_flow_chain(const ThermalRun& run, int code) {
  const bool second_route = wk_heat_power_route == ROUTE_SECOND_STREAM;
  std::string& m = wk_mass_flow;
  std::string& m2 = wk_mass_flow_stream2;
  std::string& mv = wk_mass_flow_vapour;
  if (is_jacketed_vessel(code)) {
    if (m.empty() && !ask_mass_flow(run, m, wk_mass_flow_x, wk_mass_flow_y)) return false;
    if (m.empty() && !ask_pair(run, INLET_PAIR_A, PROMPT_HELPFUL, first_inlet_end(), m)) return false;
    if (m.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_REQUIRED, first_outlet_end(), m)) return false;
    return true;
  }
  if (is_evaporator_condenser(code) && !second_route) {
    if (m.empty() && mv.empty() && !ask_mass_flow(run, m, wk_mass_flow_x, wk_mass_flow_y)) return false;
    if (m.empty() && !ask_pair(run, INLET_PAIR_C, PROMPT_HELPFUL, first_inlet_end(), m)) return false;
    if (m.empty() && !ask_pair(run, OUTLET_PAIR_B, PROMPT_HELPFUL, first_outlet_end(), m)) return false;
    if (m.empty() && mv.empty()) {
      if (!ask_pair(run, INLET_PAIR_B, PROMPT_HELPFUL, vapour_end(), mv)) return false;
      if (mv.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_REQUIRED, condensate_end(), mv)) return false;
    }
    return true;
  }
  if (is_evaporator_condenser(code)) {
    if (m.empty() && mv.empty() && !ask_mass_flow(run, mv, wk_mass_flow_vapour_x, wk_mass_flow_vapour_y))
      return false;
    if (mv.empty() && !ask_pair(run, INLET_PAIR_B, PROMPT_HELPFUL, vapour_end(), mv)) return false;
    if (mv.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_HELPFUL_STRICT, condensate_end(), mv)) return false;
    return true;
  }
  if (!second_route) {
    if (m.empty() && !ask_mass_flow(run, m, wk_mass_flow_x, wk_mass_flow_y)) return false;
    if (m.empty() && !ask_pair(run, INLET_PAIR_A, PROMPT_HELPFUL, first_inlet_end(), m)) return false;
    if (m.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_HELPFUL, first_outlet_end(), m)) return false;
    if (m.empty() && m2.empty()) {
      if (!ask_pair(run, INLET_PAIR_B, PROMPT_HELPFUL, second_inlet_end(), m2)) return false;
      if (m2.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_REQUIRED, second_outlet_end(), m2)) return false;
    }
    return true;
  }
  if (m.empty() && m2.empty() && !ask_mass_flow(run, m2, wk_mass_flow_stream2_x, wk_mass_flow_stream2_y))
    return false;
  if (m2.empty() && !ask_pair(run, INLET_PAIR_B, PROMPT_HELPFUL, second_inlet_end(), m2)) return false;
  if (m2.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_HELPFUL, second_outlet_end(), m2)) return false;
  if (m.empty() && m2.empty()) {
    if (!ask_pair(run, INLET_PAIR_A, PROMPT_HELPFUL, first_inlet_end(), m)) return false;
    if (m.empty() && !ask_pair(run, OUTLET_PAIR_A, PROMPT_REQUIRED, first_outlet_end(), m)) return false;
  }
  return true;
}

// Stores k = Q / A / dT (or A = Q / k / dT) in the target field; a result that the field cannot
// hold (0 from a duty of 0, none from a zero temperature difference, one below the field's
// smallest value) is reported instead.
void store_design_result(const Design& d, float duty, float delta_t) {
  const float result = duty / slot_float(*d.given) / delta_t;
  store_result(d.run.x, d.run.y, d.run.target, result, d.run.failure_message);
}

void design_heat_transfer(const Design& d) {
  const ThermalRun& run = d.run;
  const int x = run.x, y = run.y;
  const int code = flow_sheet_grid[x][y];

  reset_calc_working_set();
  wk_end1_kind_x = static_cast<std::int16_t>(x);
  wk_end1_kind_y = static_cast<std::int16_t>(y);

  gather_component_streams(x, y, code);
  if (is_jacketed_vessel(code)) wk_temperature_reactor = component_data.get(x, y, FIELD_TEMPERATURE);
  *d.given = component_data.get(x, y, d.given_field);
  wk_heat_power = component_data.get(x, y, FIELD_HEAT_DUTY);
  if (run.target == FIELD_HEAT_TRANSFER_AREA) complete_stream_states();

  // Temperatures and the other design value; every prompt here is required.
  if (!first_stream_temperatures(run, PROMPT_REQUIRED)) return;
  if (is_jacketed_vessel(code) && wk_temperature_reactor.empty() &&
      !ask_into(run, PROMPT_REQUIRED, x, y, FIELD_TEMPERATURE, wk_temperature_reactor))
    return;
  if (is_evaporator_condenser(code) && wk_temperature_vessel.empty() &&
      !ask_into(run, PROMPT_REQUIRED, wk_temperature_vessel_x, wk_temperature_vessel_y, FIELD_TEMPERATURE,
                wk_temperature_vessel))
    return;
  if (is_heat_exchanger(code) && !second_stream_temperatures(run, PROMPT_REQUIRED)) return;
  if (d.given->empty() && !ask_into(run, PROMPT_REQUIRED, x, y, d.given_field, *d.given)) return;

  complete_stream_data();

  // The duty from a stream balance, where one needs no prompt.
  if (wk_heat_power.empty()) {
    float q = 0;
    if (stream_balance_duty(code, q)) wk_heat_power = float_text(q);
  }

  float t1_in, t1_out, t2_in, t2_out;
  design_temperatures(code, t1_in, t1_out, t2_in, t2_out);
  if (!temperatures_plausible(code, t1_in, t1_out, t2_in, t2_out)) {
    show_message(MSG_TEMPERATURE_WRONG, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  const float delta_t = log_mean_temperature_difference(t1_in, t1_out, t2_in, t2_out);

  if (wk_heat_power.empty() && !ask_into(run, PROMPT_HELPFUL, x, y, FIELD_HEAT_DUTY, wk_heat_power)) return;
  if (known(wk_heat_power)) {
    store_design_result(d, slot_float(wk_heat_power), delta_t);
    return;
  }

  choose_heat_duty_route();
  if (!mass_flow_chain(run, code)) return;

  // Specific heat of the stream that has a mass flow; for saturated steam its heat of
  // evaporation at its inlet pressure instead, since condensing steam keeps its temperature.
  if (known(wk_mass_flow)) {
    if (!first_stream_heat_property(run, PROMPT_REQUIRED)) return;
  } else if (is_evaporator_condenser(code)) {
    if (wk_heat_of_evaporation_vapour.empty() &&
        !ask_into(run, PROMPT_REQUIRED, wk_heat_of_evaporation_vapour_x, wk_heat_of_evaporation_vapour_y,
                  FIELD_HEAT_OF_EVAPORATION, wk_heat_of_evaporation_vapour))
      return;
  } else if (is_heat_exchanger(code)) {
    if (!second_stream_heat_property(run, PROMPT_REQUIRED)) return;
  }

  // A duty of 0 (steam without a heat of evaporation the table holds, equal temperatures) is
  // refused by the storing step.
  float q = 0;
  if (known(wk_mass_flow)) {
    q = stream_duty(first_stream_slots());
  } else if (is_evaporator_condenser(code)) {
    q = vapour_side_duty();
  } else if (is_heat_exchanger(code)) {
    q = stream_duty(second_stream_slots());
  }
  store_design_result(d, q, delta_t);
}

}  // namespace

void calc_heat_transfer_coefficient(int x, int y) {
  design_heat_transfer({{x, y, FIELD_HEAT_TRANSFER_COEFFICIENT, MSG_COEFFICIENT_NOT_POSSIBLE},
                        &wk_heat_transfer_area,
                        FIELD_HEAT_TRANSFER_AREA});
}

void calc_heat_transfer_area(int x, int y) {
  design_heat_transfer({{x, y, FIELD_HEAT_TRANSFER_AREA, MSG_AREA_NOT_POSSIBLE},
                        &wk_heat_transfer_coefficient,
                        FIELD_HEAT_TRANSFER_COEFFICIENT});
}

}  // namespace veskaro
