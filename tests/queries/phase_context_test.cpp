// The phase at a cell and the medium context of a Show.

#include "queries/phase_context.h"

#include "query_fixture.h"
#include "queries/workspace.h"

namespace veskaro {
namespace {

TEST(PhaseContext, WholePartOfText) {
  struct Case {
    std::string_view text;
    long long n;
  };
  const Case cases[] = {{"998.2", 998}, {"1.2", 1},   {"0.6", 0},  {"200.5", 200}, {"-5", -5},
                        {"+300", 300},  {"abc", 0},   {"", 0},     {" 12", 0},     {"12e3", 12}};
  for (const Case& c : cases) EXPECT_EQ(whole_part_of_text(c.text), c.n) << c.text;
  // Far too many digits neither overflow nor turn a liquid into a gas.
  EXPECT_GT(whole_part_of_text("99999999999999999999999999"), 200);
}

TEST(PhaseContext, DensityThenStateDecide) {
  struct Case {
    std::string_view density, state, phase;
  };
  const Case cases[] = {
      {"998.2", "", PHASE_LIQUID}, {"1.2", "", PHASE_GASEOUS},   {"0.6", "8", PHASE_GASEOUS},
      {"200.5", "5", PHASE_LIQUID}, {"200.5", "6", PHASE_LIQUID}, {"0.6", "9", PHASE_GASEOUS},
      {"-3", "", ""},               {"1.2", "5", PHASE_GASEOUS}, {"0.6", "7", ""},
  };
  for (const Case& c : cases) {
    load_line(501, 501, {{14, 10, FIELD_DENSITY, c.density}, {13, 10, FIELD_STATE, c.state}});
    find_phase_at_cell(11, 10);
    EXPECT_EQ(result_text, c.phase) << c.density << " " << c.state;
  }
}

TEST(PhaseContext, DensityBeyondAHeaterIsTheSecondSource) {
  // The density at the same conditions does not cross the heater; the plain density query does.
  load_line(231, 501, {{14, 10, FIELD_DENSITY, "1.1"}, {10, 10, FIELD_STATE, "5"}});
  find_phase_at_cell(11, 10);
  EXPECT_EQ(result_text, PHASE_GASEOUS);
}

TEST(PhaseContext, NextComponentDecidesLast) {
  struct Case {
    const char* name;
    int middle, x;
    std::string_view phase;
  };
  const Case cases[] = {
      {"pump upstream", 311, 13, PHASE_LIQUID},
      {"fan downstream", 351, 11, PHASE_GASEOUS},
      {"nothing", 501, 13, ""},
  };
  for (const Case& c : cases) {
    load_line(c.middle);
    find_phase_at_cell(c.x, 10);
    EXPECT_EQ(result_text, c.phase) << c.name;
  }
}

TEST(PhaseContext, GatherTakesOwnPressureAndTheLine) {
  load_evaporator_line({{21, 27, FIELD_PRESSURE, "200000"},
                        {21, 25, FIELD_PRESSURE, "100000"},
                        {21, 28, FIELD_TEMPERATURE, "350"},
                        {21, 28, FIELD_MEDIUM, "1"},
                        {21, 28, FIELD_STATE, "5"}});
  gather_medium_context(21, 27);
  EXPECT_EQ(wk_pressure_here, "200000");
  EXPECT_EQ(wk_pressure_here_x, 21);
  EXPECT_EQ(wk_pressure_here_y, 27);
  EXPECT_EQ(wk_temperature_here, "350");
  EXPECT_EQ(wk_temperature_here_x, 21);
  EXPECT_EQ(wk_temperature_here_y, 28);
  EXPECT_EQ(wk_medium, "1");
  EXPECT_EQ(wk_state, "5");
  EXPECT_EQ(wk_end1_kind, ELEMENT_HEATER);
  EXPECT_EQ(wk_end1_kind_x, 21);
  EXPECT_EQ(wk_end1_kind_y, 26);
  EXPECT_EQ(wk_end2_kind, "");
  EXPECT_EQ(wk_end2_kind_x, 0);

  // A pressure elsewhere on the line is not used.
  gather_medium_context(21, 25);
  EXPECT_EQ(wk_pressure_here, "100000");
  component_data.set(21, 25, FIELD_PRESSURE, "");
  gather_medium_context(21, 25);
  EXPECT_EQ(wk_pressure_here, "");
}

TEST(PhaseContext, StateAcrossExchangersOnlyWhenWaterOrGas) {
  // The state stands beyond the heater (on the pipe (21,25)); the search that crosses exchangers
  // finds it from (21,27).
  struct Case {
    std::string_view found, taken;
  };
  const Case cases[] = {{"5", "5"}, {"9", "9"}, {"6", ""}, {"8", ""}};
  for (const Case& c : cases) {
    load_evaporator_line({{21, 25, FIELD_STATE, c.found}});
    gather_medium_context(21, 27);
    EXPECT_EQ(wk_state, c.taken) << c.found;
  }
}

TEST(PhaseContext, StateFromTheEvaporatorCondenser) {
  load_evaporator_line();
  gather_medium_context(21, 25);  // leaving it at the bottom
  EXPECT_EQ(wk_end1_kind, ELEMENT_EVAPORATOR_CONDENSER);
  EXPECT_EQ(wk_end1_kind_x, 20);
  EXPECT_EQ(wk_end1_kind_y, 20);
  EXPECT_EQ(wk_state, STATE_SATURATED_STEAM);
  gather_medium_context(21, 18);  // running into it at the top
  EXPECT_EQ(wk_end2_kind, ELEMENT_EVAPORATOR_CONDENSER);
  EXPECT_EQ(wk_state, STATE_CONDENSATE);

  // Its coil does not count.
  load_query_sheet({{17, 23, 611}, {18, 23, 501}, {19, 23, 501}, {20, 20, 151}});
  cell_flow_direction[18][23] = DIR_RIGHT;
  cell_flow_direction[19][23] = DIR_RIGHT;
  gather_medium_context(18, 23);
  EXPECT_EQ(wk_end2_kind, ELEMENT_EVAPORATOR_COIL);
  EXPECT_EQ(wk_state, "");
}

}  // namespace
}  // namespace veskaro
