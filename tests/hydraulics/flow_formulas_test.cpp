// The route choice, the position of the calculation point, and the flow formulas through a
// resistance and from a heat balance, on workspace values set by hand.

#include <cmath>

#include "hydraulic_fixture.h"
#include "hydraulics/flows.h"

namespace veskaro {
namespace {

// Every formula test writes its result into this one cell and reads it back from there, so a case
// that writes nothing can be spotted by an empty field at (12,10).
constexpr int CX = 12, CY = 10;  // the cell that receives a computed flow

// Each test starts from an empty 501/501 sheet and a cleared working set, so only the wk_ slots a
// test sets by hand take part in the formula under test.
class FlowFormulas : public HydraulicTest {
 protected:
  void SetUp() override {
    HydraulicTest::SetUp();
    sheet(501, 501);
    reset_calc_working_set();
  }
};

// ---------------------------------------------------------------------------------------------
// Routes
// ---------------------------------------------------------------------------------------------

struct RouteCase {
  // One row per input: the label shown by SCOPED_TRACE, the workspace slot to fill (null for
  // none), the text written into it, and the route each chooser is expected to pick from that
  // input alone.
  const char* name;
  std::string* slot;
  const char* text;
  std::string_view volume_route, mass_route;
};

// Each row sets a single input and checks both choosers. Density counts for both routes, because
// each flow is turned into the other through it. Temperature and specific heat lead only the mass
// route to the heat exchanger. A zeta of zero, the valve flag "nein" and a lone viscosity select
// nothing.
TEST_F(FlowFormulas, EachInputCountsForItsRoute) {
  const RouteCase cases[] = {
      {"nothing", nullptr, "", ROUTE_NO_DATA, ROUTE_NO_DATA},
      {"mass flow", &wk_mass_flow, "1", ROUTE_MASS_FLOW, ROUTE_NO_DATA},
      {"volume flow", &wk_volume_flow, "1", ROUTE_NO_DATA, ROUTE_VOLUME_FLOW},
      {"density", &wk_density, "1", ROUTE_MASS_FLOW, ROUTE_VOLUME_FLOW},
      {"pipe length", &wk_pipe_length, "3", ROUTE_PRESSURE_DIFFERENCE, ROUTE_PRESSURE_DIFFERENCE},
      {"zero zeta", &wk_zeta, "0.0000000000", ROUTE_NO_DATA, ROUTE_NO_DATA},
      {"positive zeta", &wk_zeta, "0.5", ROUTE_PRESSURE_DIFFERENCE, ROUTE_PRESSURE_DIFFERENCE},
      {"valve flag no", &wk_valve_on_segment, "nein", ROUTE_NO_DATA, ROUTE_NO_DATA},
      {"valve flag yes", &wk_valve_on_segment, "ja", ROUTE_PRESSURE_DIFFERENCE, ROUTE_PRESSURE_DIFFERENCE},
      {"element", &wk_end2_kind, "Kuehler", ROUTE_HEAT_EXCHANGER, ROUTE_HEAT_EXCHANGER},
      {"temperature", &wk_temperature_upstream, "300", ROUTE_NO_DATA, ROUTE_HEAT_EXCHANGER},
      {"specific heat", &wk_specific_heat, "4.2", ROUTE_NO_DATA, ROUTE_HEAT_EXCHANGER},
      {"viscosity", &wk_kinematic_viscosity, "1e-6", ROUTE_NO_DATA, ROUTE_NO_DATA},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset_calc_working_set();
    // Rows with a null slot leave the working set fully empty, which gives the no-data route.
    if (c.slot != nullptr) *c.slot = c.text;
    // Both choosers read the same working set but write separate route fields, so calling one
    // never changes the other's expected value.
    choose_volume_flow_route();
    choose_mass_flow_route();
    EXPECT_EQ(wk_volume_flow_route, c.volume_route);
    EXPECT_EQ(wk_mass_flow_route, c.mass_route);
  }
}

// Routes build up as inputs are added: density with kv adds the pressure part to the other-flow
// route, and heat power adds the heat part on top.
TEST_F(FlowFormulas, CombinedRoutes) {
  wk_density = "1000";
  wk_kv = "10";
  choose_volume_flow_route();
  choose_mass_flow_route();
  EXPECT_EQ(wk_volume_flow_route, ROUTE_MASS_FLOW_PRESSURE);
  EXPECT_EQ(wk_mass_flow_route, ROUTE_VOLUME_FLOW_PRESSURE);
  wk_heat_power = "100";
  choose_volume_flow_route();
  choose_mass_flow_route();
  EXPECT_EQ(wk_volume_flow_route, ROUTE_MASS_FLOW_PRESSURE_HEAT);
  EXPECT_EQ(wk_mass_flow_route, ROUTE_VOLUME_FLOW_PRESSURE_HEAT);
  // Only the volume route is checked here: without density, mass flow can no longer give a volume
  // flow, so just the pressure and heat parts remain.
  wk_density.clear();
  choose_volume_flow_route();
  EXPECT_EQ(wk_volume_flow_route, ROUTE_PRESSURE_HEAT);
  // With kv cleared and a velocity set, both routes lose their pressure part yet keep the flow
  // part, even though density is still empty.
  wk_kv.clear();
  wk_velocity = "2";
  choose_volume_flow_route();
  choose_mass_flow_route();
  EXPECT_EQ(wk_volume_flow_route, ROUTE_MASS_FLOW_HEAT);
  EXPECT_EQ(wk_mass_flow_route, ROUTE_VOLUME_FLOW_HEAT);
}

// ---------------------------------------------------------------------------------------------
// Position of the calculation point
// ---------------------------------------------------------------------------------------------

struct PositionCase {
  const char* name;
  // Component codes loaded by load_line at (12,10) and (14,10); 401 is used for valves, 501 for
  // plain pipe, and 511 and 311 for the tee and pump rows.
  int middle, second;   // codes at (12,10) and (14,10) of the line
  int kv_x, diameter_x;  // cells (on row 10) of the kv valve and the diameter pipe, 0 for none
  int click_x;
  std::string_view expected;
};

// A click on the kv valve itself counts as before it. When a kv is known, it decides the position
// even if the click is on the diameter pipe. A second valve ahead of the point stops the forward
// walk, while one behind it is passed over. Tee and pump clicks get an empty location.
TEST_F(FlowFormulas, PositionOfThePointRelativeToTheResistance) {
  const PositionCase cases[] = {
      {"valve ahead", 401, 501, 12, 0, 11, POINT_BEFORE_RESISTANCE},
      {"valve behind", 401, 501, 12, 0, 13, POINT_BEHIND_RESISTANCE},
      {"on the kv valve", 401, 501, 12, 0, 12, POINT_BEFORE_RESISTANCE},
      {"on the diameter pipe", 501, 501, 0, 13, 13, POINT_ON_RESISTANCE},
      {"on the diameter pipe with a kv", 401, 501, 12, 13, 13, POINT_BEFORE_RESISTANCE},
      {"diameter pipe behind", 501, 501, 0, 11, 13, POINT_BEHIND_RESISTANCE},
      {"another valve ahead ends the forward walk", 401, 401, 14, 0, 11, POINT_BEFORE_RESISTANCE},
      {"another valve behind is passed", 401, 401, 12, 0, 15, POINT_BEHIND_RESISTANCE},
      {"no resistance: the inlet comes first", 501, 501, 0, 0, 13, POINT_BEFORE_RESISTANCE},
      {"on a tee", 511, 501, 14, 0, 12, ""},
      {"on a pump", 311, 501, 14, 0, 12, ""},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    load_line(c.middle, c.second);
    reset_calc_working_set();
    if (c.kv_x != 0) {
      wk_kv = "10";
      wk_kv_x = static_cast<std::int16_t>(c.kv_x);
      wk_kv_y = 10;
    }
    if (c.diameter_x != 0) {
      wk_diameter = "0.05";
      wk_diameter_x = static_cast<std::int16_t>(c.diameter_x);
      wk_diameter_y = 10;
    }
    // The "stale" marker shows that locate_calc_point always overwrites the location, including
    // with the empty result for a tee or a pump.
    wk_point_location = "stale";
    locate_calc_point(c.click_x, 10);
    EXPECT_EQ(wk_point_location, c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Flow through a valve
// ---------------------------------------------------------------------------------------------

struct ValveCase {
  const char* name;
  const char *medium, *state, *density, *normal_density;
  const char *p1, *p2, *t;
  // A negative value marks rows where no formula fits; the test then expects false and an
  // untouched mass-flow field.
  double expected_mass_flow;  // below 0: no formula fits, nothing is written
};

// Worked liquid value: sqrt(1e5 · 998) ≈ 9990, and 10 · 9990 / 36000 ≈ 2.775. The same result
// comes out without a medium, for water in state 5 and for medium 3; media 2 and 7 and water in
// state 6 give nothing.
TEST_F(FlowFormulas, ValveMassFlowByMedium) {
  const ValveCase cases[] = {
      // 10 sqrt(1e5 998) / 36000
      {"liquid without medium", "", "", "998", "", "200000", "100000", "293.15", 2.7749986},
      {"water", "1", "5", "998", "", "200000", "100000", "293.15", 2.7749986},
      {"thermal oil", "3", "", "998", "", "200000", "100000", "293.15", 2.7749986},
      // p2 exactly p1 / 2 is subcritical; just below it critical
      {"air at half the pressure", "4", "9", "", "1.293", "200000", "100000", "293.15", 0.0966976},
      {"air just below half", "4", "9", "", "1.293", "200000", "99999", "293.15", 0.0967202},
      {"gas by its standard density", "", "", "", "1.293", "200000", "100000", "293.15", 0.0966976},
      // rho 1.5 at 2 bar and 293.15 K gives rhoN = 0.81558
      {"gas by its density", "", "", "1.5", "", "200000", "100000", "293.15",
       10 * 1.456e-6 * std::sqrt(1e5 * 1e5 * 0.81558 / 293.15)},
      {"water in another state", "1", "6", "998", "", "200000", "100000", "293.15", -1},
      {"medium 2", "2", "", "998", "", "200000", "100000", "293.15", -1},
      {"medium 7", "7", "9", "998", "", "200000", "100000", "293.15", -1},
      // a gas formula without its temperature, a liquid one without its density
      {"air without a temperature", "4", "9", "", "1.293", "200000", "100000", "", -1},
      {"water without a density", "1", "5", "", "", "200000", "100000", "293.15", -1},
  };
  for (const ValveCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset_calc_working_set();
    wk_kv = "10";
    wk_medium = c.medium;
    wk_state = c.state;
    wk_density = c.density;
    wk_normal_density = c.normal_density;
    wk_pressure_upstream = c.p1;
    wk_pressure_downstream = c.p2;
    wk_temperature_upstream = c.t;
    // The field is cleared before each row, so an empty field afterwards proves the failing rows
    // wrote nothing.
    component_data.set(CX, CY, FIELD_MASS_FLOW, "");
    // The return value is true only when a formula has written a mass flow.
    const bool ended = compute_mass_flow_through_valve(CX, CY);
    if (c.expected_mass_flow < 0) {
      EXPECT_FALSE(ended);
      EXPECT_EQ(at(CX, CY, FIELD_MASS_FLOW), "");
    } else {
      EXPECT_TRUE(ended);
      EXPECT_NEAR(number_at(CX, CY, FIELD_MASS_FLOW), c.expected_mass_flow, c.expected_mass_flow * 2e-6 + 1e-12);
    }
    // The lookup medium is copied in every row, including those where no formula fits.
    EXPECT_EQ(wk_medium_lookup, c.medium);
  }
}

// With 4 bar upstream and 1 bar downstream the flow is critical, since 100000 < 400000 / 2. The
// steam density is then looked up at p1 / 2 = 2 bar, and the coefficient 1.9837e-5 is applied to
// p1 · rho2.
TEST_F(FlowFormulas, SaturatedSteamLooksUpTheDensityBehindTheValve) {
  wk_kv = "10";
  wk_medium = "1";
  wk_state = "8";
  wk_pressure_upstream = "400000";
  wk_pressure_downstream = "100000";  // critical: the density at 2 bar
  wk_point_location = POINT_BEHIND_RESISTANCE;
  wk_density = "2.1";
  compute_volume_flow_through_valve(CX, CY);
  // 400000 / 2 = 200000, the lookup pressure for the critical case.
  EXPECT_EQ(read_decimal_number(wk_pressure_lookup), 200000.0);
  const double rho2 = read_decimal_number(wk_density_downstream);
  EXPECT_NEAR(rho2, 1.129, 0.01);  // saturated steam at 2 bar
  const double m = 10 * 1.9837e-5 * std::sqrt(400000 * rho2);
  // The point lies behind the valve, so the mass flow is divided by the looked-up downstream
  // density, not by the 2.1 of the line.
  EXPECT_NEAR(number_at(CX, CY, FIELD_VOLUME_FLOW), m / rho2, m / rho2 * 2e-6);

  // subcritical: the density at the downstream pressure, and a point before the valve divides by
  // the line's density even though a downstream one is known
  reset_calc_working_set();
  wk_kv = "10";
  wk_medium = "1";
  wk_state = "8";
  wk_pressure_upstream = "150000";
  wk_pressure_downstream = "100000";
  wk_point_location = POINT_BEFORE_RESISTANCE;
  wk_density = "0.8";
  compute_volume_flow_through_valve(CX, CY);
  // In the subcritical case, 100000 ≥ 150000 / 2, so the downstream pressure text itself becomes
  // the lookup pressure, and coefficient 2.8054e-5 is applied to the difference 50000 times that
  // density.
  EXPECT_EQ(wk_pressure_lookup, "100000");
  const double rho_1bar = read_decimal_number(wk_density_downstream);
  const double m2 = 10 * 2.8054e-5 * std::sqrt(50000 * rho_1bar);
  EXPECT_NEAR(number_at(CX, CY, FIELD_VOLUME_FLOW), m2 / 0.8, m2 / 0.8 * 2e-6);
}

// Medium 3 with no density has no formula, so the call returns false and leaves the earlier "5" in
// place.
TEST_F(FlowFormulas, ValveVolumeFlowWithoutADensityWritesNothing) {
  wk_kv = "10";
  wk_medium = "3";
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  component_data.set(CX, CY, FIELD_VOLUME_FLOW, "5");
  EXPECT_FALSE(compute_volume_flow_through_valve(CX, CY));
  EXPECT_EQ(at(CX, CY, FIELD_VOLUME_FLOW), "5");
}

// ---------------------------------------------------------------------------------------------
// Pipe runs, the other flow, the velocity
// ---------------------------------------------------------------------------------------------

void set_pipe_run() {
  // A 50 mm pipe, 100 m long, carrying water-like fluid against a 200000 Pa pressure difference;
  // the drop check below must reproduce that difference.
  wk_diameter = "0.05";
  wk_pressure_upstream = "300000";
  wk_pressure_downstream = "100000";
  wk_pipe_length = "100";
  wk_density = "1000";
  wk_kinematic_viscosity = "0.000001";
  wk_roughness = "0.05";
}

// The pressure drop of the run at the velocity of volume flow v.
float drop_at(double v, float zeta) {
  // Velocity is 4 v / (d² π) with π taken as 3.1415925. For example, v = 0.005 m³/s gives 0.02 /
  // 0.0078540 ≈ 2.55 m/s.
  wk_velocity_value = static_cast<float>(4.0 * v / (0.05 * 0.05 * 3.1415925));
  wk_diameter_value = 0.05f;
  wk_zeta_total_value = zeta;
  compute_pipe_pressure_drop();
  return wk_pressure_drop_value;
}

// The computed flow is fed back through compute_pipe_pressure_drop, which must give the 200000 Pa
// difference again within 1000 Pa; the mass flow is that volume flow times the density of 1000.
TEST_F(FlowFormulas, PipeRunFlowUsesUpThePressureDifference) {
  set_pipe_run();
  wk_zeta = "2";
  compute_volume_flow_through_pipe(CX, CY);
  const double v = number_at(CX, CY, FIELD_VOLUME_FLOW);
  EXPECT_GT(v, 0.0);
  // The entered zeta of 2 is the whole total here, since no valves are added.
  EXPECT_EQ(wk_zeta_total_value, 2.0f);
  EXPECT_NEAR(drop_at(v, 2.0f), 200000.0f, 1000.0f);

  compute_mass_flow_through_pipe(CX, CY);
  EXPECT_NEAR(number_at(CX, CY, FIELD_MASS_FLOW), v * 1000.0, v * 1000.0 * 1e-6);
}

TEST_F(FlowFormulas, PipeRunWithValvesAddsTheValvesZeta) {
  // A kv 20 valve (code 401) sits at (12,10), between the pressure points set at (10,10) and
  // (16,10).
  load_line(401, 501, {{12, 10, FIELD_KV, "20"}});
  reset_calc_working_set();
  set_pipe_run();
  wk_zeta = "1";
  wk_pressure_upstream_x = 10;
  wk_pressure_upstream_y = 10;
  wk_pressure_downstream_x = 16;
  wk_pressure_downstream_y = 10;
  segment_direction = std::string(DIR_RIGHT);
  compute_volume_flow_through_pipe_and_valves(CX, CY);
  // Worked example: 50^4 = 6.25e6, divided by 635 gives ≈ 9842.5, divided by kv² = 400 gives ≈
  // 24.6. The total is then ≈ 25.6 with the entered zeta of 1.
  const float valve_zeta = static_cast<float>(std::pow(50.0, 4) / 635.0 / 400.0);  // (1000 d)^4 / 635 / kv^2
  EXPECT_NEAR(wk_zeta_valves_value, valve_zeta, valve_zeta * 1e-6);
  EXPECT_NEAR(wk_zeta_total_value, 1.0f + valve_zeta, 1e-3);
  const double v = number_at(CX, CY, FIELD_VOLUME_FLOW);
  EXPECT_NEAR(drop_at(v, 1.0f + valve_zeta), 200000.0f, 1000.0f);

  compute_mass_flow_through_pipe_and_valves(CX, CY);
  EXPECT_NEAR(number_at(CX, CY, FIELD_MASS_FLOW), v * 1000.0, v * 1000.0 * 1e-6);
}

// 2 kg/s at 1000 kg/m³ gives 0.002 m³/s, and 0.004 m³/s gives 4 kg/s. The stored texts show float
// rounding (…0001) and a ten-decimal format; both results go into different fields of the same
// cell.
TEST_F(FlowFormulas, OtherFlowAndVelocity) {
  wk_mass_flow = "2";
  wk_volume_flow = "0.004";
  wk_density = "1000";
  compute_volume_flow_from_mass_flow(CX, CY);
  compute_mass_flow_from_volume_flow(CX, CY);
  EXPECT_EQ(at(CX, CY, FIELD_VOLUME_FLOW), "0.0020000001");
  EXPECT_EQ(at(CX, CY, FIELD_MASS_FLOW), "4.0000000000");

  // pi taken as 3.1415 here: 0.1 * 0.1 * 3.1415 / 4 * 2 = 0.0157075
  wk_diameter = "0.1";
  wk_velocity = "2";
  compute_volume_flow_from_velocity(CX, CY);
  EXPECT_NEAR(number_at(CX, CY, FIELD_VOLUME_FLOW), 0.0157075, 2e-9);
}

// ---------------------------------------------------------------------------------------------
// Heat balance
// ---------------------------------------------------------------------------------------------

struct HeatCase {
  // One heat-balance row per element kind; it is run once at the upstream end and once at the
  // downstream end.
  const char* name;
  std::string_view kind;
  // Read only by the coil and evaporator/condenser rows, whose anchor at (20,20) is where the kind
  // coordinates point.
  const char* mode;  // field 34 of the element's anchor
  const char *t_in, *t_out, *r;
  // The expected mass and volume flow, where 0 means the field must stay empty; message is the
  // expected message number, or 0 when none may be shown.
  double mass, volume;  // 0: no result
  int message;
};

// Sensible flow = 100 / (4.2 · 20) ≈ 1.1905 kg/s. A heater with a heat of evaporation gives 100 /
// 2000 = 0.05 kg/s for the mass flow, but its volume flow still uses the sensible value. A cooler
// ignores r. An exchanger with only an inlet temperature gives nothing and shows no message.
TEST_F(FlowFormulas, HeatBalanceAtEitherEnd) {
  const double sensible = 100.0 / (4.2 * 20.0);
  const HeatCase cases[] = {
      {"heater", ELEMENT_HEATER, "", "293.15", "313.15", "", sensible, sensible / 998, 0},
      {"heater with heat of evaporation", ELEMENT_HEATER, "", "293.15", "313.15", "2000", 0.05, sensible / 998, 0},
      {"heater colder out", ELEMENT_HEATER, "", "313.15", "293.15", "", 0, 0, MSG_HEATER_ORDER},
      {"cooler", ELEMENT_COOLER, "", "313.15", "293.15", "2000", sensible, sensible / 998, 0},
      {"cooler warmer out", ELEMENT_COOLER, "", "293.15", "313.15", "", 0, 0, MSG_COOLER_ORDER},
      {"exchanger with heat of evaporation", ELEMENT_HEAT_EXCHANGER, "", "", "", "2000", 0.05, 0.05 / 998, 0},
      {"exchanger by temperatures", ELEMENT_HEAT_EXCHANGER, "", "313.15", "293.15", "", sensible, sensible / 998, 0},
      {"exchanger without data", ELEMENT_HEAT_EXCHANGER, "", "313.15", "", "", 0, 0, 0},
      {"evaporator coil warmer out", ELEMENT_EVAPORATOR_COIL, "Verdampfer", "293.15", "313.15", "2000", 0, 0,
       MSG_EVAPORATOR_JACKET_ORDER},
      {"condenser coil colder out", ELEMENT_EVAPORATOR_COIL, "Kondensator", "313.15", "293.15", "", 0, 0,
       MSG_CONDENSER_JACKET_ORDER},
      {"evaporator/condenser", ELEMENT_EVAPORATOR_CONDENSER, "Verdampfer", "293.15", "293.15", "2000", 0.05,
       0.05 / 998, 0},
      {"tee", ELEMENT_TEE, "", "313.15", "293.15", "2000", 0, 0, 0},
  };
  for (int end = 1; end <= 2; ++end) {
    for (const HeatCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (end == 1 ? " upstream" : " downstream"));
      sheet(501, 501);
      reset_calc_working_set();
      // The mode is written on the anchor cell (20,20), where the kind coordinates of either end
      // point.
      component_data.set(20, 20, FIELD_EVAPORATOR_CONDENSER_MODE, c.mode);
      (end == 1 ? wk_end1_kind : wk_end2_kind) = c.kind;
      (end == 1 ? wk_end1_kind_x : wk_end2_kind_x) = 20;
      (end == 1 ? wk_end1_kind_y : wk_end2_kind_y) = 20;
      (end == 1 ? wk_heat_power : wk_heat_power_end2) = "100";
      // References to the slots of the end under test, so one assignment fills either the upstream
      // or the _end2 temperatures.
      std::string& t_in = end == 1 ? wk_temperature_stream1_inlet : wk_temperature_end2_stream1_inlet;
      std::string& t_out = end == 1 ? wk_temperature_stream1_outlet : wk_temperature_end2_stream1_outlet;
      t_in = c.t_in;
      t_out = c.t_out;
      (end == 1 ? wk_temperature_stream1_inlet_x : wk_temperature_end2_stream1_inlet_x) = 11;
      (end == 1 ? wk_temperature_stream1_outlet_x : wk_temperature_end2_stream1_outlet_x) = 13;
      (end == 1 ? wk_temperature_stream1_inlet_y : wk_temperature_end2_stream1_inlet_y) = 10;
      (end == 1 ? wk_temperature_stream1_outlet_y : wk_temperature_end2_stream1_outlet_y) = 10;
      wk_specific_heat = "4.2";
      wk_heat_of_evaporation = c.r;
      wk_density = "998";
      // Two answers are scripted because the mass and the volume routine each show the order
      // message once, which the count of 2 below confirms.
      if (c.message != 0) answer_messages(2);
      if (end == 1) {
        compute_mass_flow_from_heat_balance_upstream(CX, CY);
        compute_volume_flow_from_heat_balance_upstream(CX, CY);
      } else {
        compute_mass_flow_from_heat_balance_downstream(CX, CY);
        compute_volume_flow_from_heat_balance_downstream(CX, CY);
      }
      if (c.mass == 0) EXPECT_EQ(at(CX, CY, FIELD_MASS_FLOW), "");
      else EXPECT_NEAR(number_at(CX, CY, FIELD_MASS_FLOW), c.mass, c.mass * 2e-6);
      if (c.volume == 0) EXPECT_EQ(at(CX, CY, FIELD_VOLUME_FLOW), "");
      else EXPECT_NEAR(number_at(CX, CY, FIELD_VOLUME_FLOW), c.volume, c.volume * 2e-6);
      if (c.message != 0) {
        EXPECT_EQ(shown_message_count, 2);
        // The message marks the inlet (11,10) and outlet (13,10) temperature cells that are in the
        // wrong order.
        EXPECT_EQ(last_message(), (ShownMessage{c.message, 2, 11, 10, 13, 10}));
      } else {
        EXPECT_EQ(shown_message_count, 0);
      }
    }
  }
}

}  // namespace
}  // namespace veskaro
