// The heat duty of a heat-transferring component: every balance that needs no input is tried
// first, in a fixed order; then missing values are asked, helpful prompts before required ones.
// The first balance that succeeds stores Q in field 14 and ends the calculation.
#include <cmath>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "thermal/thermal_steps.h"

namespace veskaro {

namespace {

// Stores Q in field 14 of (x, y); a duty that the field cannot hold (0 from a zero mean
// temperature difference, equal temperatures or a zero mass flow, or no finite number) is no
// result and message 144 says so instead.
void store_duty(int x, int y, float q) {
  // The failure message passed here is the same one calc_heat_duty hands to its prompts through
  // ThermalRun, so an unusable duty and a calculation that cannot go on both report the same
  // message.
  store_result(x, y, FIELD_HEAT_DUTY, q, MSG_HEAT_DUTY_NOT_POSSIBLE);
}


// A stream without flow data: volume flows and densities at both ends empty.
bool first_stream_without_flow_data() {
  // Flow data means a volume flow or a density at either end. Mass flow is not among these four
  // slots, so a stream whose only value is its mass flow still counts as having no flow data.
  return all_empty({&wk_volume_flow_stream1_inlet, &wk_volume_flow_stream1_outlet, &wk_density_stream1_inlet,
                    &wk_density_stream1_outlet});
}
bool second_stream_without_flow_data() {
  return all_empty({&wk_volume_flow_stream2_inlet, &wk_volume_flow_stream2_outlet, &wk_density_stream2_inlet,
                    &wk_density_stream2_outlet});
}
// Unlike the two tests above, densities are not checked here; only the two volume flows of stream
// 1 decide.
bool first_stream_without_volume_flow() {
  return wk_volume_flow_stream1_inlet.empty() && wk_volume_flow_stream1_outlet.empty();
}

// These gate the sensible balances in direct_balance. A stream's mass flow is tested separately
// there, before these are consulted.
bool first_sensible_ready() { return sensible_duty_ready(first_stream_slots()); }
bool second_sensible_ready() { return sensible_duty_ready(second_stream_slots()); }

// The design temperatures of the component are all known (stream 1 and the contents, or both
// streams).
bool design_temperatures_known(int code) {
  // Both stream 1 temperatures are needed for every kind of component. The second side is then the
  // reactor temperature of a jacketed vessel, the vessel temperature of an evaporator/condenser,
  // or both stream 2 temperatures for any other kind.
  if (!known(wk_temperature_stream1_inlet) || !known(wk_temperature_stream1_outlet)) return false;
  if (is_jacketed_vessel(code)) return known(wk_temperature_reactor);
  if (is_evaporator_condenser(code)) return known(wk_temperature_vessel);
  return known(wk_temperature_stream2_inlet) && known(wk_temperature_stream2_outlet);
}

bool design_temperatures_plausible(int code) {
  float t1_in, t1_out, t2_in, t2_out;
  // The code decides which workspace temperatures fill the four outputs; the same call feeds
  // compute_heat_duty_from_exchanger.
  design_temperatures(code, t1_in, t1_out, t2_in, t2_out);
  return temperatures_plausible(code, t1_in, t1_out, t2_in, t2_out);
}

// A false result from ask_into makes every caller in this file return false, so the whole
// calculation stops at that prompt.
bool helpful(const ThermalRun& run, std::int16_t px, std::int16_t py, int missing, std::string& slot) {
  return ask_into(run, PROMPT_HELPFUL, px, py, missing, slot);
}

// The volume-flow prompts of one stream: the inlet volume flow where the inlet density is known,
// else the outlet volume flow where the outlet density is known.
bool stream_volume_flow_prompts(const ThermalRun& run, std::string& v_in, std::int16_t vin_x, std::int16_t vin_y,
                                const std::string& rho_in, std::string& v_out, std::int16_t vout_x,
                                std::int16_t vout_y, const std::string& rho_out) {
  // The inlet is tried first. The outlet prompt runs only while the inlet volume flow is still
  // empty. For example, if the inlet density is known and the user supplies the inlet volume flow,
  // the outlet is never asked.
  if (known(rho_in) && v_in.empty() && !helpful(run, vin_x, vin_y, FIELD_VOLUME_FLOW, v_in)) return false;
  if (v_in.empty() && known(rho_out) && v_out.empty() && !helpful(run, vout_x, vout_y, FIELD_VOLUME_FLOW, v_out))
    return false;
  return true;
}
bool first_volume_flow_prompts(const ThermalRun& run) {
  return stream_volume_flow_prompts(run, wk_volume_flow_stream1_inlet, wk_volume_flow_stream1_inlet_x,
                                    wk_volume_flow_stream1_inlet_y, wk_density_stream1_inlet,
                                    wk_volume_flow_stream1_outlet, wk_volume_flow_stream1_outlet_x,
                                    wk_volume_flow_stream1_outlet_y, wk_density_stream1_outlet);
}
bool second_volume_flow_prompts(const ThermalRun& run) {
  return stream_volume_flow_prompts(run, wk_volume_flow_stream2_inlet, wk_volume_flow_stream2_inlet_x,
                                    wk_volume_flow_stream2_inlet_y, wk_density_stream2_inlet,
                                    wk_volume_flow_stream2_outlet, wk_volume_flow_stream2_outlet_x,
                                    wk_volume_flow_stream2_outlet_y, wk_density_stream2_outlet);
}
bool vapour_volume_flow_prompts(const ThermalRun& run) {
  // The vapour volume flow is asked only when the vapour density is known.
  if (known(wk_density_vapour) && wk_volume_flow_vapour.empty() &&
      !helpful(run, wk_volume_flow_vapour_x, wk_volume_flow_vapour_y, FIELD_VOLUME_FLOW, wk_volume_flow_vapour))
    return false;
  // The condensate volume flow is asked only when the vapour flow, the condensate flow and the
  // condensate density are all still empty, so an answered vapour prompt suppresses it.
  if (all_empty({&wk_volume_flow_vapour, &wk_volume_flow_condensate, &wk_density_condensate}) &&
      !helpful(run, wk_volume_flow_condensate_x, wk_volume_flow_condensate_y, FIELD_VOLUME_FLOW,
               wk_volume_flow_condensate))
    return false;
  return true;
}

// The mass-flow prompts of the route; false when the routine ends.
bool mass_flow_prompts(const ThermalRun& run, int code) {
  // The route is read from the workspace, so choose_heat_duty_route must already have run;
  // calc_heat_duty calls it just before this.
  const std::string& route = wk_heat_power_route;
  const bool steam1 = first_stream_is_steam();
  const bool steam2 = second_stream_is_steam();
  if (route == ROUTE_FIRST_STREAM) {
    // Heaters and coolers are asked for a mass flow only when stream 1 lacks flow data. Other
    // kinds are also asked when stream 1 is steam, even if its volume flows or densities are
    // present.
    const bool ask = is_heater_or_cooler(code) ? first_stream_without_flow_data()
                                               : steam1 || first_stream_without_flow_data();
    if (wk_mass_flow.empty() && ask) return helpful(run, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow);
    return true;
  }
  if (route == ROUTE_SECOND_STREAM) {
    // On an evaporator/condenser, an empty vapour mass flow is asked unconditionally on this
    // route, and the heat-exchanger branch is then never reached.
    if (is_evaporator_condenser(code) && wk_mass_flow_vapour.empty())
      return helpful(run, wk_mass_flow_vapour_x, wk_mass_flow_vapour_y, FIELD_MASS_FLOW, wk_mass_flow_vapour);
    if (is_heat_exchanger(code) && wk_mass_flow_stream2.empty() && (steam2 || second_stream_without_flow_data()))
      return helpful(run, wk_mass_flow_stream2_x, wk_mass_flow_stream2_y, FIELD_MASS_FLOW, wk_mass_flow_stream2);
    return true;
  }
  // No data anywhere, or data on both streams.
  if (is_evaporator_condenser(code)) {
    // On the no-data and both-streams routes, any mass flow already present on either side means
    // no mass-flow prompt at all.
    if (!wk_mass_flow.empty() || !wk_mass_flow_vapour.empty()) return true;
    const bool vessel_side_empty =
        all_empty({&wk_volume_flow_vapour, &wk_volume_flow_condensate, &wk_density_vapour, &wk_density_condensate});
    if (steam1 || (first_stream_without_flow_data() && vessel_side_empty))
      return helpful(run, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow);
    return true;
  }
  if (is_heat_exchanger(code)) {
    if (!wk_mass_flow.empty() || !wk_mass_flow_stream2.empty()) return true;
    if (steam1) return helpful(run, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow);
    // When neither stream has flow data, stream 1 is asked first. Stream 2 is asked only if the
    // user left stream 1 empty, so at most one of the two mass flows is supplied here.
    if (first_stream_without_flow_data() && second_stream_without_flow_data()) {
      if (!helpful(run, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow)) return false;
      if (wk_mass_flow.empty())
        return helpful(run, wk_mass_flow_stream2_x, wk_mass_flow_stream2_y, FIELD_MASS_FLOW, wk_mass_flow_stream2);
    }
    return true;
  }
  // This covers heaters, coolers, jacketed vessels and any other kind not handled above.
  if (wk_mass_flow.empty() && (steam1 || first_stream_without_flow_data()))
    return helpful(run, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow);
  return true;
}

// The volume-flow prompts of the route; false when the routine ends.
bool volume_flow_prompts(const ThermalRun& run, int code) {
  const std::string& route = wk_heat_power_route;
  // A known stream 1 mass flow short-circuits the volume-flow prompts, because the mass flow is
  // what the balances use.
  if (route == ROUTE_FIRST_STREAM) return !wk_mass_flow.empty() || first_volume_flow_prompts(run);
  if (route == ROUTE_SECOND_STREAM) {
    if (is_evaporator_condenser(code) && wk_mass_flow_vapour.empty() && first_stream_without_volume_flow())
      return vapour_volume_flow_prompts(run);
    if (is_heat_exchanger(code) && wk_mass_flow_stream2.empty()) return second_volume_flow_prompts(run);
    return true;
  }
  // Heaters and coolers never get volume-flow prompts on the no-data or both-streams routes; their
  // missing values are required prompts later in calc_heat_duty.
  if (is_heater_or_cooler(code) || !wk_mass_flow.empty()) return true;
  if (!first_volume_flow_prompts(run)) return false;
  // The other side is prompted only when stream 1 still has no volume flow after its own prompts
  // and that side has no mass flow.
  if (is_evaporator_condenser(code) && wk_mass_flow_vapour.empty() && first_stream_without_volume_flow())
    return vapour_volume_flow_prompts(run);
  if (is_heat_exchanger(code) && first_stream_without_volume_flow() && wk_mass_flow_stream2.empty())
    return second_volume_flow_prompts(run);
  return true;
}

// T_in, then T_out when T_in is known (helpful prompts).
bool temperature_prompts(const ThermalRun& run, std::string& t_in, std::int16_t ix, std::int16_t iy,
                         std::string& t_out, std::int16_t ox, std::int16_t oy) {
  // An empty T_in is asked first. T_out is asked only once T_in is known, so leaving T_in empty
  // skips T_out and still returns true, letting the routine go on.
  if (t_in.empty() && !helpful(run, ix, iy, FIELD_TEMPERATURE, t_in)) return false;
  if (known(t_in) && t_out.empty() && !helpful(run, ox, oy, FIELD_TEMPERATURE, t_out)) return false;
  return true;
}

// The balances after the prompts; true when one stored Q.
bool balance_after_prompts(int x, int y, int code) {
  // If stream_balance_duty gives no duty, nothing is stored and calc_heat_duty falls through to
  // the heat-transfer route.
  float q = 0;
  if (!stream_balance_duty(code, q)) return false;
  store_duty(x, y, q);
  return true;
}

// The balances that need no prompt; true when one stored Q.
bool direct_balance(int x, int y, int code) {
  // Heaters and coolers have only the stream 1 sensible balance.
  if (is_heater_or_cooler(code)) {
    if (known(wk_mass_flow) && first_sensible_ready()) {
      compute_heat_duty_sensible_first_stream(x, y);
      return true;
    }
    return false;
  }
  if (is_evaporator_condenser(code)) {
    // For an evaporator/condenser, the latent vapour-side balance is preferred over the stream 1
    // sensible balance.
    if (known(wk_mass_flow_vapour) && known(wk_heat_of_evaporation_vapour)) {
      compute_heat_duty_latent_steam_side(x, y);
      return true;
    }
    if (known(wk_mass_flow) && first_sensible_ready()) {
      compute_heat_duty_sensible_first_stream(x, y);
      return true;
    }
    return false;
  }
  if (known(wk_mass_flow)) {
    // Among the remaining kinds, stream 1 is tried before stream 2, and latent before sensible. A
    // steam stream without a heat of evaporation falls back to the sensible check.
    if (first_stream_is_steam() && known(wk_heat_of_evaporation)) {
      compute_heat_duty_latent_first_stream(x, y);
      return true;
    }
    if (first_sensible_ready()) {
      compute_heat_duty_sensible_first_stream(x, y);
      return true;
    }
  }
  // Only a heat exchanger has a stream 2 balance. It is reached only when no stream 1 balance
  // applied.
  if (is_heat_exchanger(code) && known(wk_mass_flow_stream2)) {
    if (second_stream_is_steam() && known(wk_heat_of_evaporation_stream2)) {
      compute_heat_duty_latent_second_stream(x, y);
      return true;
    }
    if (second_sensible_ready()) {
      compute_heat_duty_sensible_second_stream(x, y);
      return true;
    }
  }
  return false;
}

}  // namespace

void compute_heat_duty_sensible_first_stream(int x, int y) {
  store_duty(x, y, sensible_duty(first_stream_slots()));
}

void compute_heat_duty_latent_first_stream(int x, int y) {
  store_duty(x, y, latent_duty(first_stream_slots()));
}

void compute_heat_duty_from_exchanger(int x, int y) {
  // The component code decides which workspace temperatures design_temperatures returns, as in
  // design_temperatures_plausible.
  const int code = flow_sheet_grid[x][y];
  float t1_in, t1_out, t2_in, t2_out;
  // The duty is area times coefficient times the log mean difference. For example, A = 10, k = 500
  // and a mean difference of 20 give Q = 100000 in the units of those fields.
  design_temperatures(code, t1_in, t1_out, t2_in, t2_out);
  // A zero terminal temperature difference leaves a mean difference of 0, or none at all.
  store_duty(x, y,
             slot_float(wk_heat_transfer_area) * slot_float(wk_heat_transfer_coefficient) *
                 log_mean_temperature_difference(t1_in, t1_out, t2_in, t2_out));
}

void compute_heat_duty_latent_steam_side(int x, int y) {
  store_duty(x, y, vapour_side_duty());
}

void compute_heat_duty_latent_second_stream(int x, int y) {
  store_duty(x, y, latent_duty(second_stream_slots()));
}

void compute_heat_duty_sensible_second_stream(int x, int y) {
  store_duty(x, y, sensible_duty(second_stream_slots()));
}

void calc_heat_duty(int x, int y) {
  // Every prompt in this run carries the component cell, the heat-duty field and message 144, so a
  // stop at any prompt reports against this component.
  const ThermalRun run{x, y, FIELD_HEAT_DUTY, MSG_HEAT_DUTY_NOT_POSSIBLE};
  const int code = flow_sheet_grid[x][y];
  const bool heater = is_heater_or_cooler(code);
  const bool exchanger = is_heat_exchanger(code);
  const bool evaporator = is_evaporator_condenser(code);

  // The reset comes before all gathering, and every later empty() or known() test reads the slots
  // it resets.
  reset_calc_working_set();
  wk_end1_kind_x = static_cast<std::int16_t>(x);
  wk_end1_kind_y = static_cast<std::int16_t>(y);

  // k and A are read only for components other than heaters and coolers; those two routes never
  // use them.
  gather_component_streams(x, y, code);
  if (!heater) {
    wk_heat_transfer_coefficient = component_data.get(x, y, FIELD_HEAT_TRANSFER_COEFFICIENT);
    wk_heat_transfer_area = component_data.get(x, y, FIELD_HEAT_TRANSFER_AREA);
  }
  if (is_jacketed_vessel(code)) wk_temperature_reactor = component_data.get(x, y, FIELD_TEMPERATURE);
  // States are completed before the data because complete_stream_data decides liquid ends by
  // comparing the state slots with STATE_WATER.
  complete_stream_states();
  complete_stream_data();

  // A balance that needs no prompt ends the calculation before any design-value check or prompt.
  if (direct_balance(x, y, code)) return;

  // From the design values, where the temperatures are known.
  if (!heater && design_temperatures_known(code)) {
    // Implausible design temperatures stop the whole calculation with a message, even if a stream
    // balance could still have given a duty.
    if (!design_temperatures_plausible(code)) {
      show_message(MSG_TEMPERATURE_WRONG, MARK_ONE_CELL, x, y, 0, 0);
      return;
    }
    // If k or A is missing, the routine goes on to the prompts. The temperatures are checked again
    // at the end, after the required prompts.
    if (known(wk_heat_transfer_coefficient) && known(wk_heat_transfer_area)) {
      compute_heat_duty_from_exchanger(x, y);
      return;
    }
  }

  // The route depends on which values are known after gathering and completion, so it must be
  // chosen before the prompt steps that read it.
  choose_heat_duty_route();
  if (!mass_flow_prompts(run, code)) return;
  if (!volume_flow_prompts(run, code)) return;

  // For heaters and coolers, the four values of the sensible balance are required prompts. An
  // empty answer or a cancelled prompt ends the routine, and with all four present the sensible
  // duty is computed directly.
  if (heater) {
    if (wk_temperature_stream1_inlet.empty() &&
        !ask_into(run, PROMPT_REQUIRED, wk_temperature_stream1_inlet_x, wk_temperature_stream1_inlet_y,
                  FIELD_TEMPERATURE, wk_temperature_stream1_inlet))
      return;
    if (wk_temperature_stream1_outlet.empty() &&
        !ask_into(run, PROMPT_REQUIRED, wk_temperature_stream1_outlet_x, wk_temperature_stream1_outlet_y,
                  FIELD_TEMPERATURE, wk_temperature_stream1_outlet))
      return;
    if (wk_mass_flow.empty() &&
        !ask_into(run, PROMPT_REQUIRED, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow))
      return;
    if (wk_specific_heat.empty() &&
        !ask_into(run, PROMPT_REQUIRED, wk_specific_heat_x, wk_specific_heat_y, FIELD_SPECIFIC_HEAT,
                  wk_specific_heat))
      return;
    compute_heat_duty_sensible_first_stream(x, y);
    return;
  }

  // Mass flows from the volume flows (the outlet pair wins).
  if (known(wk_volume_flow_stream1_inlet) && known(wk_density_stream1_inlet))
    wk_mass_flow = float_text(slot_float(wk_volume_flow_stream1_inlet) * slot_float(wk_density_stream1_inlet));
  if (known(wk_volume_flow_stream1_outlet) && known(wk_density_stream1_outlet))
    wk_mass_flow =
        float_text(slot_float(wk_volume_flow_stream1_outlet) * slot_float(wk_density_stream1_outlet));
  if (exchanger) {
    if (known(wk_volume_flow_stream2_inlet) && known(wk_density_stream2_inlet))
      wk_mass_flow_stream2 =
          float_text(slot_float(wk_volume_flow_stream2_inlet) * slot_float(wk_density_stream2_inlet));
    if (known(wk_volume_flow_stream2_outlet) && known(wk_density_stream2_outlet))
      wk_mass_flow_stream2 =
          float_text(slot_float(wk_volume_flow_stream2_outlet) * slot_float(wk_density_stream2_outlet));
  }

  // Specific heat or heat of evaporation.
  if (known(wk_mass_flow) && !first_stream_heat_property(run, PROMPT_HELPFUL)) return;
  if (evaporator && known(wk_mass_flow_vapour) && wk_mass_flow.empty() && wk_heat_of_evaporation_vapour.empty() &&
      !helpful(run, wk_heat_of_evaporation_vapour_x, wk_heat_of_evaporation_vapour_y, FIELD_HEAT_OF_EVAPORATION,
               wk_heat_of_evaporation_vapour))
    return;
  if (exchanger && known(wk_mass_flow_stream2) && wk_mass_flow.empty() &&
      !second_stream_heat_property(run, PROMPT_HELPFUL))
    return;

  // Temperatures of a stream that has a mass flow and a specific heat.
  if (known(wk_mass_flow) && !first_stream_is_steam() && known(wk_specific_heat) &&
      !temperature_prompts(run, wk_temperature_stream1_inlet, wk_temperature_stream1_inlet_x,
                           wk_temperature_stream1_inlet_y, wk_temperature_stream1_outlet,
                           wk_temperature_stream1_outlet_x, wk_temperature_stream1_outlet_y))
    return;
  if (exchanger && known(wk_mass_flow_stream2) && !second_stream_is_steam() && known(wk_specific_heat_stream2) &&
      !temperature_prompts(run, wk_temperature_stream2_inlet, wk_temperature_stream2_inlet_x,
                           wk_temperature_stream2_inlet_y, wk_temperature_stream2_outlet,
                           wk_temperature_stream2_outlet_x, wk_temperature_stream2_outlet_y))
    return;

  // The same stream balances are tried again with the prompted values before asking for the
  // heat-transfer data.
  if (balance_after_prompts(x, y, code)) return;

  // Last resort: k A dT_log, every prompt required.
  if (!first_stream_temperatures(run, PROMPT_REQUIRED)) return;
  if (is_jacketed_vessel(code) && wk_temperature_reactor.empty() &&
      !ask_into(run, PROMPT_REQUIRED, x, y, FIELD_TEMPERATURE, wk_temperature_reactor))
    return;
  if (evaporator && wk_temperature_vessel.empty() &&
      !ask_into(run, PROMPT_REQUIRED, wk_temperature_vessel_x, wk_temperature_vessel_y, FIELD_TEMPERATURE,
                wk_temperature_vessel))
    return;
  if (exchanger && !second_stream_temperatures(run, PROMPT_REQUIRED)) return;
  if (wk_heat_transfer_coefficient.empty() &&
      !ask_into(run, PROMPT_REQUIRED, x, y, FIELD_HEAT_TRANSFER_COEFFICIENT, wk_heat_transfer_coefficient))
    return;
  if (wk_heat_transfer_area.empty() &&
      !ask_into(run, PROMPT_REQUIRED, x, y, FIELD_HEAT_TRANSFER_AREA, wk_heat_transfer_area))
    return;
  // The prompts test only for empty slots, so values that are not known can still reach here. In
  // that case the routine ends with message 144 instead of a duty.
  if (!design_temperatures_known(code)) {
    show_message(MSG_HEAT_DUTY_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  if (!design_temperatures_plausible(code)) {
    show_message(MSG_TEMPERATURE_WRONG, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  compute_heat_duty_from_exchanger(x, y);
}

}  // namespace veskaro
