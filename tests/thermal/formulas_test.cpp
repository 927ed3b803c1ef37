// The formulas of the heat-exchanger calculations against hand-computed values, and the
// collection and completion of the stream data.

#include <cmath>

#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "thermal_fixture.h"

namespace veskaro {
namespace {

// The expected values hold to 2e-3 although the temperatures are floats, and each case swaps the
// ends or the hotter stream to show that the result depends only on the two terminal differences.
// For "unequal differences", dA = 343.15 − 293.15 = 50 and dB = 373.15 − 313.15 = 60, so 10 / ln
// 1.2 = 54.8481.
TEST(ThermalFormulas, LogMeanTemperatureDifference) {
  struct Case {
    const char* name;
    float t1_in, t1_out, t2_in, t2_out;
    double expected;  // by hand: (dB - dA) / ln(dB / dA)
  };
  const Case cases[] = {
      // dA = dB = 50: dB becomes 55, 5 / ln 1.1
      {"equal terminal differences", 363.15f, 333.15f, 283.15f, 313.15f, 52.4603},
      // dB = 60, dA = 50: 10 / ln 1.2
      {"unequal differences", 373.15f, 343.15f, 293.15f, 313.15f, 54.8481},
      // dB = 80, dA = 50: 30 / ln 1.6
      {"stream 2 hotter", 300.0f, 350.0f, 400.0f, 380.0f, 63.8297},
      // dB = 50, dA = 80: swapped to the same
      {"differences swapped", 400.0f, 380.0f, 300.0f, 350.0f, 63.8297},
      // vessel: contents 333.15 for both ends of stream 2; dB = 60, dA = 40: 20 / ln 1.5
      {"jacket around contents", 393.15f, 373.15f, 333.15f, 333.15f, 49.3261},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(log_mean_temperature_difference(c.t1_in, c.t1_out, c.t2_in, c.t2_out), c.expected, 2e-3) << c.name;
  // A zero terminal difference leaves no finite, positive mean.
  const float zero = log_mean_temperature_difference(350.0f, 350.0f, 350.0f, 350.0f);
  // The check passes for NaN, an infinity, zero or a negative result, so it holds however the 0 /
  // ln 1 case comes out.
  EXPECT_FALSE(std::isfinite(zero) && zero > 0);
}

// The first field is the element code and is passed on unchanged. The same four temperatures can
// be plausible under one code and not under another, so each case fixes a code and temperature
// pair. The last case shows that contents exactly at the jacket outlet temperature still count as
// plausible.
TEST(ThermalFormulas, TemperaturePlausibility) {
  struct Case {
    const char* name;
    int code;
    float t1_in, t1_out, t2_in, t2_out;
    bool plausible;
  };
  const Case cases[] = {
      {"counter-current exchanger", 201, 363.15f, 333.15f, 283.15f, 313.15f, true},
      {"both streams cooled", 221, 363.15f, 333.15f, 313.15f, 283.15f, false},
      {"both streams warmed", 251, 333.15f, 363.15f, 283.15f, 313.15f, false},
      {"stream 1 at one temperature", 281, 350.0f, 350.0f, 283.15f, 313.15f, true},
      {"jacket cooled, contents below", 121, 393.15f, 373.15f, 333.15f, 333.15f, true},
      {"jacket cooled, contents between", 121, 393.15f, 373.15f, 380.0f, 380.0f, false},
      {"jacket cooled, contents above", 121, 393.15f, 373.15f, 400.0f, 400.0f, false},
      {"coil warmed, contents above", 151, 300.0f, 320.0f, 330.0f, 330.0f, true},
      {"coil warmed, contents between", 151, 300.0f, 320.0f, 310.0f, 310.0f, false},
      {"coil at one temperature", 151, 300.0f, 300.0f, 400.0f, 400.0f, true},
      {"contents equal to the outlet", 121, 393.15f, 373.15f, 373.15f, 373.15f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(temperatures_plausible(c.code, c.t1_in, c.t1_out, c.t2_in, c.t2_out), c.plausible) << c.name;
}

// Each case gives a routine taking cell coordinates, the working-set strings it reads with their
// texts, and the duty that the routine must write into FIELD_HEAT_DUTY of that cell. The expected
// values are worked in the comments above each case.
TEST(ThermalFormulas, DutyBalances) {
  struct Case {
    const char* name;
    void (*routine)(int, int);
    std::vector<std::pair<std::string*, std::string>> slots;
    double expected;
  };
  const Case cases[] = {
      // 2 * 4.2 * 20
      {"sensible, stream 1",
       compute_heat_duty_sensible_first_stream,
       {{&wk_mass_flow, "2"}, {&wk_specific_heat, "4.2"}, {&wk_temperature_stream1_inlet, "353.15"},
        {&wk_temperature_stream1_outlet, "333.15"}},
       168.0},
      // 1.5 * 2 * 30, warmed
      {"sensible, stream 2",
       compute_heat_duty_sensible_second_stream,
       {{&wk_mass_flow_stream2, "1.5"}, {&wk_specific_heat_stream2, "2"}, {&wk_temperature_stream2_inlet, "300"},
        {&wk_temperature_stream2_outlet, "330"}},
       90.0},
      {"latent, stream 1", compute_heat_duty_latent_first_stream,
       {{&wk_mass_flow, "0.5"}, {&wk_heat_of_evaporation, "2000"}}, 1000.0},
      {"latent, stream 2", compute_heat_duty_latent_second_stream,
       {{&wk_mass_flow_stream2, "0.25"}, {&wk_heat_of_evaporation_stream2, "2200"}}, 550.0},
      {"latent, vapour side", compute_heat_duty_latent_steam_side,
       {{&wk_mass_flow_vapour, "0.1"}, {&wk_heat_of_evaporation_vapour, "2257"}}, 225.7},
      // 2 m² * 0.5 kW/m²K * 5 / ln 1.1
      {"k A dT_log",
       compute_heat_duty_from_exchanger,
       {{&wk_heat_transfer_area, "2"}, {&wk_heat_transfer_coefficient, "0.5"},
        {&wk_temperature_stream1_inlet, "363.15"}, {&wk_temperature_stream1_outlet, "333.15"},
        {&wk_temperature_stream2_inlet, "283.15"}, {&wk_temperature_stream2_outlet, "313.15"}},
       52.4603},
  };
  for (const Case& c : cases) {
    // A fresh one-cell sheet and working set for every case keep the slots and the stored duty of
    // the previous case from leaking into this one.
    load_query_sheet({{10, 10, 201}});
    reset_calc_working_set();
    for (const auto& [slot, text] : c.slots) *slot = text;
    // The routine is called at (10, 10), the only cell on the sheet, which is where the duty is
    // read back from.
    c.routine(10, 10);
    EXPECT_NEAR(read_decimal_number(component_data.get(10, 10, FIELD_HEAT_DUTY)), c.expected, 2e-3) << c.name;
  }
  // Stored as the ten-decimal text of the 32-bit value.
  load_query_sheet({{10, 10, 201}});
  // 0.05 as a 32-bit float is 0.05000000074505806, so ten decimals give 0.0500000007 rather than
  // 0.0500000000.
  reset_calc_working_set();
  wk_mass_flow = "0.05";
  wk_heat_of_evaporation = "1";
  compute_heat_duty_latent_first_stream(10, 10);
  EXPECT_EQ(component_data.get(10, 10, FIELD_HEAT_DUTY), "0.0500000007");
}

// --- stream data ---------------------------------------------------------------------------

class StreamDataTest : public ThermalTest {
 protected:
  // Resets the workspace and gathers stream 1 of the heater.
  static void gather_heater() {
    // The heater position is set before the gathers, which then start from the cells directly left
    // and right of the heater.
    reset_calc_working_set();
    wk_end1_kind_x = HEATER_X;
    wk_end1_kind_y = HEATER_Y;
    gather_first_stream_inlet(HEATER_X - 1, HEATER_Y);
    gather_first_stream_outlet(HEATER_X + 1, HEATER_Y);
  }
};

TEST_F(StreamDataTest, GathersBothEndsOfTheLineThroughAHeater) {
  // The pressures sit one cell further out than the temperatures, flow and specific heat, so the
  // gather has to look beyond the cells next to the heater.
  sheet(HEATER_SHEET, {{7, 20, FIELD_PRESSURE, "300000"},
                       {8, 20, FIELD_TEMPERATURE, "300"},
                       {8, 20, FIELD_MASS_FLOW, "2"},
                       {8, 20, FIELD_SPECIFIC_HEAT, "4.2"},
                       {10, 20, FIELD_TEMPERATURE, "320"},
                       {11, 20, FIELD_PRESSURE, "200000"}});
  gather_heater();
  EXPECT_EQ(wk_pressure_stream1_inlet, "300000");
  EXPECT_EQ(wk_pressure_stream1_outlet, "200000");
  EXPECT_EQ(wk_pressure_upstream_kind, PRESSURE_NORMAL);
  EXPECT_EQ(wk_temperature_stream1_inlet, "300");
  EXPECT_EQ(wk_temperature_stream1_outlet, "320");
  // The gather also records the cell where the outlet temperature was found, here the pipe right
  // of the heater.
  EXPECT_EQ((std::pair<int, int>{wk_temperature_stream1_outlet_x, wk_temperature_stream1_outlet_y}),
            (std::pair<int, int>{10, 20}));
  EXPECT_EQ(wk_mass_flow, "2");
  EXPECT_EQ(wk_specific_heat, "4.2");
  // Nothing is known of the medium: no lookup, the route is the first stream.
  EXPECT_EQ(wk_density_stream1_inlet, "");
  // The route is chosen only after the gather, from the slots it filled.
  choose_heat_duty_route();
  EXPECT_EQ(wk_heat_power_route, ROUTE_FIRST_STREAM);
}

TEST_F(StreamDataTest, WaterStreamIsCompletedFromTheTablesAndAcrossItsEnds) {
  // Water: state copied to the outlet, volume flow copied to the inlet, density from the table
  // at each end, mass flow from the inlet pair.
  sheet(HEATER_SHEET, {{7, 20, FIELD_MEDIUM, "1"},
                       {7, 20, FIELD_STATE, "5"},
                       {7, 20, FIELD_PRESSURE, "300000"},
                       {8, 20, FIELD_TEMPERATURE, "293.15"},
                       {10, 20, FIELD_TEMPERATURE, "333.15"},
                       {10, 20, FIELD_VOLUME_FLOW, "0.001"}});
  gather_heater();
  EXPECT_EQ(wk_state_stream1_inlet, "5");
  EXPECT_EQ(wk_medium, "1");
  // 998.2 kg/m³ is water at 293.15 K, the inlet temperature, and the specific heat is also looked
  // up from the table.
  EXPECT_NEAR(read_decimal_number(wk_density_stream1_inlet), 998.2, 0.5);
  EXPECT_NEAR(read_decimal_number(wk_specific_heat), 4.18, 0.02);
  // The states are completed before the data, the same order every test in this file uses.
  complete_stream_states();
  EXPECT_EQ(wk_state_stream1_outlet, "5");
  complete_stream_data();
  EXPECT_EQ(wk_volume_flow_stream1_inlet, "0.001");
  // The outlet volume flow of 0.001 m³/s, copied to the inlet, times the inlet density of 998.2
  // gives 0.9982 kg/s. The outlet density at 333.15 K, about 983, would miss this tolerance.
  EXPECT_NEAR(read_decimal_number(wk_mass_flow), 0.9982, 1e-3);
}

// For each case the test fixes whether the outlet state, the inlet volume flow and the outlet
// density are filled from the other end. For gas only the state is copied. In the steam and
// condensate cases nothing is copied, not even the state.
TEST_F(StreamDataTest, CompletionCopiesOnlyLiquidData) {
  struct Case {
    const char* name;
    std::string state_in, state_out;
    std::string v_in, v_out, d_in, d_out;
    std::string expect_state_out, expect_v_in, expect_d_out;
  };
  const Case cases[] = {
      {"water at the inlet", "5", "", "", "0.002", "990", "", "5", "0.002", "990"},
      {"water at the outlet only", "", "5", "", "0.002", "", "980", "5", "0.002", "980"},
      {"gas: states copied, no data", "9", "", "", "0.002", "1.2", "", "9", "", ""},
      {"steam is not copied", "8", "", "", "0.002", "2.5", "", "", "", ""},
      {"condensate is not copied", "6", "", "", "0.002", "950", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // All six slots are written in every case, empty ones included, so no case inherits data from
    // the one before.
    reset_calc_working_set();
    wk_state_stream1_inlet = c.state_in;
    wk_state_stream1_outlet = c.state_out;
    wk_volume_flow_stream1_inlet = c.v_in;
    wk_volume_flow_stream1_outlet = c.v_out;
    wk_density_stream1_inlet = c.d_in;
    wk_density_stream1_outlet = c.d_out;
    complete_stream_states();
    EXPECT_EQ(wk_state_stream1_outlet, c.expect_state_out) << c.name;
    complete_stream_data();
    EXPECT_EQ(wk_volume_flow_stream1_inlet, c.expect_v_in) << c.name;
    EXPECT_EQ(wk_density_stream1_outlet, c.expect_d_out) << c.name;
  }
}

// The density comes from the ideal-gas law scaled from the standard density: 1.293 × 2e5 / 101325
// = 2.5522 at 273.15 K. Times the inlet volume flow of 0.5 m³/s this gives 1.2761 kg/s.
TEST_F(StreamDataTest, GasDensityFromTheStandardDensity) {
  reset_calc_working_set();
  wk_normal_density_stream2 = "1.293";
  wk_pressure_stream2_inlet = "200000";
  wk_temperature_stream2_inlet = "273.15";
  wk_pressure_stream2_outlet = "200000";  // no outlet temperature: no outlet density
  wk_volume_flow_stream2_inlet = "0.5";
  complete_stream_data();
  // 1.293 * 273.15 * 2e5 / (273.15 * 101325)
  EXPECT_NEAR(read_decimal_number(wk_density_stream2_inlet), 2.5522, 1e-4);
  EXPECT_EQ(wk_density_stream2_outlet, "");
  EXPECT_NEAR(read_decimal_number(wk_mass_flow_stream2), 1.2761, 1e-4);
}

TEST_F(StreamDataTest, DensityFromBeyondAValveOnlyForALiquid) {
  // inlet (4,20), pipe (5,20) with the density, valve with a kv (6,20), pipe (7,20), heater
  // (9,20) reached through a pipe (8,20).
  const std::vector<Cell> line = {{4, 20, 611}, {5, 20, 501}, {6, 20, 401}, {7, 20, 501},
                                  {8, 20, 501}, {9, 20, 231}, {10, 20, 501}, {11, 20, 621}};
  struct Case {
    const char* name;
    std::string density;
    std::string expected;
  };
  // Densities of 150 and 200.9 are refused and 998.2 is taken, so the cutoff lies above 200.9.
  const Case cases[] = {{"gas density refused", "150", ""}, {"liquid density taken", "998.2", "998.2"},
                        {"200.9 counts as 200", "200.9", ""}};
  for (const Case& c : cases) {
    // The sheet is rebuilt each case so the density of the previous case is gone.
    sheet(line, {{6, 20, FIELD_KV, "10"}, {5, 20, FIELD_DENSITY, c.density}});
    gather_heater();
    EXPECT_EQ(wk_density_stream1_inlet, c.expected) << c.name;
    // The position is checked only when a density was taken. It is the pipe beyond the valve, not
    // the cell next to the heater.
    if (!c.expected.empty()) {
      EXPECT_EQ((std::pair<int, int>{wk_density_stream1_inlet_x, wk_density_stream1_inlet_y}),
                (std::pair<int, int>{5, 20}))
          << c.name;
    }
  }
}

// Each case writes "1" into a single slot and checks which route that one slot selects.
TEST_F(StreamDataTest, RouteByTheStreamsThatHoldData) {
  struct Case {
    const char* name;
    std::string* slot;
    std::string_view route;
  };
  const Case cases[] = {
      {"nothing", nullptr, ROUTE_NO_DATA},
      {"stream 1 medium", &wk_medium, ROUTE_FIRST_STREAM},
      {"stream 2 outlet state", &wk_state_stream2_outlet, ROUTE_SECOND_STREAM},
      {"vapour mass flow alone", &wk_mass_flow_vapour, ROUTE_SECOND_STREAM},
      // The states of stream 1 are not counted.
      {"stream 1 inlet state", &wk_state_stream1_inlet, ROUTE_NO_DATA},
  };
  for (const Case& c : cases) {
    reset_calc_working_set();
    // The null case leaves every slot empty.
    if (c.slot != nullptr) *c.slot = "1";
    choose_heat_duty_route();
    EXPECT_EQ(wk_heat_power_route, c.route) << c.name;
  }
  // One stream-1 slot and one stream-2 slot together give the route for both streams.
  reset_calc_working_set();
  wk_temperature_stream1_outlet = "300";
  wk_density_stream2_inlet = "1000";
  choose_heat_duty_route();
  EXPECT_EQ(wk_heat_power_route, ROUTE_BOTH_STREAMS);
}

// The top and bottom nozzles swap sides between the two modes, and any other text, empty or not,
// gives an empty side.
TEST_F(StreamDataTest, SideWordsOfTheEvaporatorCondenser) {
  EXPECT_EQ(top_nozzle_side(MODE_EVAPORATOR), SIDE_OUTLET);
  EXPECT_EQ(bottom_nozzle_side(MODE_EVAPORATOR), SIDE_INLET);
  EXPECT_EQ(top_nozzle_side(MODE_CONDENSER), SIDE_INLET);
  EXPECT_EQ(bottom_nozzle_side(MODE_CONDENSER), SIDE_OUTLET);
  EXPECT_EQ(top_nozzle_side(""), "");
  EXPECT_EQ(bottom_nozzle_side("x"), "");
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST_F(StreamDataTest, EachEndIsLookedUpInItsOwnState) {
  // Steam enters the through circuit, condensate leaves it: the outlet gets the condensate
  // density at its own pressure, the inlet the vapour density.
  sheet(EXCHANGER_SHEET, {{7, 11, FIELD_MEDIUM, "1"},
                          {7, 11, FIELD_STATE, "8"},
                          {7, 11, FIELD_PRESSURE, "200000"},
                          {15, 11, FIELD_STATE, "6"},
                          {15, 11, FIELD_PRESSURE, "200000"}});
  reset_calc_working_set();
  wk_end1_kind_x = XCH_X;
  wk_end1_kind_y = XCH_Y;
  // The gathers start beside the exchanger at columns 9 and 13 but find the data at columns 7 and
  // 15, two cells further out.
  gather_second_stream_inlet(9, 11);
  gather_second_stream_outlet(13, 11);
  EXPECT_EQ(wk_state_stream2_inlet, "8");
  EXPECT_EQ(wk_state_stream2_outlet, "6");
  // At 200 kPa saturated steam has about 1.13 kg/m³, saturated liquid about 942 kg/m³ and a heat
  // of evaporation of about 2201.6 kJ/kg.
  EXPECT_NEAR(read_decimal_number(wk_density_stream2_inlet), 1.13, 0.05);
  EXPECT_NEAR(read_decimal_number(wk_density_stream2_outlet), 942.0, 5.0);
  EXPECT_NEAR(read_decimal_number(wk_heat_of_evaporation_stream2), 2201.6, 5.0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST_F(StreamDataTest, VesselSidesOfTheEvaporator) {
  // Evaporator 151 at (10, 20); vapour leaves at the top to the outlet (11, 18), liquid enters at
  // the bottom from the inlet (11, 26).
  const std::vector<Cell> evaporator = {{10, 20, 151}, {8, 23, 611},  {9, 23, 501},  {13, 23, 501},
                                        {14, 23, 621}, {11, 19, 502}, {11, 18, 624}, {11, 25, 502},
                                        {11, 26, 614}};
  sheet(evaporator, {{11, 18, FIELD_PRESSURE, "200000"},
                     {11, 18, FIELD_MEDIUM, "1"},
                     {11, 26, FIELD_PRESSURE, "250000"},
                     {11, 19, FIELD_TEMPERATURE, "393.15"}});
  // The sheet alone puts the component into evaporator mode. The side words passed below follow
  // it: the top is the outlet and the bottom is the inlet.
  EXPECT_EQ(field(10, 20, FIELD_EVAPORATOR_CONDENSER_MODE), MODE_EVAPORATOR);

  // A mode word: the top is the outlet side, the bottom the inlet side; steam and condensate
  // properties at the side's own pressure.
  reset_calc_working_set();
  // The vessel position is set before the side gathers, as in gather_heater.
  wk_end1_kind_x = 10;
  wk_end1_kind_y = 20;
  gather_steam_side(11, 19, SIDE_OUTLET);
  EXPECT_EQ(wk_pressure_vessel_outlet, "200000");
  EXPECT_EQ(wk_state_vapour, STATE_SATURATED_STEAM);
  EXPECT_EQ(wk_temperature_vessel, "393.15");
  EXPECT_NEAR(read_decimal_number(wk_density_vapour), 1.13, 0.05);
  EXPECT_NEAR(read_decimal_number(wk_heat_of_evaporation_vapour), 2201.6, 5.0);
  gather_condensate_side(11, 25, SIDE_INLET);
  EXPECT_EQ(wk_pressure_vessel_inlet, "250000");
  EXPECT_EQ(wk_state_condensate, STATE_CONDENSATE);
  EXPECT_EQ(wk_temperature_vessel, "");  // the bottom's search replaces the top's, also by nothing
  // The condensate density is taken at the inlet's 250 kPa, not at the top's 200 kPa.
  EXPECT_NEAR(read_decimal_number(wk_density_condensate), 940.0, 5.0);

  // No mode word: no vessel pressure is gathered, the slots keep what they held.
  reset_calc_working_set();
  // The marker values "1" and "2" show that an empty side word leaves both pressure slots
  // untouched.
  wk_pressure_vessel_outlet = "1";
  wk_pressure_vessel_inlet = "2";
  gather_steam_side(11, 19, "");
  gather_condensate_side(11, 25, "");
  EXPECT_EQ(wk_pressure_vessel_outlet, "1");
  EXPECT_EQ(wk_pressure_vessel_inlet, "2");
}

}  // namespace
}  // namespace veskaro
