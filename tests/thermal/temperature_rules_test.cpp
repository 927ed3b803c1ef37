// The rules that turn the data of one end into the temperature of the clicked point, and the
// temperature calculation on an exchanger sheet.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "temperature_fixture.h"
#include "thermal_fixture.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {
namespace {

// The point at which every rule below stores its temperature.
constexpr int PX = 12, PY = 10;

class RulesTest : public TemperatureTest {
 protected:
  // The reference exchanger at end 1: stream 1 (C = 2 kW/K) enters at 400 K, stream 2
  // (C = 4 kW/K) at 300 K, k A = 2 kW/K.
  static void reference_exchanger_at_end1() {
    wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
    // The balance names end 1 alone, so the rules work from the exchanger's data only.
    wk_exchanger_data_balance = BALANCE_ONLY_END1;
    wk_mass_flow = "1";
    wk_specific_heat = "2";
    wk_mass_flow_stream2 = "1";
    wk_specific_heat_stream2 = "4";
    wk_heat_transfer_coefficient = "1";
    wk_heat_transfer_area = "2";
    wk_temperature_stream1_inlet = "400";
    wk_temperature_stream2_inlet = "300";
    // The same direction that the whole calculation stores at the point of the exchanger sheet
    // below, where stream 1's outlet is computed.
    component_data.set(PX, PY, FIELD_TEMPERATURE_DIRECTION, DIRECTION_OUTLET_LOWER);
  }
};

// The expected 343.527 K matches the counterflow effectiveness. NTU = kA/Cmin = 2/2 = 1 and Cr =
// 2/4 = 0.5, so ε = (1 − e^−0.5)/(1 − 0.5·e^−0.5) ≈ 0.5647, and stream 1 loses ε·2·100/2 ≈ 56.47 K
// from its 400 K inlet.
TEST_F(RulesTest, ExchangerUsesTheEffectivenessOnlyInItsThreeTemperatureCases) {
  reference_exchanger_at_end1();
  EXPECT_TRUE(apply_first_rule_pass(PX, PY));
  EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), 343.527, 2e-3);

  // All three temperatures known: no case holds, and nothing follows in either pass.
  component_data.set(PX, PY, FIELD_TEMPERATURE, "");
  // With stream 2's outlet known as well, none of the effectiveness cases applies, so the first
  // pass reports false.
  wk_temperature_stream2_outlet = "328";
  EXPECT_FALSE(apply_first_rule_pass(PX, PY));
  wk_end2_kind = ELEMENT_HEATER;  // no fall back to end 2 while working from end 1
  wk_temperature_end2_stream1_outlet = "300";
  wk_heat_power_end2 = "10";
  // The second pass finds end 2's heater data complete but still stores nothing, because the
  // balance names end 1.
  apply_second_rule_pass(PX, PY);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "");
}

// A single absent input, here the area, makes the first pass fail. So does BALANCE_BOTH_ENDS,
// which names no single end, and neither case stores a temperature.
TEST_F(RulesTest, FirstPassNeedsEveryInputAndAnEndToWorkFrom) {
  reference_exchanger_at_end1();
  wk_heat_transfer_area = "";
  EXPECT_FALSE(apply_first_rule_pass(PX, PY));
  reference_exchanger_at_end1();
  wk_exchanger_data_balance = BALANCE_BOTH_ENDS;
  EXPECT_FALSE(apply_first_rule_pass(PX, PY));
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "");
}

// The tee at end 1 mixes its legs by heat-capacity flow: (1·4·300 + 3·4·400)/(1·4 + 3·4) = 6000/16
// = 375 K. The result is stored as text with ten decimals and as a float.
TEST_F(RulesTest, TeeMixesItsTwoInflows) {
  wk_end1_kind = ELEMENT_TEE;
  wk_exchanger_data_balance = BALANCE_ONLY_END1;
  wk_mass_flow_tee_leg_a = "1";
  wk_temperature_tee_leg_a = "300";
  wk_specific_heat_tee_leg_a = "4";
  wk_mass_flow_tee_leg_b = "3";
  wk_temperature_tee_leg_b = "400";
  wk_specific_heat_tee_leg_b = "4";
  EXPECT_TRUE(apply_first_rule_pass(PX, PY));
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "375.0000000000");
  EXPECT_EQ(wk_temperature_value, 375.0f);
}

// Leg a feeds the tee and leg b leaves it, so the point's stream plus leg a carry leg b's heat:
// 2·4·T + 1·4·300 = 3·4·350 gives T = 3000/8 = 375 K.
TEST_F(RulesTest, DownstreamTeeWithOneLegFeedingBalancesAlreadyInTheFirstPass) {
  wk_end2_kind = ELEMENT_TEE;
  wk_exchanger_data_balance = BALANCE_ONLY_END2;
  wk_mass_flow = "2";
  wk_specific_heat = "4";
  wk_mass_flow_end2_tee_leg_a = "1";
  wk_temperature_end2_tee_leg_a = "300";
  wk_specific_heat_end2_tee_leg_a = "4";
  wk_mass_flow_end2_tee_leg_b = "3";
  wk_temperature_end2_tee_leg_b = "350";
  wk_specific_heat_end2_tee_leg_b = "4";
  wk_tee_leg_a_relation = TEE_LEG_TOWARDS;
  wk_tee_leg_b_relation = TEE_LEG_AWAY;
  EXPECT_TRUE(apply_first_rule_pass(PX, PY));
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "375.0000000000");
  // Both legs leaving: the point's stream splits, and the legs' mean is its temperature.
  wk_tee_leg_a_relation = TEE_LEG_AWAY;
  wk_temperature_end2_tee_leg_b = "300";
  // With both legs at 300 K, the result is 300 K.
  EXPECT_TRUE(apply_first_rule_pass(PX, PY));
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "300.0000000000");
}

TEST_F(RulesTest, DownstreamTeeBalancesByTheDirectionsOfItsLegs) {
  // Leg a at 300 K, leg b at 350 K, both 4 kJ/(kg K); the point's stream 2 kg/s.
  struct Case {
    std::string_view a, b, m_a, m_b, expected;
  };
  // With the legs reversed, 2·4·T + 1·4·350 = 3·4·300 gives T = 2200/8 = 275 K. With the flows
  // swapped as well, the same balance gives (1200 − 4200)/8 = −375 K, which is refused.
  const std::vector<Case> cases = {{TEE_LEG_TOWARDS, TEE_LEG_AWAY, "1", "3", "375.0000000000"},
                                   {TEE_LEG_AWAY, TEE_LEG_TOWARDS, "3", "1", "275.0000000000"},
                                   // A balance below absolute zero is no temperature.
                                   {TEE_LEG_AWAY, TEE_LEG_TOWARDS, "1", "3", ""},
                                   {TEE_LEG_AWAY, TEE_LEG_AWAY, "1", "3", ""},
                                   {"", TEE_LEG_TOWARDS, "1", "3", ""}};
  // In this pass, two legs leaving at different temperatures (300 and 350 K) leave the field
  // empty, and so does a missing relation for leg a.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b) + " " + std::string(c.m_a) + " / " +
                 std::string(c.m_b));
    // The working set and the point's temperature are cleared for each case, so a value left from
    // an earlier case cannot pass as a result.
    reset_calc_working_set();
    component_data.set(PX, PY, FIELD_TEMPERATURE, "");
    wk_end2_kind = ELEMENT_TEE;
    wk_exchanger_data_balance = BALANCE_ONLY_END2;
    wk_tee_leg_a_relation = c.a;
    wk_tee_leg_b_relation = c.b;
    wk_mass_flow = "2";
    wk_specific_heat = "4";
    wk_mass_flow_end2_tee_leg_a = c.m_a;
    wk_temperature_end2_tee_leg_a = "300";
    wk_specific_heat_end2_tee_leg_a = "4";
    wk_mass_flow_end2_tee_leg_b = c.m_b;
    wk_temperature_end2_tee_leg_b = "350";
    wk_specific_heat_end2_tee_leg_b = "4";
    apply_second_rule_pass(PX, PY);
    EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), c.expected);
  }
}

// The inlet temperature is the only absent value. The pressure doubles, so with 300 K the expected
// outlet is 300·2^(0.4/1.4) ≈ 365.7 K.
TEST_F(RulesTest, SecondPassCallsTheElementRulesWithoutTestingTheirInputs) {
  // A fan at end 1 with its inlet temperature missing: the adiabatic formula runs on 0 K and
  // gives 0 K, which is no temperature and is not stored.
  wk_end1_kind = ELEMENT_FAN_OR_COMPRESSOR;
  wk_exchanger_data_balance = BALANCE_ONLY_END1;
  wk_pressure_stream1_inlet = "100000";
  wk_pressure_stream1_outlet = "200000";
  wk_adiabatic_exponent = "1.4";
  apply_second_rule_pass(PX, PY);
  // The float outlet of 0 shows that the formula ran on the empty inlet.
  EXPECT_EQ(wk_temperature_stream1_outlet_value, 0.0f);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "");
  wk_temperature_stream1_inlet = "300";
  apply_second_rule_pass(PX, PY);
  EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), 300.0 * std::pow(2.0, 0.4 / 1.4), 1e-3);

  // Only an end-2 element: its section is taken whatever the balance says.
  reset_calc_working_set();
  component_data.set(PX, PY, FIELD_TEMPERATURE, "");
  component_data.set(PX, PY, FIELD_TEMPERATURE_DIRECTION, DIRECTION_INLET_LOWER);
  // The point lies upstream of the heater, so its temperature is the heater's inlet: 310 −
  // 50/(1·5) = 300 K.
  wk_end2_kind = ELEMENT_HEATER;
  wk_exchanger_data_balance = BALANCE_NO_DATA;
  wk_temperature_end2_stream1_outlet = "310";
  wk_mass_flow = "1";
  wk_specific_heat = "5";
  wk_heat_power_end2 = "50";
  apply_second_rule_pass(PX, PY);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "300.0000000000");
}

class SteamRuleTest : public RulesTest {
 protected:
  // Saturated water steam enters stream 2 at 400 K. Its 0.1 kg/s, at a heat of evaporation of
  // 2000, heats stream 1, which enters at 300 K with 1 kg/s and a specific heat of 4.
  static void steam_heated_exchanger() {
    wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
    wk_exchanger_data_balance = BALANCE_ONLY_END1;
    wk_medium_stream2 = MEDIUM_WATER;
    wk_state_stream2_inlet = STATE_SATURATED_STEAM;
    wk_temperature_stream2_inlet = "400";
    wk_temperature_stream1_inlet = "300";
    wk_mass_flow = "1";
    wk_specific_heat = "4";
    wk_mass_flow_stream2 = "0.1";
    wk_heat_of_evaporation_stream2 = "2000";
  }
};

TEST_F(SteamRuleTest, CondensingSteamHeatsTheStream) {
  steam_heated_exchanger();
  // The duty is 0.1·2000 = 200, so stream 1 reaches 300 + 200/(1·4) = 350 K, below the steam's 400
  // K.
  EXPECT_EQ(apply_condensing_steam_rule(PX, PY), RuleOutcome::COMPUTED);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "350.0000000000");
  EXPECT_EQ(wk_temperature_steam_value, 400.0f);
}

TEST_F(SteamRuleTest, SteamColderThanTheStreamIsReportedWhereItStands) {
  steam_heated_exchanger();
  // Stream 1 now enters at 410 K, above the 400 K steam.
  wk_temperature_stream1_inlet = "410";
  wk_temperature_stream1_inlet_x = 3;
  wk_temperature_stream1_inlet_y = 4;
  wk_temperature_stream2_inlet_x = 0;  // not a cell of the sheet's inner part
  wk_temperature_stream2_inlet_y = 7;
  wk_temperature_stream2_outlet_x = 5;
  wk_temperature_stream2_outlet_y = 6;
  answer_messages(1);
  // The message names the steam's cell and stream 1's inlet cell. Because stream 2's inlet is at x
  // 0, its outlet cell (5, 6) stands for the steam.
  EXPECT_EQ(apply_condensing_steam_rule(PX, PY), RuleOutcome::ENDED);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_STEAM_TOO_COLD, 2, 5, 6, 3, 4}));
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "");

  // Without a cell of the second circuit the check is passed over and the steam limits the result.
  reset_calc_working_set();
  reset_shown_messages();
  steam_heated_exchanger();
  wk_temperature_stream1_inlet = "410";
  // With stream 2's outlet and both of its pressure cells also at x 0, no cell of stream 2
  // remains. The stored result is then the steam's 400 K, not the 410 + 200/4 = 460 K a balance
  // would give.
  wk_temperature_stream2_outlet_x = 0;
  wk_pressure_stream2_inlet_x = 0;
  wk_pressure_stream2_outlet_x = 0;
  EXPECT_EQ(apply_condensing_steam_rule(PX, PY), RuleOutcome::COMPUTED);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "400.0000000000");
}

TEST_F(SteamRuleTest, EmptyFlowAnswerEndsWithTheNotPossibleMessage) {
  steam_heated_exchanger();
  // With stream 1's specific heat absent, the rule asks on a required prompt, and the empty answer
  // ends it with the not-possible message at the point.
  wk_specific_heat = "";
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  EXPECT_EQ(apply_condensing_steam_rule(PX, PY), RuleOutcome::ENDED);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_TEMPERATURE_NOT_POSSIBLE, 1, PX, PY, 0, 0}));

  reset_calc_working_set();
  steam_heated_exchanger();
  // Water instead of saturated steam on stream 2 leaves the rule unapplied.
  wk_state_stream2_inlet = STATE_WATER;
  EXPECT_EQ(apply_condensing_steam_rule(PX, PY), RuleOutcome::NOT_APPLIED);
}

// ---------------------------------------------------------------------------------------------
// The whole calculation on the exchanger sheet: stream 1 flows down through the exchanger at
// (10, 10), stream 2 right; the point is (11, 14) below it.
// ---------------------------------------------------------------------------------------------

using ExchangerCalculationTest = TemperatureTest;

// The cells repeat the reference exchanger: stream 1 at 400 K above the exchanger at (11, 8) and
// stream 2 at 300 K at (8, 11), with C1 = 1·2, C2 = 1·4 and kA = 1·2, so the same 343.527 K
// results.
TEST_F(ExchangerCalculationTest, OutletTemperatureByTheEffectiveness) {
  traced_sheet(EXCHANGER_SHEET, {{11, 8, FIELD_TEMPERATURE, "400"},
                                 {8, 11, FIELD_TEMPERATURE, "300"},
                                 {11, 13, FIELD_MASS_FLOW, "1"},
                                 {11, 13, FIELD_SPECIFIC_HEAT, "2"},
                                 {8, 11, FIELD_MASS_FLOW, "1"},
                                 {8, 11, FIELD_SPECIFIC_HEAT, "4"},
                                 {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "1"},
                                 {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}});
  calc_temperature(11, 14);
  // The calculation itself finds the exchanger as end 1 and stores the outlet-lower direction at
  // the point.
  EXPECT_EQ(wk_end1_kind, ELEMENT_HEAT_EXCHANGER);
  EXPECT_EQ(direction(11, 14), DIRECTION_OUTLET_LOWER);
  EXPECT_NEAR(number(11, 14, FIELD_TEMPERATURE), 343.527, 2e-3);
  EXPECT_EQ(shown_message_count, 0);
}

// Stream 2 at 350 K on both sides leaves the direction open. After the scripted direction answer,
// the message names stream 2's inlet and outlet cells, and no temperature is stored.
TEST_F(ExchangerCalculationTest, EqualSecondCircuitTemperaturesAreRefused) {
  traced_sheet(EXCHANGER_SHEET, {{8, 11, FIELD_TEMPERATURE, "350"},
                                 {14, 11, FIELD_TEMPERATURE, "350"},
                                 {11, 13, FIELD_SPECIFIC_HEAT, "2"}});
  answer_direction(true);  // the equal temperatures decide nothing
  answer_messages(1);
  calc_temperature(11, 14);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(last_message().number, MSG_TEMPERATURES_EQUAL);
  EXPECT_EQ(last_message().x1, wk_temperature_stream2_inlet_x);
  EXPECT_EQ(last_message().x2, wk_temperature_stream2_outlet_x);
  EXPECT_EQ(field(11, 14, FIELD_TEMPERATURE), "");
}

// Cancelling the direction question ends the calculation with no message and stores neither a
// temperature nor a direction.
TEST_F(ExchangerCalculationTest, CancelledDirectionQuestionEndsSilently) {
  traced_sheet(EXCHANGER_SHEET, {{8, 11, FIELD_TEMPERATURE, "350"},
                                 {14, 11, FIELD_TEMPERATURE, "350"},
                                 {11, 13, FIELD_SPECIFIC_HEAT, "2"}});
  cancel_direction();
  calc_temperature(11, 14);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(field(11, 14, FIELD_TEMPERATURE), "");
  EXPECT_EQ(direction(11, 14), "");
}

// Stream 2 falls from 350 to 320 K and so gives off heat, yet stream 1 enters at 360 K, above
// stream 2's hottest. The wrong-temperature message at the exchanger comes before any prompt,
// since only the message answer is scripted.
TEST_F(ExchangerCalculationTest, ImpossibleTemperaturesEndBeforeAnyPrompt) {
  traced_sheet(EXCHANGER_SHEET, {{11, 8, FIELD_TEMPERATURE, "360"},
                                 {8, 11, FIELD_TEMPERATURE, "350"},
                                 {14, 11, FIELD_TEMPERATURE, "320"}});
  answer_messages(1);
  calc_temperature(11, 14);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_TEMPERATURE_WRONG, 1, XCH_X, XCH_Y, 0, 0}));
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro
