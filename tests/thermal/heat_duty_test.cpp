// The heat duty of exchangers, vessels, heaters and coolers, with their prompts answered by
// script.

#include <cmath>

#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "thermal_fixture.h"

namespace veskaro {
namespace {

using DutyTest = ThermalTest;

TEST_F(DutyTest, DirectBalancesNeedNoPrompt) {
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    std::vector<Value> values;
    int x, y;
    double expected;
  };
  const Case cases[] = {
      {"exchanger, stream 1 sensible: 2 * 4.2 * 20",
       EXCHANGER_SHEET,
       {{11, 8, FIELD_MASS_FLOW, "2"},
        {11, 8, FIELD_SPECIFIC_HEAT, "4.2"},
        {11, 8, FIELD_TEMPERATURE, "353.15"},
        {11, 14, FIELD_TEMPERATURE, "333.15"}},
       XCH_X, XCH_Y, 168.0},
      {"exchanger, stream 1 saturated steam: 0.5 * 2000, temperatures ignored",
       EXCHANGER_SHEET,
       {{11, 7, FIELD_MEDIUM, "1"},
        {11, 7, FIELD_STATE, "8"},
        {11, 8, FIELD_MASS_FLOW, "0.5"},
        {11, 8, FIELD_HEAT_OF_EVAPORATION, "2000"},
        {11, 8, FIELD_TEMPERATURE, "400"},
        {11, 14, FIELD_TEMPERATURE, "300"}},
       XCH_X, XCH_Y, 1000.0},
      {"exchanger, stream 2 sensible: 1.5 * 2 * 30",
       EXCHANGER_SHEET,
       {{8, 11, FIELD_MASS_FLOW, "1.5"},
        {8, 11, FIELD_SPECIFIC_HEAT, "2"},
        {8, 11, FIELD_TEMPERATURE, "283.15"},
        {14, 11, FIELD_TEMPERATURE, "313.15"}},
       XCH_X, XCH_Y, 90.0},
      {"exchanger, k A dT_log: 2 * 0.5 * 52.4603",
       EXCHANGER_SHEET,
       {{11, 8, FIELD_TEMPERATURE, "363.15"},
        {11, 14, FIELD_TEMPERATURE, "333.15"},
        {8, 11, FIELD_TEMPERATURE, "283.15"},
        {14, 11, FIELD_TEMPERATURE, "313.15"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}},
       XCH_X, XCH_Y, 52.4603},
      {"jacket, k A dT_log around the contents: 1 * 1 * 20 / ln 1.5",
       JACKET_SHEET,
       {{8, 11, FIELD_TEMPERATURE, "393.15"},
        {14, 13, FIELD_TEMPERATURE, "373.15"},
        {10, 10, FIELD_TEMPERATURE, "333.15"},
        {10, 10, FIELD_HEAT_TRANSFER_AREA, "1"},
        {10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT, "1"}},
       10, 10, 49.3261},
      {"evaporator, vapour side wins over the coil: 0.1 * 2257",
       EVAPORATOR_SHEET,
       {{11, 19, FIELD_MASS_FLOW, "0.1"},
        {11, 19, FIELD_HEAT_OF_EVAPORATION, "2257"},
        {9, 23, FIELD_MASS_FLOW, "2"},
        {9, 23, FIELD_SPECIFIC_HEAT, "4"},
        {9, 23, FIELD_TEMPERATURE, "400"},
        {13, 23, FIELD_TEMPERATURE, "380"}},
       10, 20, 225.7},
      {"heater: 3 * 4 * 20",
       HEATER_SHEET,
       {{8, 20, FIELD_MASS_FLOW, "3"},
        {8, 20, FIELD_SPECIFIC_HEAT, "4"},
        {8, 20, FIELD_TEMPERATURE, "300"},
        {10, 20, FIELD_TEMPERATURE, "320"}},
       HEATER_X, HEATER_Y, 240.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet(c.cells, c.values);
    calc_heat_duty(c.x, c.y);
    EXPECT_NEAR(number(c.x, c.y, FIELD_HEAT_DUTY), c.expected, 2e-3);
    EXPECT_EQ(shown_message_count, 0);
  }
}

TEST_F(DutyTest, ContradictingTemperaturesAreReported) {
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    std::vector<Value> values;
    int x, y;
  };
  const Case cases[] = {
      {"exchanger, both streams cooled",
       EXCHANGER_SHEET,
       {{11, 8, FIELD_TEMPERATURE, "363.15"},
        {11, 14, FIELD_TEMPERATURE, "333.15"},
        {8, 11, FIELD_TEMPERATURE, "313.15"},
        {14, 11, FIELD_TEMPERATURE, "283.15"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}},
       XCH_X, XCH_Y},
      {"jacket cooled, contents between its temperatures",
       JACKET_SHEET,
       {{8, 11, FIELD_TEMPERATURE, "393.15"},
        {14, 13, FIELD_TEMPERATURE, "373.15"},
        {10, 10, FIELD_TEMPERATURE, "380"}},
       10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet(c.cells, c.values);
    component_data.set(c.x, c.y, FIELD_HEAT_DUTY, "5");
    ok_message();
    calc_heat_duty(c.x, c.y);
    EXPECT_EQ(last_message(), (ShownMessage{36, 1, c.x, c.y, 0, 0}));
    EXPECT_EQ(field(c.x, c.y, FIELD_HEAT_DUTY), "5");
  }
}

TEST_F(DutyTest, HeaterAsksHelpfullyThenRequiredInItsOrder) {
  // Nothing on the line: the mass flow is asked helpfully first (not known), then the required
  // prompts in the order inlet temperature, outlet temperature, mass flow, specific heat.
  sheet(HEATER_SHEET);
  dont_know(WIN_PROMPT_HELPFUL);
  answer(WIN_PROMPT_REQUIRED, "300", true);
  answer(WIN_PROMPT_REQUIRED, "320", true);
  answer(WIN_PROMPT_REQUIRED, "2");
  answer(WIN_PROMPT_REQUIRED, "4");
  calc_heat_duty(HEATER_X, HEATER_Y);
  EXPECT_NEAR(number(HEATER_X, HEATER_Y, FIELD_HEAT_DUTY), 160.0, 1e-4);
  EXPECT_NEAR(number(8, 20, FIELD_TEMPERATURE), 300.0, 1e-9);
  EXPECT_NEAR(number(10, 20, FIELD_TEMPERATURE), 320.0, 1e-9);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DutyTest, HeaterWithoutMassFlowFailsOnARequiredPrompt) {
  sheet(HEATER_SHEET, {{8, 20, FIELD_SPECIFIC_HEAT, "4"},
                       {8, 20, FIELD_TEMPERATURE, "300"},
                       {10, 20, FIELD_TEMPERATURE, "320"}});
  dont_know(WIN_PROMPT_HELPFUL);   // mass flow, helpful: the line has no flow data
  dont_know(WIN_PROMPT_REQUIRED);  // mass flow, required
  ok_message();
  calc_heat_duty(HEATER_X, HEATER_Y);
  EXPECT_EQ(last_message(), (ShownMessage{144, 1, HEATER_X, HEATER_Y, 0, 0}));
  EXPECT_EQ(field(HEATER_X, HEATER_Y, FIELD_HEAT_DUTY), "");
}

TEST_F(DutyTest, CancelEndsWithoutMessage) {
  sheet(HEATER_SHEET);
  cancel(WIN_PROMPT_HELPFUL);
  calc_heat_duty(HEATER_X, HEATER_Y);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DutyTest, ExchangerLastResortAsksDesignValues) {
  // All four temperatures but no flows and no design values: the stream balances cannot work, the
  // mass flows are asked in vain, then k and A (required) at the exchanger give Q = A k dT_log.
  sheet(EXCHANGER_SHEET, {{11, 8, FIELD_TEMPERATURE, "363.15"},
                          {11, 14, FIELD_TEMPERATURE, "333.15"},
                          {8, 11, FIELD_TEMPERATURE, "283.15"},
                          {14, 11, FIELD_TEMPERATURE, "313.15"}});
  dont_know(WIN_PROMPT_HELPFUL);        // stream-1 mass flow
  dont_know(WIN_PROMPT_HELPFUL);        // stream-2 mass flow
  answer(WIN_PROMPT_REQUIRED, "0.5");   // k
  answer(WIN_PROMPT_REQUIRED, "2");     // A
  calc_heat_duty(XCH_X, XCH_Y);
  EXPECT_EQ(wk_heat_power_route, ROUTE_BOTH_STREAMS);
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_DUTY), 52.4603, 2e-3);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(DutyTest, ExchangerStreamTwoSteamIsNotAskedForTemperatures) {
  // Stream 2 is saturated steam with a mass flow but no heat of evaporation and no pressure:
  // the pressure is asked (helpful) and the heat of evaporation taken from the table; no
  // temperature prompt for stream 2.
  sheet(EXCHANGER_SHEET, {{7, 11, FIELD_MEDIUM, "1"},
                          {7, 11, FIELD_STATE, "8"},
                          {8, 11, FIELD_MASS_FLOW, "0.5"}});
  answer(WIN_PROMPT_HELPFUL, "200000");  // stream-2 inlet pressure
  calc_heat_duty(XCH_X, XCH_Y);
  EXPECT_NEAR(number(XCH_X, XCH_Y, FIELD_HEAT_DUTY), 0.5 * read_decimal_number(wk_heat_of_evaporation_stream2),
              1e-3);
  EXPECT_NEAR(read_decimal_number(wk_heat_of_evaporation_stream2), 2201.6, 5.0);
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST_F(DutyTest, HeaterWithoutTracedDirectionIsAskedAtItself) {
  // The heater's own cell lost its traced direction: neither end can be stepped to, and every
  // value is asked at the heater instead of at a cell left over from an earlier search.
  sheet(HEATER_SHEET);
  cell_flow_direction[HEATER_X][HEATER_Y] = "";
  found_x = 3;
  found_y = 3;
  dont_know(WIN_PROMPT_HELPFUL);             // mass flow
  answer(WIN_PROMPT_REQUIRED, "300", true);  // inlet temperature, stored at the heater
  answer(WIN_PROMPT_REQUIRED, "320", true);  // outlet temperature, the same cell
  answer(WIN_PROMPT_REQUIRED, "2", true);
  answer(WIN_PROMPT_REQUIRED, "4", true);
  calc_heat_duty(HEATER_X, HEATER_Y);
  EXPECT_NEAR(number(HEATER_X, HEATER_Y, FIELD_HEAT_DUTY), 160.0, 1e-4);
  EXPECT_NEAR(number(HEATER_X, HEATER_Y, FIELD_TEMPERATURE), 320.0, 1e-9);
  EXPECT_NEAR(number(HEATER_X, HEATER_Y, FIELD_MASS_FLOW), 2.0, 1e-9);
  EXPECT_EQ(field(3, 3, FIELD_TEMPERATURE), "");
}

}  // namespace
}  // namespace veskaro
