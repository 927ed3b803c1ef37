// The temperature of a line point on small sheets: the elements at both ends, a known
// temperature, the saturation shortcut, the rules, prompts, cancelling and the messages.
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "temperature_fixture.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {
namespace {

// A line flowing right: inlet (7, 20), pipe (8, 20), element (9, 20), pipes (10, 20) to (12, 20),
// outlet (13, 20).
std::vector<Cell> line_with(int element) {
  // Only the element cell at column 9 varies, so every test keeps the same coordinates for the
  // line ends, pipes and point.
  return {{7, 20, 611}, {8, 20, 501}, {9, 20, element}, {10, 20, 501}, {11, 20, 501}, {12, 20, 501}, {13, 20, 621}};
}

using CalculationTest = TemperatureTest;

// The mass flow and specific heat are found downstream at (11, 20). The result is 300 + 50 / (1 ×
// 5) = 310, stored with ten decimals.
TEST_F(CalculationTest, HeaterUpstreamHeatsTheStreamByItsDuty) {
  traced_sheet(line_with(231), {{8, 20, FIELD_TEMPERATURE, "300"},
                                {9, 20, FIELD_HEAT_DUTY, "50"},
                                {11, 20, FIELD_MASS_FLOW, "1"},
                                {11, 20, FIELD_SPECIFIC_HEAT, "5"}});
  calc_temperature(12, 20);
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "310.0000000000");
  EXPECT_EQ(wk_end1_kind, ELEMENT_HEATER);
  EXPECT_EQ(wk_end1_kind_x, 9);
  EXPECT_EQ(direction(12, 20), DIRECTION_OUTLET_HIGHER);
  EXPECT_EQ(shown_message_count, 0);
}

// The cooler lies downstream of the point, so it is the second end. The inlet temperature is 290 +
// 50 / (1 × 5) = 300.
TEST_F(CalculationTest, CoolerDownstreamGivesTheInletTemperature) {
  traced_sheet(line_with(241), {{10, 20, FIELD_TEMPERATURE, "290"},
                                {9, 20, FIELD_HEAT_DUTY, "50"},
                                {8, 20, FIELD_MASS_FLOW, "1"},
                                {8, 20, FIELD_SPECIFIC_HEAT, "5"}});
  calc_temperature(8, 20);
  EXPECT_EQ(wk_end2_kind, ELEMENT_COOLER);
  EXPECT_EQ(direction(8, 20), DIRECTION_INLET_HIGHER);
  EXPECT_EQ(field(8, 20, FIELD_TEMPERATURE), "300.0000000000");
}

TEST_F(CalculationTest, TemperatureKnownBetweenElementAndPointIsCopied) {
  // A temperature known between the heater and the point is copied instead of applying the duty,
  // and no answers are scripted or left over.
  traced_sheet(line_with(231), {{10, 20, FIELD_TEMPERATURE, "333"}, {9, 20, FIELD_HEAT_DUTY, "50"}});
  calc_temperature(12, 20);
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "333.0000000000");
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(CalculationTest, LineWithoutElementsCopiesItsTemperatureOrReportsItMissing) {
  traced_sheet(line_with(501), {{8, 20, FIELD_TEMPERATURE, "320.5"}});
  calc_temperature(12, 20);
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "320.5000000000");

  // The second run has no temperature anywhere. The scripted acknowledgement closes the message,
  // which is shown at the point itself.
  traced_sheet(line_with(501));
  answer_messages(1);
  calc_temperature(12, 20);
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "");
  EXPECT_EQ(last_message(), (ShownMessage{MSG_MISSING_TEMPERATURE, 1, 12, 20, 0, 0}));
}

TEST_F(CalculationTest, SaturatedSteamLineTakesTheSaturationTemperatureAtTheMeanPressure) {
  traced_sheet(line_with(501), {{7, 20, FIELD_PRESSURE, "400000"},
                                {13, 20, FIELD_PRESSURE, "200000"},
                                {10, 20, FIELD_MEDIUM, "1"},
                                {10, 20, FIELD_STATE, "8"}});
  calc_temperature(11, 20);
  // 300000 is the mean of the 400000 and 200000 end pressures. The test looks up the saturation
  // temperature itself at that pressure and compares the texts.
  look_up_medium_properties("300000.0000000000", "", MEDIUM_WATER, STATE_SATURATED_STEAM);
  ASSERT_FALSE(wk_saturation_temperature_prop.empty());
  EXPECT_EQ(field(11, 20, FIELD_TEMPERATURE), float_text(slot_float(wk_saturation_temperature_prop)));
  EXPECT_EQ(shown_message_count, 0);
}

TEST_F(CalculationTest, SaturationPressureAskedWhenNoneIsKnown) {
  traced_sheet(line_with(501), {{10, 20, FIELD_MEDIUM, "1"}, {10, 20, FIELD_STATE, "8"}});
  // Two helpful prompts and one required prompt are all answered with don't know before the
  // message is acknowledged.
  dont_know(WIN_PROMPT_HELPFUL);
  dont_know(WIN_PROMPT_HELPFUL);
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_temperature(11, 20);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(11, 20, FIELD_TEMPERATURE), "");
  EXPECT_EQ(last_message(), (ShownMessage{MSG_TEMPERATURE_NOT_POSSIBLE, 1, 11, 20, 0, 0}));
}

// The same sheet is run three times with the specific-heat prompt cancelled, answered and left
// unknown. Only the unknown answer shows a message.
TEST_F(CalculationTest, MissingInputIsAskedAndCancelEndsSilently) {
  const std::vector<Value> values = {{8, 20, FIELD_TEMPERATURE, "300"}, {9, 20, FIELD_HEAT_DUTY, "50"},
                                     {11, 20, FIELD_MASS_FLOW, "1"}};
  traced_sheet(line_with(231), values);
  cancel(WIN_PROMPT_REQUIRED);  // the specific heat
  calc_temperature(12, 20);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "");
  EXPECT_EQ(shown_message_count, 0);

  traced_sheet(line_with(231), values);
  answer(WIN_PROMPT_REQUIRED, "5");
  calc_temperature(12, 20);
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "310.0000000000");

  traced_sheet(line_with(231), values);
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_temperature(12, 20);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_TEMPERATURE_NOT_POSSIBLE, 1, 12, 20, 0, 0}));
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "");
}

TEST_F(CalculationTest, ZeroVolumeFlowAtTheHeaterIsRefused) {
  traced_sheet(line_with(231), {{8, 20, FIELD_TEMPERATURE, "300"},
                                {8, 20, FIELD_VOLUME_FLOW, "0"},
                                {9, 20, FIELD_HEAT_DUTY, "50"}});
  answer_messages(1);
  calc_temperature(12, 20);
  // The message points at (8, 20), the cell holding the zero volume flow, not at the calculated
  // point.
  EXPECT_EQ(last_message(), (ShownMessage{MSG_ZERO_VOLUME_FLOW, 2, 8, 20, 0, 0}));
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "");
}

TEST_F(CalculationTest, GasThroughAValveIsThrottledAndALiquidPassesIt) {
  // A valve with a kv on a gas line (density below 100) is the element.
  const std::vector<Value> gas = {{8, 20, FIELD_TEMPERATURE, "300"}, {9, 20, FIELD_KV, "10"},
                                  {7, 20, FIELD_PRESSURE, "2000000"}, {13, 20, FIELD_PRESSURE, "100000"},
                                  {11, 20, FIELD_DENSITY, "1.2"}};
  traced_sheet(line_with(401), gas);
  // The answers are taken in the order molar heat capacity, a and b, the order the formula below
  // uses them.
  answer(WIN_PROMPT_REQUIRED, "29.1");
  answer(WIN_PROMPT_REQUIRED, "0.137");
  answer(WIN_PROMPT_REQUIRED, "0.0000387");
  calc_temperature(12, 20);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(wk_end1_kind, ELEMENT_THROTTLING_VALVE);
  // With R ≈ 8.314: (2 × 0.137 / 2494.2 − 3.87e-5) / 29.1 ≈ 2.445e-6 K/Pa. Times the 1.9e6 Pa drop
  // this is about 4.65 K, so the point is near 295.35 K.
  const double mu = (2 * 0.137 / (MOLAR_GAS_CONSTANT * 300.0) - 3.87e-5) / 29.1;
  EXPECT_NEAR(number(12, 20, FIELD_TEMPERATURE), 300.0 - mu * 1.9e6, 0.01);

  // The same valve on a liquid line: no element, the temperature beyond the valve is copied.
  traced_sheet(line_with(401), {{8, 20, FIELD_TEMPERATURE, "300"}, {9, 20, FIELD_KV, "10"},
                                {11, 20, FIELD_DENSITY, "998"}});
  calc_temperature(12, 20);
  EXPECT_EQ(wk_end1_kind, "");
  EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), "300.0000000000");
}

TEST_F(CalculationTest, PhaseAtAValveBorders) {
  struct Case {
    std::string_view density, state;
    bool liquid;
  };
  const std::vector<Case> cases = {
      {"100", "", true}, {"99.9", "", false}, {"", "4", true}, {"", "6", true}, {"", "9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.density) + " " + std::string(c.state));
    // The valve here has a zeta instead of a kv and is still treated as the element for gas.
    traced_sheet(line_with(401), {{8, 20, FIELD_TEMPERATURE, "300"}, {9, 20, FIELD_ZETA, "2"},
                                  {11, 20, FIELD_DENSITY, c.density}, {11, 20, FIELD_STATE, c.state},
                                  {7, 20, FIELD_PRESSURE, "200000"}, {13, 20, FIELD_PRESSURE, "100000"}});
    if (!c.liquid) {
      // The gas constants of the throttling are asked; Cancel ends the calculation.
      cancel(WIN_PROMPT_REQUIRED);
    }
    calc_temperature(12, 20);
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(wk_end1_kind, c.liquid ? "" : std::string(ELEMENT_THROTTLING_VALVE));
    EXPECT_EQ(field(12, 20, FIELD_TEMPERATURE), c.liquid ? "300.0000000000" : "");
  }
}

TEST_F(CalculationTest, DownstreamTeeFedByASecondLineGivesThePointTemperatureByItsBalance) {
  // Inlet (10, 6) flows down into the tee 511 at (10, 10); a second inlet at (13, 10) feeds it
  // from the right (leg a); the mixed stream leaves downwards (leg b) to the outlet (10, 13).
  traced_sheet({{10, 6, 612}, {10, 7, 502}, {10, 8, 502}, {10, 9, 502}, {10, 10, 511}, {11, 10, 501},
                {12, 10, 501}, {13, 10, 613}, {10, 11, 502}, {10, 12, 502}, {10, 13, 622}},
               {{10, 8, FIELD_MASS_FLOW, "2"}, {10, 8, FIELD_SPECIFIC_HEAT, "4"},
                {12, 10, FIELD_MASS_FLOW, "1"}, {12, 10, FIELD_TEMPERATURE, "300"}, {12, 10, FIELD_SPECIFIC_HEAT, "4"},
                {10, 12, FIELD_TEMPERATURE, "350"}, {10, 12, FIELD_SPECIFIC_HEAT, "4"}});
  // The leaving leg carries 2 + 1 = 3. The balance gives (3 × 4 × 350 − 1 × 4 × 300) / (2 × 4) =
  // 3000 / 8 = 375.
  calc_temperature(10, 8);
  EXPECT_EQ(wk_end2_kind, ELEMENT_TEE);
  EXPECT_EQ(wk_tee_leg_a_relation, TEE_LEG_TOWARDS);
  EXPECT_EQ(wk_tee_leg_b_relation, TEE_LEG_AWAY);
  EXPECT_EQ(wk_mass_flow_end2_tee_leg_b, "3.0000000000");
  EXPECT_EQ(field(10, 8, FIELD_TEMPERATURE), "375.0000000000");
  EXPECT_EQ(shown_message_count, 0);
}

TEST_F(CalculationTest, CalculationResetsTheDirectionOfEveryCell) {
  traced_sheet(line_with(231), {{10, 20, FIELD_TEMPERATURE, "333"}});
  // (5, 5) is not on the line, yet the calculation clears its direction too.
  component_data.set(5, 5, FIELD_TEMPERATURE_DIRECTION, DIRECTION_INLET_LOWER);
  calc_temperature(12, 20);
  EXPECT_EQ(direction(5, 5), "");
}

}  // namespace
}  // namespace veskaro
