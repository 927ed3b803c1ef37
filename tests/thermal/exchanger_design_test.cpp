// The heat-transfer coefficient and area of exchangers and vessels, with their prompts answered
// by script.

#include <cmath>

#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "thermal_fixture.h"

namespace veskaro {
namespace {

// Exchanger temperatures: stream 1 363.15 -> 333.15 K, stream 2 283.15 -> 313.15 K.
const std::vector<Value> COUNTER_CURRENT = {{11, 8, FIELD_TEMPERATURE, "363.15"},
                                            {11, 14, FIELD_TEMPERATURE, "333.15"},
                                            {8, 11, FIELD_TEMPERATURE, "283.15"},
                                            {14, 11, FIELD_TEMPERATURE, "313.15"}};

using DesignTest = ThermalTest;

TEST_F(DesignTest, CoefficientFromAKnownDutyAsksNothing) {
  sheet(EXCHANGER_SHEET, with(COUNTER_CURRENT, {{XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"},
                                                {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}}));
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  // 100 / 2 / (5 / ln 1.1)
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), 0.953102, 1e-5);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, AreaAsksTheCoefficientAtTheComponent) {
  sheet(EXCHANGER_SHEET, with(COUNTER_CURRENT, {{XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"}}));
  answer(WIN_PROMPT_REQUIRED, "0.5", true);
  calc_heat_transfer_area(XCH_X, XCH_Y);
  EXPECT_EQ(field(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), "0.5000000000000000");
  // 100 / 0.5 / 52.4603
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA), 3.81241, 1e-4);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, RequiredPromptNotKnownOrCancelled) {
  struct Case {
    const char* name;
    void (*routine)(int, int);
    int target;
    bool cancel;
    int message;  // 0: none
  };
  const Case cases[] = {
      {"coefficient, area not known", calc_heat_transfer_coefficient, FIELD_HEAT_TRANSFER_COEFFICIENT, false, 140},
      {"area, coefficient not known", calc_heat_transfer_area, FIELD_HEAT_TRANSFER_AREA, false, 143},
      {"coefficient, cancelled", calc_heat_transfer_coefficient, FIELD_HEAT_TRANSFER_COEFFICIENT, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet(EXCHANGER_SHEET, with(COUNTER_CURRENT, {{XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"},
                                                  {XCH_X, XCH_Y, c.target, "7"}}));
    if (c.cancel) {
      cancel(WIN_PROMPT_REQUIRED);
    } else {
      dont_know(WIN_PROMPT_REQUIRED);
      ok_message();
    }
    c.routine(XCH_X, XCH_Y);
    // The old value stays on every exit without a result.
    EXPECT_EQ(field(XCH_X, XCH_Y, c.target), "7");
    EXPECT_EQ(shown_message_count, c.message ? 1 : 0);
    if (c.message) {
      EXPECT_EQ(last_message(), (ShownMessage{c.message, 1, XCH_X, XCH_Y, 0, 0}));
    }
  }
}

TEST_F(DesignTest, BothStreamsCooledIsReportedBeforeAnyDutyPrompt) {
  sheet(EXCHANGER_SHEET, {{11, 8, FIELD_TEMPERATURE, "363.15"},
                          {11, 14, FIELD_TEMPERATURE, "333.15"},
                          {8, 11, FIELD_TEMPERATURE, "313.15"},
                          {14, 11, FIELD_TEMPERATURE, "283.15"},
                          {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}});
  ok_message();
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_EQ(last_message(), (ShownMessage{36, 1, XCH_X, XCH_Y, 0, 0}));
  EXPECT_EQ(field(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), "");
}

TEST_F(DesignTest, MissingTemperaturesAreAskedInOrderAtTheirCells) {
  // Only the stream-1 inlet temperature is on the sheet: T1out, T2in, T2out are asked, required,
  // each at the cell its search ended on, and stored there with the box ticked.
  sheet(EXCHANGER_SHEET, {{11, 8, FIELD_TEMPERATURE, "363.15"},
                          {XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"},
                          {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}});
  answer(WIN_PROMPT_REQUIRED, "333.15", true);
  answer(WIN_PROMPT_REQUIRED, "283.15", true);
  answer(WIN_PROMPT_REQUIRED, "313.15", true);
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), 0.953102, 1e-5);
  EXPECT_NEAR(number(11, 13, FIELD_TEMPERATURE), 333.15, 1e-9);  // first pipe below the exchanger
  EXPECT_NEAR(number(9, 11, FIELD_TEMPERATURE), 283.15, 1e-9);   // first pipe left of it
  EXPECT_NEAR(number(13, 11, FIELD_TEMPERATURE), 313.15, 1e-9);  // first pipe right of it
}

TEST_F(DesignTest, DutyFromTheStreamBalanceWhenItIsNotGiven) {
  // Stream 1 carries 2 kg/s at 4.2 kJ/kgK over 30 K: Q = 252 kW, no prompt.
  sheet(EXCHANGER_SHEET, with(COUNTER_CURRENT, {{11, 8, FIELD_MASS_FLOW, "2"},
                                                {11, 8, FIELD_SPECIFIC_HEAT, "4.2"},
                                                {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}}));
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), 252.0 / 2 / 52.4603, 1e-4);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, MassFlowChainWhenNoDutyCanBeFound) {
  // No flow data on either stream: the duty (helpful) is not known, then the route "both
  // streams" asks stream 1's mass flow (helpful): 2 kg/s; the specific heat is required: 4.2.
  sheet(EXCHANGER_SHEET, with(COUNTER_CURRENT, {{XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}}));
  dont_know(WIN_PROMPT_HELPFUL);          // duty
  answer(WIN_PROMPT_HELPFUL, "2");        // stream-1 mass flow
  answer(WIN_PROMPT_REQUIRED, "4.2");     // stream-1 specific heat
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_EQ(wk_heat_power_route, ROUTE_BOTH_STREAMS);
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), 252.0 / 2 / 52.4603, 1e-4);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, SecondStreamMassFlowFromItsVolumeFlowAndDensity) {
  // Stream 1's mass flow is not known and it has no flow data: its mass flow and its outlet
  // volume flow and density are asked in vain. Stream 2 has a density at its inlet: its volume
  // flow is asked (inlet pair B) and gives m2 = 0.002 * 1000 = 2 kg/s.
  sheet(EXCHANGER_SHEET, with(COUNTER_CURRENT, {{8, 11, FIELD_DENSITY, "1000"},
                                                {8, 11, FIELD_SPECIFIC_HEAT, "4"},
                                                {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}}));
  dont_know(WIN_PROMPT_HELPFUL);           // duty
  dont_know(WIN_PROMPT_HELPFUL);           // stream-1 mass flow
  dont_know(WIN_PROMPT_HELPFUL);           // stream-1 outlet volume flow
  dont_know(WIN_PROMPT_HELPFUL);           // stream-1 outlet density
  answer(WIN_PROMPT_HELPFUL, "0.002");     // stream-2 inlet volume flow
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  // Q = 2 * 4 * 30 = 240
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), 240.0 / 2 / 52.4603, 1e-4);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, SaturatedSteamTakesItsSaturationTemperature) {
  // Stream 1 is saturated steam without temperatures: its inlet pressure (required) gives both
  // temperatures; no temperature prompt is shown for it.
  sheet(EXCHANGER_SHEET, {{11, 7, FIELD_MEDIUM, "1"},
                          {11, 7, FIELD_STATE, "8"},
                          {8, 11, FIELD_TEMPERATURE, "283.15"},
                          {14, 11, FIELD_TEMPERATURE, "313.15"},
                          {XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"},
                          {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}});
  answer(WIN_PROMPT_REQUIRED, "200000");
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_NEAR(read_decimal_number(wk_temperature_stream1_inlet), 393.4, 0.5);
  EXPECT_EQ(wk_temperature_stream1_outlet, wk_temperature_stream1_inlet);
  const double t = read_decimal_number(wk_temperature_stream1_inlet);
  const double d_big = t - 283.15, d_small = t - 313.15;
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT),
              100.0 / 2 / ((d_big - d_small) / std::log(d_big / d_small)), 1e-4);
}

TEST_F(DesignTest, ZeroTemperatureDifferenceIsReportedNotStored) {
  // Every temperature equal: no mean difference, the failure message instead of a value.
  sheet(EXCHANGER_SHEET, {{11, 8, FIELD_TEMPERATURE, "300"},
                          {11, 14, FIELD_TEMPERATURE, "300"},
                          {8, 11, FIELD_TEMPERATURE, "300"},
                          {14, 11, FIELD_TEMPERATURE, "300"},
                          {XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"},
                          {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"},
                          {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "9"}});
  ok_message();
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_EQ(last_message(), (ShownMessage{140, 1, XCH_X, XCH_Y, 0, 0}));
  EXPECT_EQ(field(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), "9");
}

TEST_F(DesignTest, EvaporatorFromItsVapourSide) {
  // Coil 400 -> 380 K around contents at 373.15 K found below the vessel (the bottom search
  // replaces whatever the top found); the duty comes from the vapour side: 0.1 kg/s * 2257 kJ/kg.
  sheet(EVAPORATOR_SHEET, {{9, 23, FIELD_TEMPERATURE, "400"},
                           {13, 23, FIELD_TEMPERATURE, "380"},
                           {11, 25, FIELD_TEMPERATURE, "373.15"},
                           {11, 19, FIELD_MASS_FLOW, "0.1"},
                           {11, 19, FIELD_HEAT_OF_EVAPORATION, "2257"},
                           {10, 20, FIELD_HEAT_TRANSFER_AREA, "2"}});
  calc_heat_transfer_coefficient(10, 20);
  // dB = 26.85, dA = 6.85
  const double dt = (26.85 - 6.85) / std::log(26.85 / 6.85);
  EXPECT_NEAR(number(10, 20, FIELD_HEAT_TRANSFER_COEFFICIENT), 225.7 / 2 / dt, 1e-3);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, EvaporatorVapourMassFlowFromItsVolumeFlow) {
  // No flow on the coil; the vapour side has a density: after the coil's mass flow and outlet
  // volume flow are asked in vain, the vapour volume flow gives the vapour mass flow 0.1 * 0.6,
  // and the heat of evaporation is required: Q = 0.06 * 2257 = 135.42 kW.
  sheet(EVAPORATOR_SHEET, {{11, 25, FIELD_TEMPERATURE, "373.15"},
                           {11, 19, FIELD_DENSITY, "0.6"},
                           {10, 20, FIELD_HEAT_TRANSFER_COEFFICIENT, "1"}});
  answer(WIN_PROMPT_REQUIRED, "400");     // coil inlet temperature
  answer(WIN_PROMPT_REQUIRED, "380");     // coil outlet temperature
  dont_know(WIN_PROMPT_HELPFUL);          // duty
  dont_know(WIN_PROMPT_HELPFUL);          // coil mass flow
  dont_know(WIN_PROMPT_HELPFUL);          // coil outlet volume flow
  answer(WIN_PROMPT_HELPFUL, "0.1");      // vapour volume flow
  answer(WIN_PROMPT_REQUIRED, "2257");    // heat of evaporation
  calc_heat_transfer_area(10, 20);
  // The vapour density is not counted: only the coil holds data.
  EXPECT_EQ(wk_heat_power_route, ROUTE_FIRST_STREAM);
  const double dt = (26.85 - 6.85) / std::log(26.85 / 6.85);
  EXPECT_NEAR(number(10, 20, FIELD_HEAT_TRANSFER_AREA), 0.06 * 2257 / 1 / dt, 1e-3);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DesignTest, EvaporatorWithoutAnyFlowFailsOnTheCondensateSide) {
  // Nothing about any flow: the last prompts of the chain, the condensate volume flow and
  // density, are required; not knowing them ends the area calculation with message 143.
  sheet(EVAPORATOR_SHEET, {{11, 25, FIELD_TEMPERATURE, "373.15"},
                           {9, 23, FIELD_TEMPERATURE, "400"},
                           {13, 23, FIELD_TEMPERATURE, "380"},
                           {10, 20, FIELD_HEAT_TRANSFER_COEFFICIENT, "1"}});
  dont_know(WIN_PROMPT_HELPFUL);          // duty
  dont_know(WIN_PROMPT_HELPFUL);          // coil mass flow
  dont_know(WIN_PROMPT_HELPFUL);          // coil outlet volume flow
  dont_know(WIN_PROMPT_REQUIRED);         // condensate volume flow
  ok_message();
  calc_heat_transfer_area(10, 20);
  EXPECT_EQ(last_message(), (ShownMessage{143, 1, 10, 20, 0, 0}));
  EXPECT_EQ(field(10, 20, FIELD_HEAT_TRANSFER_AREA), "");
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST_F(DesignTest, SaturatedSteamWithOnlyItsInletTemperatureKeepsIt) {
  // Steam enters at 393.15 K and no outlet temperature is known: the outlet takes the inlet's
  // temperature instead of reading as 0 K. dB = 80, dA = 110: 30 / ln(110 / 80).
  sheet(EXCHANGER_SHEET, {{11, 7, FIELD_MEDIUM, "1"},
                          {11, 7, FIELD_STATE, "8"},
                          {11, 8, FIELD_TEMPERATURE, "393.15"},
                          {8, 11, FIELD_TEMPERATURE, "283.15"},
                          {14, 11, FIELD_TEMPERATURE, "313.15"},
                          {XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"},
                          {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}});
  calc_heat_transfer_coefficient(XCH_X, XCH_Y);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT), 100.0 / 2 / (30 / std::log(110.0 / 80.0)),
              1e-4);
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro
