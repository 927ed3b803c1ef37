// The nominal diameter, velocity, zeta and kv calculations on small lines, with their prompts
// answered by script.

#include "hydraulic_fixture.h"

namespace veskaro {
namespace {

// Cells (10,10) and (16,10) carry the inlet and outlet pressures in valve_line, so x = 11, 13, 14
// and 15 are the clicked element's neighbours on the same run of row 10.
constexpr int PX = 12, PY = 10;  // the clicked pipe or valve in the middle of the line

// ---------------------------------------------------------------------------------------------
// Nominal diameter
// ---------------------------------------------------------------------------------------------

using NominalDiameter = HydraulicTest;

// The flow sits on the neighbouring pipe (13,10), not on the clicked one, so the calculation finds
// it on the run without asking; zero messages shows nothing had to be reported.
TEST_F(NominalDiameter, FromVolumeFlowAndVelocity) {
  // DN = sqrt(4 * 0.01 / 2 / pi) = 0.0797884539
  sheet(501, 501, {{13, 10, FIELD_VOLUME_FLOW, "0.01"}, {PX, PY, FIELD_VELOCITY, "2"}});
  calc_nominal_diameter(PX, PY);
  // Results are compared as the written text with ten decimals, so a change in formatting fails
  // the test even when the number is right.
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "0.0797884539");
  EXPECT_EQ(shown_message_count, 0);
}

TEST_F(NominalDiameter, OwnOldValueIsEmptiedFirstButOneElsewhereIsCopiedAsText) {
  sheet(501, 501,
        {{PX, PY, FIELD_NOMINAL_DIAMETER, "0.5"}, {13, 10, FIELD_VOLUME_FLOW, "0.01"}, {PX, PY, FIELD_VELOCITY, "2"}});
  // The old 0.5 at the clicked pipe is not taken as the answer: it is emptied before the run is
  // searched, and the diameter is then worked out from flow and velocity.
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "0.0797884539");

  sheet(501, 501, {{15, 10, FIELD_NOMINAL_DIAMETER, "0.08"}});
  // With only a diameter at (15,10) on the sheet, that value is copied as it stands, text
  // included, and no scripted answer is needed.
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "0.08");
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(NominalDiameter, AsksForVolumeFlowThenVelocity) {
  sheet(501, 501);
  // Scripted answers are consumed in queue order, so this helpful volume-flow answer must come
  // before the required velocity one; swapping them would put 2 into the volume flow.
  type_into(WIN_PROMPT_HELPFUL, "0.01");  // volume flow, asked at the clicked pipe
  type_into(WIN_PROMPT_REQUIRED, "2");    // velocity
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "0.0797884539");
  // Typed answers are stored on the clicked pipe as numbers, not only used for the result.
  EXPECT_EQ(number_at(PX, PY, FIELD_VOLUME_FLOW), 0.01);
  EXPECT_EQ(number_at(PX, PY, FIELD_VELOCITY), 2.0);
}

TEST_F(NominalDiameter, MassFlowWithDensityFromTheWaterTable) {
  // Water at 20 °C: rho = 998.2, V = 10 / 998.2, DN = sqrt(4 V / 2 / pi) = 0.07986
  sheet(501, 501,
        {{10, 10, FIELD_MEDIUM, "1"},
         {10, 10, FIELD_STATE, "5"},
         {10, 10, FIELD_TEMPERATURE, "293.15"},
         {13, 10, FIELD_MASS_FLOW, "10"},
         {PX, PY, FIELD_VELOCITY, "2"}});
  // 10 / 998.2 = 0.010018 m³/s; 4 * 0.010018 / 2 / pi = 0.0063777, whose root is 0.07986; the 2e-5
  // tolerance allows for the exact density the table returns.
  calc_nominal_diameter(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_NOMINAL_DIAMETER), 0.07986, 2e-5);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(NominalDiameter, MassFlowWithoutDensityGivesMessage131) {
  sheet(501, 501, {{13, 10, FIELD_MASS_FLOW, "10"}, {PX, PY, FIELD_VELOCITY, "2"}});
  // Without a medium there is no table density, and declining the density prompt leaves the mass
  // flow unusable.
  dont_know(WIN_PROMPT_HELPFUL);  // density
  answer_messages(1);
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "");
  // ShownMessage holds the message number, how many positions it marks, then up to two cell
  // positions; positions it does not use are zero.
  EXPECT_EQ(last_message(), (ShownMessage{MSG_DIAMETER_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(NominalDiameter, UnknownRequiredValueGivesMessage131AndCancelNothing) {
  sheet(501, 501, {{PX, PY, FIELD_NOMINAL_DIAMETER, "0.5"}});
  dont_know(WIN_PROMPT_HELPFUL);
  // Both the helpful and the required prompt are declined before the message appears.
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_DIAMETER_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "");

  sheet(501, 501, {{PX, PY, FIELD_NOMINAL_DIAMETER, "0.5"}});
  // Cancelling the first prompt ends the calculation with no message, yet the old 0.5 is still
  // gone, since emptying it comes before any prompt.
  cancel(WIN_PROMPT_HELPFUL);
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "");
}

TEST_F(NominalDiameter, GasVolumeFlowIsNotTakenFromBeyondAValve) {
  // The valve at (14,10) carries a kv: the flow beyond it is at other conditions.
  sheet(501, 401,
        {{14, 10, FIELD_KV, "10"}, {15, 10, FIELD_VOLUME_FLOW, "0.01"}, {PX, PY, FIELD_VELOCITY, "2"},
         {PX, PY, FIELD_DENSITY, "1.2"}});
  // A density of 1.2 marks a gas here, so the volume flow at (15,10) beyond the kv valve is
  // skipped; after the declined mass-flow prompt a required volume-flow prompt is answered 0.02.
  dont_know(WIN_PROMPT_HELPFUL);  // mass flow
  type_into(WIN_PROMPT_REQUIRED, "0.02");
  calc_nominal_diameter(PX, PY);
  // 4 * 0.02 / 2 / 3.1415925 = 0.0127324, root 0.11284; the test writes pi with these digits and
  // allows 1e-6.
  EXPECT_NEAR(number_at(PX, PY, FIELD_NOMINAL_DIAMETER), std::sqrt(4 * 0.02 / 2 / 3.1415925), 1e-6);

  // A liquid takes it.
  sheet(501, 401,
        {{14, 10, FIELD_KV, "10"}, {15, 10, FIELD_VOLUME_FLOW, "0.01"}, {PX, PY, FIELD_VELOCITY, "2"},
         {PX, PY, FIELD_DENSITY, "998"}});
  // With density 998 the same flow beyond the valve is taken without prompts, giving the first
  // test's 0.0797884539.
  calc_nominal_diameter(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_NOMINAL_DIAMETER), "0.0797884539");
  EXPECT_EQ(script_remaining(), 0);
}

// ---------------------------------------------------------------------------------------------
// Velocity
// ---------------------------------------------------------------------------------------------

using Velocity = HydraulicTest;

TEST_F(Velocity, FromVolumeFlowAndTheSectionDiameter) {
  // v = 4 * 0.01 / (0.1 * 0.1 * pi) = 1.2732394934
  sheet(501, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.1"}, {PX, PY, FIELD_VOLUME_FLOW, "0.01"}});
  calc_velocity(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VELOCITY), "1.2732394934");
}

TEST_F(Velocity, CopiesAVelocityOfTheRunUnlessTwoDiametersDisagree) {
  sheet(501, 501, {{13, 10, FIELD_VELOCITY, "1.5"}});
  // With no diameter or flow known, the run's velocity at (13,10) is copied.
  calc_velocity(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VELOCITY), "1.5");

  sheet(501, 501,
        {{13, 10, FIELD_VELOCITY, "1.5"}, {11, 10, FIELD_NOMINAL_DIAMETER, "0.1"},
         {15, 10, FIELD_NOMINAL_DIAMETER, "0.08"}});
  answer_messages(1);
  // Two different diameters on the run, 0.1 and 0.08, block the copy: the message marks both
  // pipes, count 2, and the velocity stays empty.
  calc_velocity(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_TWO_DIAMETERS, 2, 11, 10, 15, 10}));
  EXPECT_EQ(at(PX, PY, FIELD_VELOCITY), "");
}

TEST_F(Velocity, AsksForTheDiameterAtTheClickedPipeAndTheVolumeFlow) {
  sheet(501, 501);
  // The diameter prompt takes millimetres: 100 is stored as 0.1 m on the clicked pipe.
  type_into(WIN_PROMPT_REQUIRED, "100");   // diameter in mm
  type_into(WIN_PROMPT_REQUIRED, "0.01");  // volume flow
  calc_velocity(PX, PY);
  EXPECT_EQ(number_at(PX, PY, FIELD_NOMINAL_DIAMETER), 0.1);
  EXPECT_EQ(number_at(PX, PY, FIELD_VOLUME_FLOW), 0.01);
  EXPECT_EQ(at(PX, PY, FIELD_VELOCITY), "1.2732394934");

  sheet(501, 501);
  // Only the diameter is declined; that alone ends in the velocity message.
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_velocity(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VELOCITY_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_VELOCITY), "");
}

// ---------------------------------------------------------------------------------------------
// Zeta
// ---------------------------------------------------------------------------------------------

using Zeta = HydraulicTest;

TEST_F(Zeta, FromKvAndTheDiameterOfTheLine) {
  sheet(401, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {PX, PY, FIELD_KV, "10"}, {PX, PY, FIELD_ZETA, "3"}});
  // The zeta 3 already at the valve is overwritten, not kept; d 0.05 m from the pipe at (11,10)
  // and kv 10 give 98.4252014160.
  calc_zeta(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_ZETA), "98.4252014160");
}

TEST_F(Zeta, NeedsAPipeNearTheValve) {
  load_query_sheet({{10, 10, 611}, {11, 10, 401}, {12, 10, 621}}, {{11, 10, FIELD_KV, "10"}});
  // Cells loaded with load_query_sheet get their flow direction by hand, and prepare_run follows
  // before the calculation, as in every such case in these files.
  for (int x = 10; x <= 12; ++x) cell_flow_direction[x][10] = DIR_RIGHT;
  prepare_run();
  answer_messages(1);
  // Only the valve and the two end cells are loaded, so no pipe is near the valve and the message
  // marks the valve alone.
  calc_zeta(11, 10);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_ZETA_NEEDS_PIPE, 1, 11, 10, 0, 0}));
}

TEST_F(Zeta, AsksForDiameterAtTheFirstPipeAndKvAtTheValve) {
  sheet(401, 501);
  // The first required answer is the diameter in millimetres, stored at the first pipe (11,10) as
  // 0.05 m; the second is the kv, stored at the valve.
  type_into(WIN_PROMPT_REQUIRED, "50");
  type_into(WIN_PROMPT_REQUIRED, "10");
  calc_zeta(PX, PY);
  EXPECT_EQ(number_at(11, 10, FIELD_NOMINAL_DIAMETER), 0.05);
  EXPECT_EQ(number_at(PX, PY, FIELD_KV), 10.0);
  EXPECT_EQ(at(PX, PY, FIELD_ZETA), "98.4252014160");

  sheet(401, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}});
  // With the diameter known only the kv is asked; declining it gives the zeta message on the
  // valve.
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_zeta(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_ZETA_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_ZETA), "");
}

// ---------------------------------------------------------------------------------------------
// Kv
// ---------------------------------------------------------------------------------------------

using Kv = HydraulicTest;

// The valve line with pressures at the inlet and the outlet and the valve's own values.
std::vector<Value> valve_line(std::string_view p1, std::string_view p2, std::vector<Value> more) {
  // Pressures go after the caller's values; the vector is taken by value, so the caller's list is
  // not changed.
  more.push_back({10, 10, FIELD_PRESSURE, p1});
  more.push_back({16, 10, FIELD_PRESSURE, p2});
  return more;
}

TEST_F(Kv, FromTheOwnZetaWithoutAnyPrompt) {
  sheet(401, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {PX, PY, FIELD_ZETA, "98.4251968"}});
  calc_kv(PX, PY);
  // 98.4251968 is the zeta that kv 10 gives on this 0.05 m line, so kv comes back as 10 within
  // 1e-4 and no scripted answer is used.
  EXPECT_NEAR(number_at(PX, PY, FIELD_KV), 10.0, 1e-4);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(Kv, OwnZetaWithoutDiameterGoesOnToThePressures) {
  sheet(401, 501, {{PX, PY, FIELD_ZETA, "98.4"}, {PX, PY, FIELD_DENSITY, "1000"}, {PX, PY, FIELD_MASS_FLOW, "10"}});
  // A zeta without a diameter gives no kv, so after the declined diameter prompt the calculation
  // asks for the inlet and then the outlet pressure.
  dont_know(WIN_PROMPT_HELPFUL);           // diameter
  type_into(WIN_PROMPT_REQUIRED, "300000");  // p1 at the inlet
  type_into(WIN_PROMPT_REQUIRED, "200000");  // p2 at the outlet
  calc_kv(PX, PY);
  EXPECT_EQ(number_at(10, 10, FIELD_PRESSURE), 300000.0);
  EXPECT_EQ(number_at(16, 10, FIELD_PRESSURE), 200000.0);
  // 36 is the result of LiquidValveAlone with the same pressures, so the zeta 98.4 played no part
  // in it.
  EXPECT_EQ(at(PX, PY, FIELD_KV), "36.0000000000");
}

TEST_F(Kv, LiquidValveAlone) {
  // kv = 36000 * 10 / sqrt(100000 * 1000) = 36
  sheet(401, 501, valve_line("300000", "200000", {{PX, PY, FIELD_DENSITY, "1000"}, {PX, PY, FIELD_MASS_FLOW, "10"}}));
  calc_kv(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_KV), "36.0000000000");
}

TEST_F(Kv, SecondValveInSeries) {
  // The other valve has kv 10; the flow needs a total of 8: kv = 1 / sqrt(1/64 - 1/100) = 13.33
  sheet(401, 401,
        valve_line("300000", "200000",
                   {{PX, PY, FIELD_DENSITY, "1000"}, {PX, PY, FIELD_MASS_FLOW, "2.2222222"}, {14, 10, FIELD_KV, "10"}}));
  // 2.2222222 kg/s at 1000 kg/m³ is 8 m³/h, which at 1 bar needs a total kv of 8; the series rule
  // 1/kv² = 1/64 - 1/100 gives 13.333.
  calc_kv(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_KV), 13.3333, 1e-3);

  // A total of 12 is more than the other valve alone passes.
  sheet(401, 401,
        valve_line("300000", "200000",
                   {{PX, PY, FIELD_DENSITY, "1000"}, {PX, PY, FIELD_MASS_FLOW, "3.3333333"}, {14, 10, FIELD_KV, "10"}}));
  answer_messages(1);
  // 3.3333333 kg/s is 12 m³/h, a total kv of 12: 1/144 - 1/100 is negative, so the message marks
  // the other valve at (14,10).
  calc_kv(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 14, 10, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_KV), "");
}

TEST_F(Kv, OutletPressureAboveInletGivesMessage222) {
  sheet(401, 501, valve_line("200000", "200001", {{PX, PY, FIELD_DENSITY, "1000"}, {PX, PY, FIELD_MASS_FLOW, "10"}}));
  answer_messages(1);
  calc_kv(PX, PY);
  // An outlet one pascal above the inlet gives a message marking both pressure points, inlet
  // first.
  EXPECT_EQ(last_message(), (ShownMessage{MSG_OUTLET_ABOVE_INLET, 2, 10, 10, 16, 10}));

  // Equal pressures pass the order test; no kv passes a flow without a pressure difference.
  sheet(401, 501, valve_line("200000", "200000", {{PX, PY, FIELD_DENSITY, "1000"}, {PX, PY, FIELD_MASS_FLOW, "10"}}));
  answer_messages(1);
  calc_kv(PX, PY);
  // Exactly one message is shown, so equal pressures pass the order check and only the kv message
  // follows.
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_KV_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_KV), "");
}

// One gas run: a trace name, the outlet pressure text and the expected kv text; the inlet is
// 200000 Pa in every case.
struct GasCase {
  const char* name;
  const char* p2;
  const char* kv;
};

TEST_F(Kv, IdealGasAsksTemperatureAndStandardDensityAndSplitsAtHalfThePressure) {
  const GasCase cases[] = {
      {"subcritical", "150000", "11.9413566589"},
      {"exactly half is subcritical", "100000", "10.3415184021"},
      {"critical", "99999", "10.3391056061"},
  };
  for (const GasCase& c : cases) {
    SCOPED_TRACE(c.name);
    sheet(401, 501, valve_line("200000", c.p2, {{PX, PY, FIELD_DENSITY, "1.2"}, {PX, PY, FIELD_MASS_FLOW, "0.1"}}));
    // Temperature is asked before standard density; the temperature answer is stored at the inlet
    // (10,10).
    type_into(WIN_PROMPT_REQUIRED, "293.15");  // temperature at the inlet
    type_into(WIN_PROMPT_REQUIRED, "1.293");   // standard density
    calc_kv(PX, PY);
    EXPECT_EQ(number_at(10, 10, FIELD_TEMPERATURE), 293.15);
    // 100000 is exactly p1 / 2 and still takes the subcritical branch; at 99999 the critical
    // branch gives 10.3391, only 0.0024 less, so the two branches nearly meet at the split.
    EXPECT_EQ(at(PX, PY, FIELD_KV), c.kv);
    EXPECT_EQ(script_remaining(), 0);
  }
}

TEST_F(Kv, UnknownFlowGivesMessage137) {
  sheet(401, 501, valve_line("300000", "200000", {{PX, PY, FIELD_DENSITY, "1000"}}));
  // Answers are consumed in this order: mass flow and volume flow on helpful prompts, then mass
  // flow on a required one.
  dont_know(WIN_PROMPT_HELPFUL);   // mass flow
  dont_know(WIN_PROMPT_HELPFUL);   // volume flow
  dont_know(WIN_PROMPT_REQUIRED);  // mass flow
  answer_messages(1);
  calc_kv(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_KV_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_KV), "");
}

TEST_F(Kv, ValveInAPipeRunUsesUpTheDifference) {
  sheet(401, 501,
        valve_line("300000", "200000",
                   {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"},
                    {11, 10, FIELD_PIPE_LENGTH, "20"},
                    {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"},
                    {PX, PY, FIELD_DENSITY, "1000"},
                    {PX, PY, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
                    {PX, PY, FIELD_VOLUME_FLOW, "0.005"}}));
  calc_kv(PX, PY);
  // ASSERT stops the test here if no kv was written, since the check below needs a number.
  ASSERT_FALSE(at(PX, PY, FIELD_KV).empty());
  // The pipe run with the valve's zeta loses the difference to the kilopascal.
  const float kv = static_cast<float>(number_at(PX, PY, FIELD_KV));
  // The kv is checked by turning it back into the valve's zeta and running
  // compute_pipe_pressure_drop with the other working values as calc_kv left them.
  wk_zeta_total_value = valve_zeta_by_cross_section(0.05f, kv);
  compute_pipe_pressure_drop();
  // Truncating pascals to whole kilopascals demands a drop from 100000 up to just under 101000 Pa,
  // the difference valve_line sets.
  EXPECT_EQ(static_cast<int>(wk_pressure_drop_value / 1000.0f), 100);
  EXPECT_EQ(shown_message_count, 0);
}

TEST_F(Kv, PipeRunAloneLosingTooMuchGivesMessage53) {
  sheet(401, 501,
        valve_line("300000", "290000",
                   {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"},
                    {11, 10, FIELD_PIPE_LENGTH, "200"},
                    {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"},
                    {PX, PY, FIELD_DENSITY, "1000"},
                    {PX, PY, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
                    {PX, PY, FIELD_VOLUME_FLOW, "0.005"}}));
  answer_messages(1);
  calc_kv(PX, PY);
  // 200 m of pipe alone loses more than the 10000 Pa between the points, so no kv can fit; the
  // message marks the clicked valve.
  EXPECT_EQ(last_message(), (ShownMessage{MSG_PIPE_ALONE_TOO_MUCH, 1, PX, PY, 0, 0}));
  EXPECT_EQ(at(PX, PY, FIELD_KV), "");
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

using FrameRules = HydraulicTest;

TEST_F(FrameRules, DensityBeyondAValveCountsOnlyAbove200) {
  // The valve at (14,10) carries a kv; the density behind it is taken only as a liquid's.
  auto line = [](const char* density) {
    // Density sits at (15,10) beyond the kv valve at (14,10), while the flow and velocity sit on
    // the clicked pipe.
    return std::vector<Value>{{14, 10, FIELD_KV, "10"},
                              {15, 10, FIELD_DENSITY, density},
                              {12, 10, FIELD_MASS_FLOW, "10"},
                              {12, 10, FIELD_VELOCITY, "2"}};
  };
  sheet(501, 401, line("201"));
  calc_nominal_diameter(12, 10);
  // 10 / 201 = 0.04975 m³/s gives sqrt(4 * 0.04975 / 2 / pi) = 0.1780, reached with no prompt.
  EXPECT_NEAR(number_at(12, 10, FIELD_NOMINAL_DIAMETER), std::sqrt(4.0 * 10 / 201 / 2 / 3.1415925), 1e-6);
  EXPECT_EQ(script_remaining(), 0);

  sheet(501, 401, line("200.5"));
  // 200.5 is not taken, so the cut lies between 200.5 and 201 and a density prompt follows;
  // declining it ends without a diameter.
  dont_know(WIN_PROMPT_HELPFUL);  // density
  answer_messages(1);             // without it no diameter
  calc_nominal_diameter(12, 10);
  EXPECT_EQ(at(12, 10, FIELD_NOMINAL_DIAMETER), "");
  EXPECT_EQ(last_shown_message_number, MSG_DIAMETER_NOT_POSSIBLE);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FrameRules, StateAcrossAHeaterOnlyWhenWaterOrGas) {
  // Inlet (21,17) above the evaporator/condenser, heater (21,26), the clicked pipe (21,27) below it.
  const struct {
    const char* state;
    const char* expected;
  } cases[] = {{"5", "5"}, {"9", "9"}, {"6", ""}, {"8", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    load_evaporator_line({{21, 25, FIELD_STATE, c.state}});
    take_line_state(21, 27);
    EXPECT_EQ(wk_state, c.expected);
  }
  // Found without crossing, any state is taken.
  load_evaporator_line({{21, 28, FIELD_STATE, "8"}});
  take_line_state(21, 27);
  EXPECT_EQ(wk_state, "8");
}

TEST_F(FrameRules, KvSearchInAPipeRunWithoutFlowEndsWithMessage137) {
  sheet(401, 501,
        {{10, 10, FIELD_PRESSURE, "300000"},
         {16, 10, FIELD_PRESSURE, "200000"},
         {11, 10, FIELD_NOMINAL_DIAMETER, "0.05"},
         {11, 10, FIELD_PIPE_LENGTH, "20"},
         {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"},
         {12, 10, FIELD_DENSITY, "1000"},
         {12, 10, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
         {12, 10, FIELD_VOLUME_FLOW, "0"}});
  answer_messages(1);
  calc_kv(12, 10);
  // A volume flow of 0 ends the kv search of the pipe run with the kv message on the clicked valve
  // and no kv written.
  EXPECT_EQ(last_message(), (ShownMessage{MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}));
  EXPECT_EQ(at(12, 10, FIELD_KV), "");
}

}  // namespace
}  // namespace veskaro
