// The nearest-value line queries.

#include "queries/line_queries.h"

#include "query_fixture.h"
#include "queries/workspace.h"

namespace veskaro {
namespace {

// inlet (10,10) - pipes 11..14 - outlet (15,10), flowing right.
const std::vector<Cell> STRAIGHT_LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 501},
                                         {13, 10, 501}, {14, 10, 501}, {15, 10, 621}};

TEST(LineQueries, OwnValueIsTakenWithoutWalking) {
  load_query_sheet(STRAIGHT_LINE, {{12, 10, FIELD_TEMPERATURE, "300"}, {13, 10, FIELD_TEMPERATURE, "350"}});
  visited_marks[50][50] = KEY_VISITED;
  find_nearest_temperature(12, 10);
  EXPECT_EQ(found(), (Found{"300", 12, 10}));
  EXPECT_EQ(visited_marks[50][50], KEY_VISITED);  // no reset, no walk
}

TEST(LineQueries, NothingFoundGivesTheFallbackOfTheMember) {
  struct Case {
    const char* name;
    void (*query)(int, int);
    int x, y;
    Found expected;
  };
  const Case cases[] = {
      // P in the start fallback: the start pipe
      {"temperature from a pipe", find_nearest_temperature, 12, 10, {"", 12, 10}},
      {"specific heat from a pipe", find_nearest_specific_heat, 12, 10, {"", 12, 10}},
      // no start fallback: the first pipe met (exit right comes first)
      {"volume flow from a pipe", find_nearest_volume_flow, 12, 10, {"", 13, 10}},
      // I, O only and pipes pass: the outlet ends the first path and becomes the fallback
      {"adiabatic exponent from a pipe", find_nearest_adiabatic_exponent, 12, 10, {"", 15, 10}},
      // standard density: inlets and outlets end without fallback
      {"standard density from a pipe", find_nearest_standard_density, 12, 10, {"", 0, 0}},
      {"standard density from the inlet", find_nearest_standard_density, 10, 10, {"", 10, 10}},
      // velocity: P only
      {"velocity from the outlet", find_nearest_velocity, 15, 10, {"", 14, 10}},
      {"velocity from the inlet", find_nearest_velocity, 10, 10, {"", 11, 10}},
  };
  for (const Case& c : cases) {
    load_query_sheet(STRAIGHT_LINE);
    c.query(c.x, c.y);
    EXPECT_EQ(found(), c.expected) << c.name;
  }
}

TEST(LineQueries, ValueOnStoppingComponentIsFoundFirst) {
  // The inlet ends the path, but its own value is read before the stop rule.
  load_query_sheet(STRAIGHT_LINE, {{10, 10, FIELD_DENSITY, "998"}});
  find_nearest_density(12, 10);
  EXPECT_EQ(found(), (Found{"998", 10, 10}));

  // A tee with the value: found; the same tee without it ends the path.
  load_query_sheet({{10, 10, 611}, {11, 10, 501}, {12, 10, 512}, {13, 10, 501}, {14, 10, 621}, {12, 11, 624}},
                   {{13, 10, FIELD_TEMPERATURE, "400"}});
  find_nearest_temperature(11, 10);
  EXPECT_EQ(found(), (Found{"", 11, 10}));
  component_data.set(12, 10, FIELD_TEMPERATURE, "380");
  find_nearest_temperature(11, 10);
  EXPECT_EQ(found(), (Found{"380", 12, 10}));
}

TEST(LineQueries, FirstExitWinsOverTheCloserValue) {
  load_query_sheet(STRAIGHT_LINE, {{11, 10, FIELD_MASS_FLOW, "1"}, {15, 10, FIELD_MASS_FLOW, "2"}});
  find_nearest_mass_flow(12, 10);
  EXPECT_EQ(found(), (Found{"2", 15, 10}));
}

// inlet 612 (11,7) - pipes (11,8), (11,9) - top nozzle 102 (11,10) of the vessel anchored at (10,10).
const std::vector<Cell> INTO_VESSEL = {{11, 7, 612}, {11, 8, 502}, {11, 9, 502}, {10, 10, 101}};

TEST(LineQueries, VesselNozzleRule) {
  // The medium flows down into the vessel: walking down with the flow ends at the nozzle.
  load_query_sheet(INTO_VESSEL, {{10, 10, FIELD_TEMPERATURE, "350"}}, {{11, 10, DIR_DOWN}});
  find_nearest_temperature(11, 8);
  EXPECT_EQ(found(), (Found{"", 11, 8}));
  // The medium leaves the vessel upwards: the vessel's value, at its anchor.
  load_query_sheet(INTO_VESSEL, {{10, 10, FIELD_TEMPERATURE, "350"}}, {{11, 10, DIR_UP}});
  find_nearest_temperature(11, 8);
  EXPECT_EQ(found(), (Found{"350", 10, 10}));
  // N* takes the vessel's value whatever the flow.
  load_query_sheet(INTO_VESSEL, {{10, 10, FIELD_TEMPERATURE, "350"}}, {{11, 10, DIR_DOWN}});
  find_nearest_temperature_not_across_valves(11, 8);
  EXPECT_EQ(found(), (Found{"350", 10, 10}));
  // Plain nozzles end the path without the vessel's value.
  load_query_sheet(INTO_VESSEL, {{10, 10, FIELD_VOLUME_FLOW, "1"}}, {{11, 10, DIR_UP}});
  find_nearest_volume_flow(11, 9);
  EXPECT_EQ(found(), (Found{"", 11, 8}));
}

TEST(LineQueries, ValvesWithKvOrZetaStopTheTemperatureNotAcrossValves) {
  const std::vector<Cell> sheet = {{10, 10, 611}, {11, 10, 501}, {12, 10, 401}, {13, 10, 501}, {14, 10, 621}};
  struct Case {
    const char* name;
    int k;
    Found expected;
  };
  const Case cases[] = {
      {"kv", FIELD_KV, {"", 11, 10}},
      {"zeta", FIELD_ZETA, {"", 11, 10}},
      {"neither", FIELD_ITEM_NUMBER, {"330", 14, 10}},
  };
  for (const Case& c : cases) {
    load_query_sheet(sheet, {{14, 10, FIELD_TEMPERATURE, "330"}, {12, 10, c.k, "5"}});
    find_nearest_temperature_not_across_valves(11, 10);
    EXPECT_EQ(found(), c.expected) << c.name;
    // The plain temperature query crosses the valve.
    find_nearest_temperature(11, 10);
    EXPECT_EQ(found(), (Found{"330", 14, 10})) << c.name;
  }
}

TEST(LineQueries, TemperatureEndsAtTheEndElements) {
  load_query_sheet({{10, 10, 611}, {11, 10, 501}, {12, 10, 401}, {13, 10, 501}, {14, 10, 621}},
                   {{14, 10, FIELD_TEMPERATURE, "330"}});
  wk_end1_kind_x = 12;
  wk_end1_kind_y = 10;
  find_nearest_temperature(11, 10);
  EXPECT_EQ(found(), (Found{"", 11, 10}));
  wk_end1_kind_x = 0;
  wk_end1_kind_y = 0;
  wk_end2_kind_x = 12;
  wk_end2_kind_y = 10;
  find_nearest_temperature(11, 10);
  EXPECT_EQ(found(), (Found{"", 11, 10}));
  wk_end2_kind_x = 0;
  wk_end2_kind_y = 0;
  find_nearest_temperature(11, 10);
  EXPECT_EQ(found(), (Found{"330", 14, 10}));
}

TEST(LineQueries, ExhaustionRules) {
  // A pump between two tees: both paths end at once at a tee.
  const std::vector<Cell> sheet = {{10, 10, 512}, {11, 10, 311}, {12, 10, 512}};
  struct Case {
    const char* name;
    void (*query)(int, int);
    Found expected;
  };
  const Case cases[] = {
      {"as found", find_nearest_volume_flow_at_same_conditions, {"", 0, 0}},
      {"start cell", find_nearest_temperature, {"", 11, 10}},
      {"walker cell", find_nearest_density, {"", 10, 10}},
  };
  for (const Case& c : cases) {
    load_query_sheet(sheet);
    c.query(11, 10);
    EXPECT_EQ(found(), c.expected) << c.name;
  }
}

TEST(LineQueries, BackAtStartRules) {
  // A ring: from the pump (10,10) right through three elbows back onto the pump.
  const std::vector<Cell> ring = {{10, 10, 311}, {11, 10, 523}, {11, 11, 524}, {10, 11, 521}};
  load_query_sheet(ring);
  find_nearest_temperature(10, 10);  // start cell
  EXPECT_EQ(found(), (Found{"", 10, 10}));
  find_nearest_mass_flow(10, 10);  // query ends
  EXPECT_EQ(found(), (Found{"", 0, 0}));
  // With a pipe on the ring the pipe is the fallback before the walk comes back.
  load_query_sheet({{10, 10, 311}, {11, 10, 501}, {12, 10, 523}, {12, 11, 524}, {11, 11, 501}, {10, 11, 501},
                    {9, 11, 521}, {9, 10, 522}});
  find_nearest_temperature(10, 10);
  EXPECT_EQ(found(), (Found{"", 11, 10}));
}

TEST(LineQueries, NeverFoundSlots) {
  load_query_sheet(STRAIGHT_LINE, {{12, 10, FIELD_MOLAR_HEAT_CAPACITY, "29"}, {12, 10, FIELD_VDW_A, "1"},
                                   {12, 10, FIELD_VDW_B, "1"}});
  visited_marks[11][10] = KEY_VISITED;
  for (void (*query)(int, int) : {find_nearest_molar_heat_capacity, find_nearest_van_der_waals_a,
                                  find_nearest_van_der_waals_b}) {
    result_text = "x";
    query(12, 10);
    EXPECT_EQ(found(), (Found{"", 12, 10}));
    EXPECT_EQ(visited_marks[11][10], KEY_VISITED);
  }
}

TEST(LineQueries, NotAcrossElementCrossesOnlyOtherElements) {
  // inlet - pipe - heater 231 (12,10) - pipe - heater 231 (14,10) - pipe - outlet
  const std::vector<Cell> sheet = {{10, 10, 611}, {11, 10, 501}, {12, 10, 231}, {13, 10, 501},
                                   {14, 10, 231}, {15, 10, 501}, {16, 10, 621}};
  load_query_sheet(sheet, {{13, 10, FIELD_VOLUME_FLOW, "0.1"}, {13, 10, FIELD_DENSITY, "2"}});
  wk_end1_kind_x = 12;
  wk_end1_kind_y = 10;
  find_nearest_volume_flow_not_across_element(11, 10);
  EXPECT_EQ(found(), (Found{"", 10, 10}));
  find_nearest_density_not_across_element(11, 10);
  EXPECT_EQ(found(), (Found{"", 10, 10}));
  find_nearest_volume_flow(11, 10);
  EXPECT_EQ(found(), (Found{"0.1", 13, 10}));
  wk_end1_kind_x = 14;
  find_nearest_volume_flow_not_across_element(11, 10);
  EXPECT_EQ(found(), (Found{"0.1", 13, 10}));
  find_nearest_density_not_across_element(11, 10);
  EXPECT_EQ(found(), (Found{"2", 13, 10}));
}

TEST(LineQueries, ConnectionCellAnchors) {
  struct Case {
    int code, x, y;
    bool is_connection;
    int ax, ay;
  };
  const Case cases[] = {
      {256, 20, 21, true, 20, 20},  // left port of 251, one row below the anchor
      {294, 21, 24, true, 20, 20},  {124, 20, 21, true, 20, 20}, {231, 5, 5, true, 5, 5},
      {221, 7, 7, true, 7, 7},      {203, 5, 5, false, 0, 0},    {501, 5, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    int ax = 0, ay = 0;
    EXPECT_EQ(heat_element_connection_anchor(c.code, c.x, c.y, ax, ay), c.is_connection) << c.code;
    EXPECT_EQ(ax, c.ax) << c.code;
    EXPECT_EQ(ay, c.ay) << c.code;
  }
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST(LineQueries, NominalDiameterFollowsPipesOnly) {
  // inlet - pipe (11,10) - valve (12,10) - pipe (13,10) - pipe (14,10) - outlet
  load_line(401, 501, {{14, 10, FIELD_NOMINAL_DIAMETER, "0.05"}});
  find_nearest_nominal_diameter(13, 10);
  EXPECT_EQ(found(), (Found{"0.05", 14, 10}));
  find_nearest_nominal_diameter(11, 10);  // the valve ends the path
  EXPECT_EQ(found(), (Found{"", 11, 10}));
  find_nearest_nominal_diameter(12, 10);  // from the valve: the first pipe met
  EXPECT_EQ(found(), (Found{"0.05", 14, 10}));
  component_data.set(14, 10, FIELD_NOMINAL_DIAMETER, "");
  find_nearest_nominal_diameter(12, 10);
  EXPECT_EQ(found(), (Found{"", 13, 10}));
}

TEST(LineQueries, HeatOfEvaporationKeepsTheEvaporatorAsFallbackAndPassesVessels) {
  load_evaporator_line({{21, 28, FIELD_HEAT_OF_EVAPORATION, "2200"}});
  find_nearest_heat_of_evaporation(20, 20);
  EXPECT_EQ(found(), (Found{"2200", 21, 28}));
  load_evaporator_line();
  find_nearest_heat_of_evaporation(20, 20);
  EXPECT_EQ(found(), (Found{"", 20, 20}));
  find_nearest_heat_of_evaporation(21, 25);  // a pipe is no start fallback; up through the vessel
  EXPECT_EQ(found(), (Found{"", 21, 17}));
}

}  // namespace
}  // namespace veskaro
