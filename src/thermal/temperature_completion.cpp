// Completing the gathered inputs of a temperature calculation without searching or asking:
// densities of liquid streams across an element and at a tee, mass flows from volume flow and
// density and from the balance at a tee, and the duty of an exchanger's second circuit or of the
// vessel side of an evaporator/condenser coil. Only empty slots are filled.
#include <string>

#include "app/model/keys.h"
#include "hydraulics/hydraulics.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {

namespace {

// Fills two slots from each other: the first from the second, then the second from the first.
void fill_from_each_other(std::string& a, std::string& b) {
  if (a.empty() && !b.empty()) a = b;
  if (b.empty() && !a.empty()) b = a;
}

// A density known on two of the three sides of a tee, with the same text, is the third one's.
void tee_density_rule(std::string& point, std::string& leg_a, std::string& leg_b) {
  if (point.empty() && !leg_a.empty() && leg_a == leg_b) point = leg_a;
  if (leg_a.empty() && !point.empty() && point == leg_b) leg_a = point;
  if (leg_b.empty() && !point.empty() && point == leg_a) leg_b = point;
}

// target := volume flow x density when the target is empty and both texts are filled; true when
// the pair was usable.
bool product_into(std::string& target, const std::string& volume_flow, const std::string& density) {
  if (volume_flow.empty() || density.empty()) return false;
  wk_volume_flow_value = slot_float(volume_flow);
  wk_density_value = slot_float(density);
  target = float_text(wk_volume_flow_value * wk_density_value);
  return true;
}

// The first usable pair of the four stream-1 pairs of both ends into wk_mass_flow.
void stream1_mass_flow() {
  if (!wk_mass_flow.empty()) return;
  if (product_into(wk_mass_flow, wk_volume_flow_stream1_outlet, wk_density_stream1_outlet)) return;
  if (product_into(wk_mass_flow, wk_volume_flow_stream1_inlet, wk_density_stream1_inlet)) return;
  if (product_into(wk_mass_flow, wk_volume_flow_end2_stream1_inlet, wk_density_end2_stream1_inlet)) return;
  product_into(wk_mass_flow, wk_volume_flow_end2_stream1_outlet, wk_density_end2_stream1_outlet);
}

void product_when_empty(std::string& target, const std::string& volume_flow, const std::string& density) {
  if (target.empty()) product_into(target, volume_flow, density);
}

void first_pair_when_empty(std::string& target, const std::string& v1, const std::string& d1, const std::string& v2,
                           const std::string& d2) {
  if (!target.empty()) return;
  if (!product_into(target, v1, d1)) product_into(target, v2, d2);
}

// The tee at end 1: the point's flow leaves it, both legs feed it.
void upstream_tee_balance() {
  const bool m = !wk_mass_flow.empty(), ma = !wk_mass_flow_tee_leg_a.empty(), mb = !wk_mass_flow_tee_leg_b.empty();
  if (!m && ma && mb) {
    wk_mass_flow = float_text(slot_float(wk_mass_flow_tee_leg_a) + slot_float(wk_mass_flow_tee_leg_b));
  } else if (m && !ma && mb) {
    wk_mass_flow_tee_leg_a = float_text(slot_float(wk_mass_flow) - slot_float(wk_mass_flow_tee_leg_b));
  } else if (m && ma && !mb) {
    wk_mass_flow_tee_leg_b = float_text(slot_float(wk_mass_flow) - slot_float(wk_mass_flow_tee_leg_a));
  }
}

// The tee at end 2: the point's flow enters it; the legs by their recorded relations.
void downstream_tee_balance() {
  const bool a_in = wk_tee_leg_a_relation == TEE_LEG_TOWARDS && wk_tee_leg_b_relation == TEE_LEG_AWAY;
  const bool b_in = wk_tee_leg_a_relation == TEE_LEG_AWAY && wk_tee_leg_b_relation == TEE_LEG_TOWARDS;
  if (!a_in && !b_in) return;
  std::string& m = wk_mass_flow;
  std::string& ma = wk_mass_flow_end2_tee_leg_a;
  std::string& mb = wk_mass_flow_end2_tee_leg_b;
  if (m.empty() && !ma.empty() && !mb.empty())
    m = float_text(a_in ? slot_float(mb) - slot_float(ma) : slot_float(ma) - slot_float(mb));
  if (ma.empty() && !m.empty() && !mb.empty())
    ma = float_text(a_in ? slot_float(mb) - slot_float(m) : slot_float(m) + slot_float(mb));
  if (mb.empty() && !m.empty() && !ma.empty())
    mb = float_text(a_in ? slot_float(m) + slot_float(ma) : slot_float(ma) - slot_float(m));
}

// Q = m2 cp2 |T2in - T2out| of an exchanger's second circuit.
void second_circuit_duty(std::string& duty, const std::string& m2, const std::string& cp2, const std::string& t_in,
                         const std::string& t_out) {
  if (!duty.empty() || m2.empty() || cp2.empty() || t_in.empty() || t_out.empty()) return;
  wk_mass_flow_stream2_value = slot_float(m2);
  wk_specific_heat_stream2_value = slot_float(cp2);
  wk_temperature_stream2_inlet_value = slot_float(t_in);
  wk_temperature_stream2_outlet_value = slot_float(t_out);
  wk_temperature_difference_value = wk_temperature_stream2_outlet_value < wk_temperature_stream2_inlet_value
                                        ? wk_temperature_stream2_inlet_value - wk_temperature_stream2_outlet_value
                                        : wk_temperature_stream2_outlet_value - wk_temperature_stream2_inlet_value;
  wk_heat_power_value = static_cast<float>(static_cast<double>(wk_mass_flow_stream2_value) * wk_specific_heat_stream2_value *
                                           wk_temperature_difference_value);
  duty = float_text(wk_heat_power_value);
}

// Q = m_vapour r of the vessel side of an evaporator/condenser coil.
void vapour_duty(std::string& duty, const std::string& m_vapour, const std::string& r) {
  if (!duty.empty() || m_vapour.empty() || r.empty()) return;
  wk_heat_of_evaporation_stream2_value = slot_float(r);
  wk_heat_power_value = slot_float(m_vapour) * wk_heat_of_evaporation_stream2_value;
  duty = float_text(wk_heat_power_value);
}

}  // namespace

void complete_temperature_inputs(int, int) {
  const unsigned end1 = element_kind_bit(wk_end1_kind);
  const unsigned end2 = element_kind_bit(wk_end2_kind);
  const unsigned passing = KIND_HR | KIND_HV | KIND_E | KIND_K;

  // 1. Densities of liquid streams.
  if (end1 == KIND_W) {
    if (wk_state_stream1_outlet == STATE_WATER) fill_from_each_other(wk_density_stream1_outlet, wk_density_stream1_inlet);
    if (wk_state_stream2_inlet == STATE_WATER) fill_from_each_other(wk_density_stream2_outlet, wk_density_stream2_inlet);
  } else if ((end1 & passing) != 0) {
    if (wk_state_stream1_outlet == STATE_WATER) fill_from_each_other(wk_density_stream1_outlet, wk_density_stream1_inlet);
  } else if (end1 == KIND_T) {
    if (wk_state_stream1_outlet == STATE_WATER)
      tee_density_rule(wk_density_stream1_outlet, wk_density_tee_leg_a, wk_density_tee_leg_b);
  }
  if (end2 == KIND_W) {
    if (wk_state_end2_stream1_inlet == STATE_WATER)
      fill_from_each_other(wk_density_end2_stream1_inlet, wk_density_end2_stream1_outlet);
    if (wk_state_end2_stream2_inlet == STATE_WATER)
      fill_from_each_other(wk_density_end2_stream2_outlet, wk_density_end2_stream2_inlet);
  } else if ((end2 & passing) != 0) {
    if (wk_state_end2_stream1_inlet == STATE_WATER)
      fill_from_each_other(wk_density_end2_stream1_inlet, wk_density_end2_stream1_outlet);
  } else if (end2 == KIND_T) {
    if (wk_state_end2_stream1_inlet == STATE_WATER)
      tee_density_rule(wk_density_end2_stream1_inlet, wk_density_end2_tee_leg_a, wk_density_end2_tee_leg_b);
  }

  // 2. Scratch values the calculation reads afterwards.
  wk_mass_flow_tee_leg_a_value = 0.0f;
  wk_mass_flow_tee_leg_b_value = 0.0f;

  // 3. Mass flow of the point's stream, and of the tee legs.
  if ((end1 & (KIND_W | passing)) != 0) {
    stream1_mass_flow();
  } else if (end1 == KIND_T) {
    product_when_empty(wk_mass_flow, wk_volume_flow_stream1_outlet, wk_density_stream1_outlet);
    product_when_empty(wk_mass_flow_tee_leg_a, wk_volume_flow_tee_leg_a, wk_density_tee_leg_a);
    product_when_empty(wk_mass_flow_tee_leg_b, wk_volume_flow_tee_leg_b, wk_density_tee_leg_b);
    upstream_tee_balance();
  }
  if ((end2 & (KIND_W | passing)) != 0) {
    stream1_mass_flow();
  } else if (end2 == KIND_T) {
    product_when_empty(wk_mass_flow, wk_volume_flow_end2_stream1_inlet, wk_density_end2_stream1_inlet);
    product_when_empty(wk_mass_flow_end2_tee_leg_a, wk_volume_flow_end2_tee_leg_a, wk_density_end2_tee_leg_a);
    product_when_empty(wk_mass_flow_end2_tee_leg_b, wk_volume_flow_end2_tee_leg_b, wk_density_end2_tee_leg_b);
    downstream_tee_balance();
  }

  // 4. Mass flows of the second stream.
  if (end1 == KIND_W)
    first_pair_when_empty(wk_mass_flow_stream2, wk_volume_flow_stream2_inlet, wk_density_stream2_inlet,
                          wk_volume_flow_stream2_outlet, wk_density_stream2_outlet);
  if (end1 == KIND_HV)
    first_pair_when_empty(wk_mass_flow_vapour, wk_volume_flow_vapour, wk_density_vapour, wk_volume_flow_condensate,
                          wk_density_condensate);
  if (end2 == KIND_W)
    first_pair_when_empty(wk_mass_flow_end2_stream2, wk_volume_flow_end2_stream2_inlet, wk_density_end2_stream2_inlet,
                          wk_volume_flow_end2_stream2_outlet, wk_density_end2_stream2_outlet);
  if (end2 == KIND_HV)
    first_pair_when_empty(wk_mass_flow_end2_vapour, wk_volume_flow_end2_vapour, wk_density_end2_vapour,
                          wk_volume_flow_end2_condensate, wk_density_end2_condensate);

  // 5. Duty of the second stream.
  if (end1 == KIND_W)
    second_circuit_duty(wk_heat_power, wk_mass_flow_stream2, wk_specific_heat_stream2, wk_temperature_stream2_inlet,
                        wk_temperature_stream2_outlet);
  if (end1 == KIND_HV) vapour_duty(wk_heat_power, wk_mass_flow_vapour, wk_heat_of_evaporation_stream2);
  if (end2 == KIND_W)
    second_circuit_duty(wk_heat_power_end2, wk_mass_flow_end2_stream2, wk_specific_heat_end2_stream2,
                        wk_temperature_end2_stream2_inlet, wk_temperature_end2_stream2_outlet);
  if (end2 == KIND_HV) vapour_duty(wk_heat_power_end2, wk_mass_flow_end2_vapour, wk_heat_of_evaporation_end2_stream2);
}

}  // namespace veskaro
