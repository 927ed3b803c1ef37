// The input prompts of the temperature calculation: for the element at end 1 or end 2, what is
// still missing is asked in a fixed order, each value at the cell where it belongs (where its
// search found it, or at the element itself), and every answer goes into its workspace slot.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "queries/phase_context.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"

namespace veskaro {

namespace {

// How one prompt step asks and what ends the pass.
enum class Ask {
  HELPFUL,         // an empty answer leaves the slot empty and the pass goes on
  HELPFUL_STRICT,  // an empty answer ends the pass
  REQUIRED,        // an empty answer ends the pass
  NONE,            // the step is not part of this pass
};
constexpr Ask H = Ask::HELPFUL;
constexpr Ask HS = Ask::HELPFUL_STRICT;
constexpr Ask R = Ask::REQUIRED;
constexpr Ask NO = Ask::NONE;

// The prompt kinds of one step in the four exchanger-case passes: end 1 required, end 1
// helpful, end 2 required, end 2 helpful.
using PassKinds = std::array<Ask, 4>;

// A value the prompts ask for: its slot and the cell where it is asked.
struct Role {
  std::string* text;
  const std::int16_t* x;
  const std::int16_t* y;
};
#define ROLE(name) Role{&name, &name##_x, &name##_y}

// The roles of one end.
struct EndRoles {
  std::string* kind;
  Role anchor_q, anchor_k, anchor_a, anchor_reactor, anchor_p_in, anchor_p_out;
  Role m, v_near, rho_near, v_far, rho_far, t_far, p_in, p_out;
  Role m2, cp2, v2_in, rho2_in, v2_out, rho2_out, t2_in, t2_out, p2_in;
  Role t_vessel;
  Role v_a, rho_a, m_a, t_a, cp_a, v_b, rho_b, m_b, t_b, cp_b;
  Role cp, kappa, cm, vdw_a, vdw_b;
};

EndRoles end1_roles() {
  return {&wk_end1_kind,
          {&wk_heat_power, &wk_end1_kind_x, &wk_end1_kind_y},
          {&wk_heat_transfer_coefficient, &wk_end1_kind_x, &wk_end1_kind_y},
          {&wk_heat_transfer_area, &wk_end1_kind_x, &wk_end1_kind_y},
          {&wk_temperature_reactor, &wk_end1_kind_x, &wk_end1_kind_y},
          {&wk_pressure_stream1_inlet, &wk_end1_kind_x, &wk_end1_kind_y},
          {&wk_pressure_stream1_outlet, &wk_end1_kind_x, &wk_end1_kind_y},
          ROLE(wk_mass_flow), ROLE(wk_volume_flow_stream1_outlet), ROLE(wk_density_stream1_outlet),
          ROLE(wk_volume_flow_stream1_inlet), ROLE(wk_density_stream1_inlet), ROLE(wk_temperature_stream1_inlet),
          ROLE(wk_pressure_stream1_inlet), ROLE(wk_pressure_stream1_outlet),
          ROLE(wk_mass_flow_stream2), ROLE(wk_specific_heat_stream2), ROLE(wk_volume_flow_stream2_inlet),
          ROLE(wk_density_stream2_inlet), ROLE(wk_volume_flow_stream2_outlet), ROLE(wk_density_stream2_outlet),
          ROLE(wk_temperature_stream2_inlet), ROLE(wk_temperature_stream2_outlet), ROLE(wk_pressure_stream2_inlet),
          ROLE(wk_temperature_vessel),
          ROLE(wk_volume_flow_tee_leg_a), ROLE(wk_density_tee_leg_a), ROLE(wk_mass_flow_tee_leg_a),
          ROLE(wk_temperature_tee_leg_a), ROLE(wk_specific_heat_tee_leg_a),
          ROLE(wk_volume_flow_tee_leg_b), ROLE(wk_density_tee_leg_b), ROLE(wk_mass_flow_tee_leg_b),
          ROLE(wk_temperature_tee_leg_b), ROLE(wk_specific_heat_tee_leg_b),
          ROLE(wk_specific_heat), ROLE(wk_adiabatic_exponent), ROLE(wk_molar_heat_capacity), ROLE(wk_vdw_a),
          ROLE(wk_vdw_b)};
}

EndRoles end2_roles() {
  return {&wk_end2_kind,
          {&wk_heat_power_end2, &wk_end2_kind_x, &wk_end2_kind_y},
          {&wk_heat_transfer_coefficient_end2, &wk_end2_kind_x, &wk_end2_kind_y},
          {&wk_heat_transfer_area_end2, &wk_end2_kind_x, &wk_end2_kind_y},
          {&wk_temperature_end2_reactor, &wk_end2_kind_x, &wk_end2_kind_y},
          {&wk_pressure_end2_stream1_inlet, &wk_end2_kind_x, &wk_end2_kind_y},
          {&wk_pressure_end2_stream1_outlet, &wk_end2_kind_x, &wk_end2_kind_y},
          ROLE(wk_mass_flow), ROLE(wk_volume_flow_end2_stream1_inlet), ROLE(wk_density_end2_stream1_inlet),
          ROLE(wk_volume_flow_end2_stream1_outlet), ROLE(wk_density_end2_stream1_outlet),
          ROLE(wk_temperature_end2_stream1_outlet), ROLE(wk_pressure_end2_stream1_inlet),
          ROLE(wk_pressure_end2_stream1_outlet),
          ROLE(wk_mass_flow_end2_stream2), ROLE(wk_specific_heat_end2_stream2), ROLE(wk_volume_flow_end2_stream2_inlet),
          ROLE(wk_density_end2_stream2_inlet), ROLE(wk_volume_flow_end2_stream2_outlet),
          ROLE(wk_density_end2_stream2_outlet), ROLE(wk_temperature_end2_stream2_inlet),
          ROLE(wk_temperature_end2_stream2_outlet), ROLE(wk_pressure_end2_stream2_inlet),
          ROLE(wk_temperature_end2_vessel),
          ROLE(wk_volume_flow_end2_tee_leg_a), ROLE(wk_density_end2_tee_leg_a), ROLE(wk_mass_flow_end2_tee_leg_a),
          ROLE(wk_temperature_end2_tee_leg_a), ROLE(wk_specific_heat_end2_tee_leg_a),
          ROLE(wk_volume_flow_end2_tee_leg_b), ROLE(wk_density_end2_tee_leg_b), ROLE(wk_mass_flow_end2_tee_leg_b),
          ROLE(wk_temperature_end2_tee_leg_b), ROLE(wk_specific_heat_end2_tee_leg_b),
          ROLE(wk_specific_heat), ROLE(wk_adiabatic_exponent), ROLE(wk_molar_heat_capacity), ROLE(wk_vdw_a),
          ROLE(wk_vdw_b)};
}
#undef ROLE

bool empty(const Role& r) { return r.text->empty(); }
bool set(const Role& r) { return !r.text->empty(); }
// The gas test of the required passes: the whole part of the density is below 200.
bool gas(const Role& r) { return whole_part_of_text(*r.text) < 200; }

// Asks for field k of role r; false when the pass ends (Cancel, or an empty answer to a required
// or strict helpful prompt). A value answered goes into the role's slot.
bool ask(Ask kind, const Role& r, int k) {
  if (kind == Ask::NONE) return true;
  int x = *r.x, y = *r.y;
  // A cell pair that never held a cell asks at the sheet's corner.
  if (!cell_on_grid(x, y)) x = y = 0;
  if (kind == Ask::REQUIRED) ask_required_value(x, y, FIELD_TEMPERATURE, k);
  else ask_helpful_value(x, y, FIELD_TEMPERATURE, k);
  if (result_text == ANSWER_CANCEL) return false;
  if (result_text.empty()) return kind == Ask::HELPFUL;
  *r.text = result_text;
  return true;
}

// One step of a pass: asks when the condition holds.
bool step(bool condition, Ask kind, const Role& r, int k) { return !condition || ask(kind, r, k); }

// The exchanger-case pass `pass` (0 end 1 required, 1 end 1 helpful, 2 end 2 required, 3 end 2
// helpful) for the kind of its end.
void exchanger_case_pass(int pass) {
  result_text = PASS_START_MARKER;
  const bool end2 = pass >= 2;
  const bool required = pass == 0 || pass == 2;
  const EndRoles e = end2 ? end2_roles() : end1_roles();
  const auto kinds = [pass](const PassKinds& k) { return k[static_cast<std::size_t>(pass)]; };
  const std::string& kind = *e.kind;

  // The mass flow of the clicked line, or what gives it (shared by exchangers, coils, heaters
  // and coolers; step 3 is asked only by the required pass of end 1).
  const auto mass_flow_steps = [&](const PassKinds& near_kinds, const PassKinds& far_kinds, bool near_condition) {
    if (!step(empty(e.m), H, e.m, FIELD_MASS_FLOW)) return false;
    if (empty(e.m) && !step(set(e.rho_near) && empty(e.v_near) && near_condition, kinds(near_kinds), e.v_near, FIELD_VOLUME_FLOW))
      return false;
    // The density that goes with the volume flow near the point is asked where that volume flow
    // stands, so that it frames and fills the same component.
    const Role rho_at_v_near{e.rho_near.text, e.v_near.x, e.v_near.y};
    if (empty(e.m) && !step(empty(e.rho_near) && set(e.v_near), kinds({H, NO, NO, NO}), rho_at_v_near, FIELD_DENSITY))
      return false;
    const bool near_missing = empty(e.rho_near) || empty(e.v_near);
    if (empty(e.m) && !step(near_missing && set(e.rho_far) && (!required || gas(e.rho_far)), kinds(far_kinds), e.v_far,
                            FIELD_VOLUME_FLOW))
      return false;
    const bool still_near_missing = empty(e.rho_near) || empty(e.v_near);
    if (empty(e.m) && !step(still_near_missing && (empty(e.rho_far) || empty(e.v_far)), kinds({R, HS, R, HS}), e.m,
                            FIELD_MASS_FLOW))
      return false;
    return true;
  };

  if (kind == ELEMENT_HEAT_EXCHANGER) {
    const bool near_allowed =
        !end2 || wk_exchanger_data_balance == BALANCE_ONLY_END2 || wk_end1_kind.empty();
    if (!mass_flow_steps({H, H, H, H}, {H, H, H, H}, near_allowed)) return;
    if (!step(set(e.anchor_q) && empty(e.t_far), kinds({H, HS, H, HS}), e.t_far, FIELD_TEMPERATURE)) return;
    if (set(e.anchor_q)) return;
    if (empty(e.m2)) {
      if (!step(set(e.rho2_in) && empty(e.v2_in), kinds({H, HS, H, HS}), e.v2_in, FIELD_VOLUME_FLOW)) return;
    }
    if (empty(e.m2)) {
      const bool in_missing = empty(e.rho2_in) || empty(e.v2_in);
      if (!step(in_missing && set(e.rho2_out) && (!required || gas(e.rho2_out)), kinds({H, H, H, HS}), e.v2_out,
                FIELD_VOLUME_FLOW))
        return;
    }
    if (empty(e.m2)) {
      const bool out_missing = empty(e.rho2_out) || empty(e.v2_out);
      const bool in_missing = empty(e.rho2_in) || empty(e.v2_in);
      if (!step(out_missing && in_missing, kinds({R, HS, R, HS}), e.m2, FIELD_MASS_FLOW)) return;
    }
    const auto k_or_a_missing = [&] { return empty(e.anchor_k) || empty(e.anchor_a); };
    if (!step(k_or_a_missing() && empty(e.t_far), kinds({H, HS, H, HS}), e.t_far, FIELD_TEMPERATURE)) return;
    if (!step(k_or_a_missing() && empty(e.t2_in), kinds({H, HS, H, HS}), e.t2_in, FIELD_TEMPERATURE)) return;
    if (!step(k_or_a_missing() && empty(e.t2_out), kinds({H, HS, H, HS}), e.t2_out, FIELD_TEMPERATURE)) return;
    if (empty(e.t_far) && empty(e.t2_in) && empty(e.t2_out)) {
      if (!ask(kinds({R, R, R, HS}), e.t_far, FIELD_TEMPERATURE)) return;
      if (!step(empty(e.t2_in), kinds({R, HS, R, HS}), e.t2_in, FIELD_TEMPERATURE)) return;
    }
    if (!step(set(e.t_far) && empty(e.t2_in) && empty(e.t2_out), kinds({R, HS, R, HS}), e.t2_in, FIELD_TEMPERATURE))
      return;
    if (!step(empty(e.t_far) && set(e.t2_in) && empty(e.t2_out), kinds({R, HS, R, HS}), e.t_far, FIELD_TEMPERATURE))
      return;
    if (!step(empty(e.t_far) && empty(e.t2_in) && set(e.t2_out), kinds({R, HS, R, HS}), e.t_far, FIELD_TEMPERATURE))
      return;
    const auto temperature_missing = [&] { return empty(e.t_far) || empty(e.t2_in) || empty(e.t2_out); };
    if (!step(temperature_missing() && empty(e.anchor_k), kinds({R, HS, R, HS}), e.anchor_k,
              FIELD_HEAT_TRANSFER_COEFFICIENT))
      return;
    if (!step(temperature_missing() && empty(e.anchor_a), kinds({R, HS, R, HS}), e.anchor_a, FIELD_HEAT_TRANSFER_AREA))
      return;
    step(empty(e.cp2), kinds({R, HS, R, HS}), e.cp2, FIELD_SPECIFIC_HEAT);
    return;
  }

  if (kind == ELEMENT_REACTOR_JACKET || kind == ELEMENT_EVAPORATOR_COIL) {
    if (!mass_flow_steps({H, HS, H, HS}, {H, HS, H, HS}, true)) return;
    if (set(e.anchor_q)) return;
    const Role& vessel = kind == ELEMENT_REACTOR_JACKET ? e.anchor_reactor : e.t_vessel;
    if (!step(empty(vessel), kinds({R, HS, R, HS}), vessel, FIELD_TEMPERATURE)) return;
    if (!step(empty(e.anchor_k), kinds({R, HS, R, HS}), e.anchor_k, FIELD_HEAT_TRANSFER_COEFFICIENT)) return;
    step(empty(e.anchor_a), kinds({R, HS, R, HS}), e.anchor_a, FIELD_HEAT_TRANSFER_AREA);
    return;
  }

  if (kind == ELEMENT_TEE) {
    if (!step(empty(e.m_a) && set(e.rho_a) && empty(e.v_a), kinds({H, HS, H, HS}), e.v_a, FIELD_VOLUME_FLOW)) return;
    if (!step(empty(e.m_a), kinds({R, HS, R, HS}), e.m_a, FIELD_MASS_FLOW)) return;
    if (!step(empty(e.m_b) && set(e.rho_b) && empty(e.v_b), kinds({H, HS, H, HS}), e.v_b, FIELD_VOLUME_FLOW)) return;
    step(empty(e.m_b), kinds({R, HS, R, HS}), e.m_b, FIELD_MASS_FLOW);
    return;
  }

  if (kind == ELEMENT_HEATER || kind == ELEMENT_COOLER) {
    if (empty(e.anchor_q)) return;
    // The mass-flow steps of the coils without the density step.
    if (!step(empty(e.m), H, e.m, FIELD_MASS_FLOW)) return;
    if (empty(e.m) && !step(set(e.rho_near) && empty(e.v_near), kinds({H, HS, H, HS}), e.v_near, FIELD_VOLUME_FLOW))
      return;
    const bool near_missing = empty(e.rho_near) || empty(e.v_near);
    if (empty(e.m) && !step(near_missing && set(e.rho_far) && (!required || gas(e.rho_far)), kinds({H, HS, H, HS}),
                            e.v_far, FIELD_VOLUME_FLOW))
      return;
    const bool still_near_missing = empty(e.rho_near) || empty(e.v_near);
    if (empty(e.m))
      step(still_near_missing && (empty(e.rho_far) || empty(e.v_far)), kinds({R, HS, R, HS}), e.m, FIELD_MASS_FLOW);
  }
}

// The element pass of one end: required (R for every step) or helpful (strict for every step).
void element_pass(bool end2, bool required, bool downstream_required) {
  const EndRoles e = end2 ? end2_roles() : end1_roles();
  const Ask a = required ? R : HS;
  const std::string& kind = *e.kind;
  const auto ask_empty = [&](const Role& r, int k) { return step(empty(r), a, r, k); };
  if (kind == ELEMENT_HEAT_EXCHANGER) {
    ask_empty(e.cp, FIELD_SPECIFIC_HEAT);
  } else if (kind == ELEMENT_REACTOR_JACKET || kind == ELEMENT_EVAPORATOR_COIL) {
    if (ask_empty(e.t_far, FIELD_TEMPERATURE)) ask_empty(e.cp, FIELD_SPECIFIC_HEAT);
  } else if (kind == ELEMENT_TEE) {
    ask_empty(e.t_a, FIELD_TEMPERATURE) && ask_empty(e.cp_a, FIELD_SPECIFIC_HEAT) && ask_empty(e.t_b, FIELD_TEMPERATURE) &&
        ask_empty(e.cp_b, FIELD_SPECIFIC_HEAT);
  } else if (kind == ELEMENT_FAN_OR_COMPRESSOR) {
    // Asked at the fan as its suction and discharge pressure, except in the required pass of
    // end 2, which asks at the cells of the pressures found.
    const bool ok = downstream_required
                        ? ask_empty(e.p_in, FIELD_PRESSURE) && ask_empty(e.p_out, FIELD_PRESSURE)
                        : ask_empty(e.anchor_p_in, FIELD_INLET_PRESSURE) && ask_empty(e.anchor_p_out, FIELD_OUTLET_PRESSURE);
    if (ok && ask_empty(e.t_far, FIELD_TEMPERATURE)) ask_empty(e.kappa, FIELD_ADIABATIC_EXPONENT);
  } else if (kind == ELEMENT_THROTTLING_VALVE) {
    ask_empty(e.p_in, FIELD_PRESSURE) && ask_empty(e.p_out, FIELD_PRESSURE) && ask_empty(e.t_far, FIELD_TEMPERATURE) &&
        ask_empty(e.cm, FIELD_MOLAR_HEAT_CAPACITY) && ask_empty(e.vdw_a, FIELD_VDW_A) && ask_empty(e.vdw_b, FIELD_VDW_B);
  } else if (kind == ELEMENT_HEATER || kind == ELEMENT_COOLER) {
    ask_empty(e.t_far, FIELD_TEMPERATURE) && ask_empty(e.anchor_q, FIELD_HEAT_DUTY) &&
        ask_empty(e.cp, FIELD_SPECIFIC_HEAT);
  }
}

// The flow pass of an exchanger at one end.
void flow_pass(bool end2) {
  result_text = CHECK_OK;
  const EndRoles e = end2 ? end2_roles() : end1_roles();
  if (*e.kind != ELEMENT_HEAT_EXCHANGER) return;
  // The stream-1 sides named by the exchanger's own inlet and outlet.
  const Role& v_out = end2 ? e.v_far : e.v_near;
  const Role& rho_out = end2 ? e.rho_far : e.rho_near;
  const Role& v_in = end2 ? e.v_near : e.v_far;
  const Role& rho_in = end2 ? e.rho_near : e.rho_far;
  if (!step(empty(e.t_far), R, e.t_far, FIELD_TEMPERATURE)) return;
  if (!step(empty(e.m) && empty(v_in) && empty(v_out), H, e.m, FIELD_MASS_FLOW)) return;
  if (empty(e.m)) {
    if (!step(set(rho_out) && empty(v_out), H, v_out, FIELD_VOLUME_FLOW)) return;
    const bool out_missing = empty(rho_out) || empty(v_out);
    if (!step(out_missing && set(rho_in), H, v_in, FIELD_VOLUME_FLOW)) return;
    const bool still_out_missing = empty(rho_out) || empty(v_out);
    if (!step(still_out_missing && (empty(rho_in) || empty(v_in)), R, e.m, FIELD_MASS_FLOW)) return;
  }
  if (!step(empty(e.cp), R, e.cp, FIELD_SPECIFIC_HEAT)) return;
  if (!step(empty(e.m2), R, e.m2, FIELD_MASS_FLOW)) return;
  const std::string& p2_out = end2 ? wk_pressure_end2_stream2_outlet : wk_pressure_stream2_outlet;
  if (empty(e.p2_in) && p2_out.empty() && empty(e.t2_in) && empty(e.t2_out)) {
    if (!ask(H, e.p2_in, FIELD_PRESSURE) || !result_text.empty()) return;
    if (!ask(H, e.t2_in, FIELD_TEMPERATURE) || !result_text.empty()) return;
    ask(R, e.p2_in, FIELD_PRESSURE);
  }
}

}  // namespace

void ask_temperature_exchanger_inputs_upstream() { exchanger_case_pass(0); }
void ask_temperature_exchanger_inputs_upstream_optional() { exchanger_case_pass(1); }
void ask_temperature_exchanger_inputs_downstream() { exchanger_case_pass(2); }
void ask_temperature_exchanger_inputs_downstream_optional() { exchanger_case_pass(3); }

void ask_temperature_element_inputs_upstream() {
  result_text = CHECK_OK;
  element_pass(false, true, false);
}
void ask_temperature_element_inputs_upstream_optional() {
  result_text = CHECK_OK;
  element_pass(false, false, false);
}
void ask_temperature_element_inputs_downstream() {
  result_text = PASS_START_MARKER;
  element_pass(true, true, true);
}
void ask_temperature_element_inputs_downstream_optional() {
  result_text = CHECK_OK;
  element_pass(true, false, false);
}

void ask_temperature_flow_inputs_upstream() { flow_pass(false); }
void ask_temperature_flow_inputs_downstream() { flow_pass(true); }

}  // namespace veskaro
