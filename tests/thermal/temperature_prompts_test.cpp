// The input prompts of the temperature calculation: which values are asked, in which order, with
// which prompt, at which cell, and how an answer ends or continues a pass.
#include <string>
#include <string_view>
#include <vector>

#include "temperature_fixture.h"

namespace veskaro {
namespace {

// Anchor shared by end1 and end2. Prompts that ask at the element itself enter their answers at
// this cell, which the field(AX, AY, ...) checks read back.
constexpr int AX = 40, AY = 40;  // the element's anchor

class PromptsTest : public TemperatureTest {
 protected:
  void SetUp() override {
    TemperatureTest::SetUp();
    // Answers are also entered into the sheet, so that a test sees at which cell and for which
    // field each prompt asked.
    enter_prompted_values = std::string(KEY_YES);
  }
  // Sets only the kind and anchor of end 1; every other working value keeps whatever the test or
  // the fixture set.
  static void end1(std::string_view kind) {
    wk_end1_kind = kind;
    wk_end1_kind_x = AX;
    wk_end1_kind_y = AY;
  }
  static void end2(std::string_view kind) {
    wk_end2_kind = kind;
    wk_end2_kind_x = AX;
    wk_end2_kind_y = AY;
  }
  // Sets the cell of a value, where the answer to its prompt is entered while prompted values are
  // written into the sheet.
  static void at(std::int16_t& px, std::int16_t& py, int x, int y) {
    px = static_cast<std::int16_t>(x);
    py = static_cast<std::int16_t>(y);
  }
  // An end-1 exchanger for which nothing but the mass flow is missing.
  static void exchanger_data_complete() {
    // With these seven values set, an exchanger pass at end 1 asks only about the flow of stream
    // 1, as the scripts of the tests using this helper show.
    wk_mass_flow_stream2 = "1";
    wk_heat_transfer_coefficient = "1";
    wk_heat_transfer_area = "1";
    wk_temperature_stream1_inlet = "300";
    wk_temperature_stream2_inlet = "350";
    wk_temperature_stream2_outlet = "330";
    wk_specific_heat_stream2 = "4";
  }
};

// A pass that asks nothing leaves PASS_START_MARKER in result_text. The flow pass and the optional
// downstream element pass are the exceptions and leave CHECK_OK, and no message is shown on any of
// these paths.
TEST_F(PromptsTest, PassesWithNothingToAskLeaveTheirStartMarker) {
  end1(ELEMENT_THROTTLING_VALVE);
  end2(ELEMENT_FAN_OR_COMPRESSOR);
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(result_text, PASS_START_MARKER);
  ask_temperature_exchanger_inputs_downstream_optional();
  EXPECT_EQ(result_text, PASS_START_MARKER);
  ask_temperature_flow_inputs_upstream();
  EXPECT_EQ(result_text, CHECK_OK);
  // Clearing end 2's kind keeps the fan's pressure prompts out of the downstream element pass.
  wk_end2_kind = "";
  ask_temperature_element_inputs_downstream();
  EXPECT_EQ(result_text, PASS_START_MARKER);
  ask_temperature_element_inputs_downstream_optional();
  EXPECT_EQ(result_text, CHECK_OK);
  EXPECT_EQ(shown_message_count, 0);
}

// The mass flow is asked first, on a helpful prompt. After "don't know", the outlet volume flow
// follows because the outlet density of 998 is a liquid's, and the answer is entered at cell (22,
// 23).
TEST_F(PromptsTest, ExchangerMassFlowIsAskedHelpfullyFirstThenTheVolumeFlowNearThePoint) {
  end1(ELEMENT_HEAT_EXCHANGER);
  exchanger_data_complete();
  at(wk_mass_flow_x, wk_mass_flow_y, 20, 21);
  wk_density_stream1_outlet = "998";
  at(wk_volume_flow_stream1_outlet_x, wk_volume_flow_stream1_outlet_y, 22, 23);
  wk_density_stream1_inlet = "150.5";  // a gas density would ask the far volume flow
  dont_know(WIN_PROMPT_HELPFUL);
  answer(WIN_PROMPT_HELPFUL, "0.002");
  ask_temperature_exchanger_inputs_upstream();
  // No scripted answer is left over, so both scripted answers were used.
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_DOUBLE_EQ(read_decimal_number(wk_volume_flow_stream1_outlet), 0.002);
  EXPECT_EQ(field(22, 23, FIELD_VOLUME_FLOW), wk_volume_flow_stream1_outlet);
  // An empty answer stores nothing for the mass flow.
  EXPECT_EQ(wk_mass_flow, "");
  // The pass ends with the last answer in result_text.
  EXPECT_EQ(result_text, wk_volume_flow_stream1_outlet);
}

// The far volume flow is the inlet one. In the required pass a gas density of 150.5 asks it and a
// liquid density of 998.2 skips it, while the helpful pass asks it whatever the density.
TEST_F(PromptsTest, GasTestOnTheFarDensityInTheRequiredPassesOnly) {
  struct Case {
    std::string_view density;
    bool helpful_pass;
    bool far_asked;
  };
  const std::vector<Case> cases = {{"150.5", false, true}, {"998.2", false, false}, {"998.2", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.density) + (c.helpful_pass ? " helpful" : " required"));
    reset_calc_working_set();
    end1(ELEMENT_HEAT_EXCHANGER);
    exchanger_data_complete();
    at(wk_mass_flow_x, wk_mass_flow_y, 20, 21);
    at(wk_volume_flow_stream1_inlet_x, wk_volume_flow_stream1_inlet_y, 24, 25);
    wk_density_stream1_inlet = c.density;
    dont_know(WIN_PROMPT_HELPFUL);  // the mass flow
    if (c.far_asked) answer(WIN_PROMPT_HELPFUL, "0.003");
    else answer(WIN_PROMPT_REQUIRED, "2");  // the required mass flow follows at once
    if (c.helpful_pass) ask_temperature_exchanger_inputs_upstream_optional();
    else ask_temperature_exchanger_inputs_upstream();
    EXPECT_EQ(script_remaining(), 0);
    // The inlet volume flow is filled exactly in the cases where it was asked.
    EXPECT_EQ(wk_volume_flow_stream1_inlet.empty(), !c.far_asked);
  }
}

// After the mass flow is left open, end 2's inlet volume flow is asked on a helpful prompt only
// with BALANCE_ONLY_END2. With both ends, the required mass-flow prompt follows instead.
TEST_F(PromptsTest, EndTwoVolumeFlowNearThePointIsAskedOnlyWhenEndTwoIsTheOneToWorkFrom) {
  for (const bool only_end2 : {false, true}) {
    SCOPED_TRACE(only_end2 ? "only end 2" : "both ends");
    reset_calc_working_set();
    end1(ELEMENT_HEATER);
    end2(ELEMENT_HEAT_EXCHANGER);
    wk_exchanger_data_balance = only_end2 ? BALANCE_ONLY_END2 : BALANCE_BOTH_ENDS;
    // End 2's duty, outlet temperature and inlet density are preset so that the pass asks only
    // about the flow.
    wk_heat_power_end2 = "10";
    wk_temperature_end2_stream1_outlet = "300";
    wk_density_end2_stream1_inlet = "998";
    dont_know(WIN_PROMPT_HELPFUL);  // the mass flow
    if (only_end2) answer(WIN_PROMPT_HELPFUL, "0.002");
    else answer(WIN_PROMPT_REQUIRED, "2");
    ask_temperature_exchanger_inputs_downstream();
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(wk_volume_flow_end2_stream1_inlet.empty(), !only_end2);
  }
}

// With the mass flow and duty known, only stream 1's inlet temperature is asked, once, and it is
// entered at its cell (26, 27).
TEST_F(PromptsTest, KnownDutyAsksOnlyTheStreamSideAndKnownTemperaturesSkipKAndA) {
  end1(ELEMENT_HEAT_EXCHANGER);
  wk_mass_flow = "1";
  wk_heat_power = "10";
  at(wk_temperature_stream1_inlet_x, wk_temperature_stream1_inlet_y, 26, 27);
  answer(WIN_PROMPT_HELPFUL, "310");
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(26, 27, FIELD_TEMPERATURE), wk_temperature_stream1_inlet);

  reset_calc_working_set();
  end1(ELEMENT_HEAT_EXCHANGER);
  exchanger_data_complete();
  wk_mass_flow = "1";
  // With all three temperatures known, the cleared k and A are not asked. Only stream 2's specific
  // heat is asked, on a required prompt, and k stays empty.
  wk_heat_transfer_coefficient = "";
  wk_heat_transfer_area = "";
  wk_specific_heat_stream2 = "";
  at(wk_specific_heat_stream2_x, wk_specific_heat_stream2_y, 28, 29);
  answer(WIN_PROMPT_REQUIRED, "4.1");
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(28, 29, FIELD_SPECIFIC_HEAT), wk_specific_heat_stream2);
  EXPECT_EQ(wk_heat_transfer_coefficient, "");
}

// Cancelling the first prompt of a reactor jacket at end 1 uses up the scripted cancel and leaves
// ANSWER_CANCEL as the pass's result.
TEST_F(PromptsTest, CancelEndsAPassAtOnce) {
  end1(ELEMENT_REACTOR_JACKET);
  cancel(WIN_PROMPT_HELPFUL);
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(result_text, ANSWER_CANCEL);
  EXPECT_EQ(script_remaining(), 0);
}

// A reactor jacket at end 2 with the mass flow known asks three required values: the vessel
// temperature, k and A, each entered at the jacket's anchor.
TEST_F(PromptsTest, ReactorJacketAsksItsTemperatureKAndAAtTheVessel) {
  end2(ELEMENT_REACTOR_JACKET);
  wk_mass_flow = "1";
  answer(WIN_PROMPT_REQUIRED, "350");
  answer(WIN_PROMPT_REQUIRED, "0.5");
  answer(WIN_PROMPT_REQUIRED, "3");
  ask_temperature_exchanger_inputs_downstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(AX, AY, FIELD_TEMPERATURE), wk_temperature_end2_reactor);
  EXPECT_EQ(field(AX, AY, FIELD_HEAT_TRANSFER_COEFFICIENT), wk_heat_transfer_coefficient_end2);
  EXPECT_EQ(field(AX, AY, FIELD_HEAT_TRANSFER_AREA), wk_heat_transfer_area_end2);
  EXPECT_FALSE(wk_heat_transfer_area_end2.empty());
}

// With leg a's mass flow and leg b's density known, leg b is asked for its volume flow first and
// then for its mass flow. Two empty answers end the pass with an empty result and leave leg b's
// volume flow empty.
TEST_F(PromptsTest, TeeLegsAreAskedLegByLeg) {
  end1(ELEMENT_TEE);
  wk_mass_flow_tee_leg_a = "1";
  wk_density_tee_leg_b = "998";
  dont_know(WIN_PROMPT_HELPFUL);   // V_b
  dont_know(WIN_PROMPT_REQUIRED);  // m_b
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(result_text, "");
  EXPECT_EQ(wk_volume_flow_tee_leg_b, "");
}

// Without a duty the heater asks nothing; once a duty is known, its single helpful prompt fills
// the mass flow.
TEST_F(PromptsTest, HeaterAsksNothingWithoutItsDuty) {
  end1(ELEMENT_HEATER);
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(result_text, PASS_START_MARKER);
  wk_heat_power = "10";
  answer(WIN_PROMPT_HELPFUL, "1.5");
  ask_temperature_exchanger_inputs_upstream();
  EXPECT_EQ(script_remaining(), 0);
  // The stored mass flow is compared as a number, not as text.
  EXPECT_DOUBLE_EQ(read_decimal_number(wk_mass_flow), 1.5);
}

// In the required downstream pass, the fan's pressures are asked at their own cells (30, 31) and
// (32, 33) as plain pressures. In the optional pass, with no cells set, they are asked at the
// fan's anchor as its inlet and outlet pressure fields.
TEST_F(PromptsTest, FanPressuresAreAskedAtTheFanExceptInTheRequiredPassOfEndTwo) {
  end2(ELEMENT_FAN_OR_COMPRESSOR);
  at(wk_pressure_end2_stream1_inlet_x, wk_pressure_end2_stream1_inlet_y, 30, 31);
  at(wk_pressure_end2_stream1_outlet_x, wk_pressure_end2_stream1_outlet_y, 32, 33);
  // The outlet temperature and adiabatic exponent are preset so that only the two pressures are
  // asked.
  wk_temperature_end2_stream1_outlet = "300";
  wk_adiabatic_exponent = "1.4";
  answer(WIN_PROMPT_REQUIRED, "100000");
  answer(WIN_PROMPT_REQUIRED, "120000");
  ask_temperature_element_inputs_downstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(30, 31, FIELD_PRESSURE), wk_pressure_end2_stream1_inlet);
  EXPECT_EQ(field(32, 33, FIELD_PRESSURE), wk_pressure_end2_stream1_outlet);

  reset_calc_working_set();
  end2(ELEMENT_FAN_OR_COMPRESSOR);
  wk_temperature_end2_stream1_outlet = "300";
  wk_adiabatic_exponent = "1.4";
  answer(WIN_PROMPT_HELPFUL, "100000");
  answer(WIN_PROMPT_HELPFUL, "120000");
  ask_temperature_element_inputs_downstream_optional();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(field(AX, AY, FIELD_INLET_PRESSURE), wk_pressure_end2_stream1_inlet);
  EXPECT_EQ(field(AX, AY, FIELD_OUTLET_PRESSURE), wk_pressure_end2_stream1_outlet);
}

// The first helpful answer fills the valve's inlet pressure. The next empty answer ends the pass
// with an empty result, and the inlet temperature stays empty.
TEST_F(PromptsTest, ElementPassEndsAtTheFirstEmptyAnswer) {
  end1(ELEMENT_THROTTLING_VALVE);
  answer(WIN_PROMPT_HELPFUL, "200000");
  dont_know(WIN_PROMPT_HELPFUL);
  ask_temperature_element_inputs_upstream_optional();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(result_text, "");
  EXPECT_FALSE(wk_pressure_stream1_inlet.empty());
  EXPECT_EQ(wk_temperature_stream1_inlet, "");
}

// With stream 2's mass flow known, the prompt answered first is stream 2's inlet pressure, which
// the answer 300000 fills.
TEST_F(PromptsTest, FlowPassAsksTheSecondCircuitPressureBeforeItsTemperature) {
  end1(ELEMENT_HEAT_EXCHANGER);
  wk_temperature_stream1_inlet = "300";
  wk_mass_flow = "1";
  wk_specific_heat = "4";
  wk_mass_flow_stream2 = "0.1";
  answer(WIN_PROMPT_HELPFUL, "300000");
  ask_temperature_flow_inputs_upstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_FALSE(wk_pressure_stream2_inlet.empty());

  // With the pressure cleared again, two empty helpful answers and one empty required answer are
  // used up, and the pass returns an empty result.
  wk_pressure_stream2_inlet = "";
  dont_know(WIN_PROMPT_HELPFUL);
  dont_know(WIN_PROMPT_HELPFUL);
  dont_know(WIN_PROMPT_REQUIRED);
  ask_temperature_flow_inputs_upstream();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(result_text, "");
}

}  // namespace
}  // namespace veskaro
