// The identification queries.

#include "queries/identification.h"

#include "query_fixture.h"
#include "queries/workspace.h"

namespace veskaro {
namespace {

TEST(Identification, PhaseFromNextComponent) {
  struct Case {
    const char* name;
    int middle;
    int x;
    std::string_view sense;
    std::string_view phase;
  };
  const Case cases[] = {
      {"behind a trap's outlet side", 461, 13, SENSE_UPSTREAM, PHASE_LIQUID},
      {"before a trap's inlet side", 461, 11, SENSE_DOWNSTREAM, PHASE_GASEOUS},
      {"towards the outlet", 461, 13, SENSE_DOWNSTREAM, ""},
      {"after a pump", 311, 13, SENSE_UPSTREAM, PHASE_LIQUID},
      {"before a fan", 351, 11, SENSE_DOWNSTREAM, PHASE_GASEOUS},
      {"the inlet first", 311, 11, SENSE_UPSTREAM, ""},
      {"a tee first", 512, 13, SENSE_UPSTREAM, ""},
  };
  for (const Case& c : cases) {
    load_line(c.middle);
    // found_x and result_text start from marker values. The "" cases show that the query
    // overwrites result_text even when it finds no phase, and found_x stays 3 in every case.
    found_x = 3;
    result_text = "x";
    find_phase_from_next_component(c.x, 10, c.sense);
    EXPECT_EQ(result_text, c.phase) << c.name;
    EXPECT_EQ(found_x, 3) << c.name;
  }
  // The evaporator line is checked outside the table. result_text is not reset between the two
  // calls, so each expectation rests only on the call just before it.
  load_evaporator_line();
  find_phase_from_next_component(21, 18, SENSE_DOWNSTREAM);
  EXPECT_EQ(result_text, PHASE_GASEOUS);
  find_phase_from_next_component(21, 27, SENSE_UPSTREAM);
  EXPECT_EQ(result_text, PHASE_LIQUID);
}

TEST(Identification, ValveCountsOnlyForAGas) {
  load_line(401, 231, {{12, 10, FIELD_ZETA, "2"}});
  find_temperature_changing_element(11, 10, SENSE_DOWNSTREAM, PHASE_GASEOUS);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_THROTTLING_VALVE), 12, 10}));
  // An unknown phase is treated like a gas: the valve with zeta is still the temperature-changing
  // element.
  find_temperature_changing_element(11, 10, SENSE_DOWNSTREAM, PHASE_UNKNOWN);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_THROTTLING_VALVE), 12, 10}));
  // A liquid or an empty phase passes the valve, and the search goes on to the heater at (14,10).
  for (std::string_view phase : {PHASE_LIQUID, std::string_view()}) {
    find_temperature_changing_element(11, 10, SENSE_DOWNSTREAM, phase);
    EXPECT_EQ(found(), (Found{std::string(ELEMENT_HEATER), 14, 10})) << phase;
  }
  // The heat-exchanging search never stops at the valve, even with zeta set.
  find_heat_exchanging_element(11, 10, SENSE_DOWNSTREAM);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_HEATER), 14, 10}));
  // Without kv and zeta the valve does not throttle.
  load_line(401, 241);
  find_temperature_changing_element(11, 10, SENSE_DOWNSTREAM, PHASE_GASEOUS);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_COOLER), 14, 10}));
  // Walking upstream from (15,10) finds the same cooler, so the valve without values is passed in
  // either sense.
  find_temperature_changing_element(15, 10, SENSE_UPSTREAM, PHASE_GASEOUS);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_COOLER), 14, 10}));
}

TEST(Identification, ElementSearchesEndAtTheLineEnds) {
  load_line(231);
  // Marker values in found_x, found_y and result_text show that every search reaching a line end
  // clears the text and sets the position to (0,0), rather than leaving the old values.
  found_x = 5;
  found_y = 5;
  result_text = "x";
  find_heat_exchanging_element(10, 10, SENSE_UPSTREAM);  // on the inlet: nothing beyond
  EXPECT_EQ(found(), (Found{"", 0, 0}));
  find_temperature_changing_element(16, 10, SENSE_DOWNSTREAM, PHASE_GASEOUS);
  EXPECT_EQ(found(), (Found{"", 0, 0}));
  find_temperature_changing_element(11, 10, SENSE_UPSTREAM, PHASE_GASEOUS);  // the inlet comes first
  EXPECT_EQ(found(), (Found{"", 0, 0}));
}

TEST(Identification, ExchangerPortGivesTheAnchor) {
  load_query_sheet({{17, 21, 611}, {18, 21, 501}, {19, 21, 501}, {20, 20, 251}});
  // Flow is written by hand on the inlet and both pipes, running right towards the exchanger's
  // port.
  for (int x = 17; x <= 19; ++x) cell_flow_direction[x][21] = DIR_RIGHT;
  // The search meets the port cell but reports the exchanger's anchor (20,20), not the port.
  find_heat_exchanging_element(18, 21, SENSE_DOWNSTREAM);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_HEAT_EXCHANGER), 20, 20}));
}

TEST(Identification, TeesMixOrEndTheSearch) {
  // The tee 512 at (12,10) with its bottom leg (12,11), (12,12); a heater behind it at (14,10).
  struct Case {
    const char* name;
    std::string_view left, right, bottom;
    Found changing;
  };
  const Case cases[] = {
      {"mixing", DIR_RIGHT, DIR_RIGHT, DIR_UP, {std::string(ELEMENT_TEE), 12, 10}},
      {"dividing", DIR_RIGHT, DIR_RIGHT, DIR_DOWN, {"", 0, 0}},
      {"a port without flow", DIR_RIGHT, DIR_RIGHT, "", {"", 0, 0}},
  };
  for (const Case& c : cases) {
    load_line(512, 231);
    place_component(12, 11, 502);
    place_component(12, 12, 622);
    build_connection_maps();
    // The leg directions are written after build_connection_maps, so each case sets them itself.
    // With the bottom leg flowing up the tee mixes and counts as temperature changing. Dividing
    // flow, or a leg without flow, ends the search empty.
    tee_flow_left[12][10] = c.left;
    tee_flow_right[12][10] = c.right;
    tee_flow_bottom[12][10] = c.bottom;
    find_temperature_changing_element(11, 10, SENSE_DOWNSTREAM, PHASE_LIQUID);
    EXPECT_EQ(found(), c.changing) << c.name;
    // In all three cases the heat-exchanging search ends empty at the tee and never reaches the
    // heater behind it.
    find_heat_exchanging_element(11, 10, SENSE_DOWNSTREAM);
    EXPECT_EQ(found(), (Found{"", 0, 0})) << c.name;
  }
}

TEST(Identification, EvaporatorMainSideCountsOnlyAsHeatExchanging) {
  load_evaporator_line();
  find_heat_exchanging_element(21, 18, SENSE_DOWNSTREAM);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_EVAPORATOR_CONDENSER), 20, 20}));
  find_heat_exchanging_element(21, 27, SENSE_UPSTREAM);  // in through the bottom nozzle
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_HEATER), 21, 26}));
  find_heat_exchanging_element(21, 25, SENSE_UPSTREAM);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_EVAPORATOR_CONDENSER), 20, 20}));
  // The temperature-changing search passes the evaporator's main side from (21,18) and stops only
  // at the heater (21,26).
  find_temperature_changing_element(21, 18, SENSE_DOWNSTREAM, PHASE_GASEOUS);
  EXPECT_EQ(found(), (Found{std::string(ELEMENT_HEATER), 21, 26}));
}

TEST(Identification, VesselNozzleUpstream) {
  // Below the right bottom nozzle of a horizontal vessel anchored at (20,20).
  load_query_sheet({{20, 20, 181}, {23, 23, 502}, {23, 24, 502}, {23, 25, 622}});
  for (int y = 23; y <= 25; ++y) cell_flow_direction[23][y] = DIR_DOWN;
  wk_pressure_upstream_x = 20;
  wk_pressure_upstream_y = 20;
  // The mark is cleared by the call, so the query resets the visited layer before it walks.
  visited_marks[0][0] = KEY_VISITED;
  find_vessel_nozzle_upstream(23, 24);
  EXPECT_EQ(result_text, DIR_DOWN_RIGHT);
  EXPECT_EQ(visited_marks[0][0], "");

  // Below the bottom nozzle of a vertical vessel anchored at (10,10).
  load_query_sheet({{10, 10, 101}, {11, 15, 502}, {11, 16, 502}, {11, 17, 622}});
  for (int y = 15; y <= 17; ++y) cell_flow_direction[11][y] = DIR_DOWN;
  wk_pressure_upstream_x = 10;
  wk_pressure_upstream_y = 10;
  find_vessel_nozzle_upstream(11, 16);
  EXPECT_EQ(result_text, DIR_DOWN);

  // A pump as the point; the inlet as the point, looked at before any step.
  load_line(311);
  wk_pressure_upstream_x = 12;
  wk_pressure_upstream_y = 10;
  find_vessel_nozzle_upstream(14, 10);
  // result_text holds the direction in which the walk left the point; here the pump at (12,10) is
  // met walking upstream from (14,10).
  EXPECT_EQ(result_text, DIR_RIGHT);
  wk_pressure_upstream_x = 10;
  find_vessel_nozzle_upstream(10, 10);
  EXPECT_EQ(result_text, DIR_RIGHT);

  // No point met: result_text is left alone.
  wk_pressure_upstream_x = 50;
  // The marker proves the query writes result_text only when it meets the point.
  result_text = "kept";
  find_vessel_nozzle_upstream(14, 10);
  EXPECT_EQ(result_text, "kept");
}

TEST(Identification, TemperatureUpThenDown) {
  struct Case {
    const char* name;
    int above;  // the code at (21,19)
    std::vector<Value> values;
    Found expected;
  };
  // A value found while walking up from the anchor wins over one below, as the "above first" case
  // shows. With no value found, the first pipe above, (21,19), is the fallback. A valve 402 with
  // kv or zeta ends the upward walk with no fallback, giving (0,0).
  const Case cases[] = {
      {"own value", 502, {{20, 20, FIELD_TEMPERATURE, "373"}, {21, 18, FIELD_TEMPERATURE, "1"}}, {"373", 20, 20}},
      {"nothing: the first pipe above", 502, {}, {"", 21, 19}},
      {"below, after the upward phase", 502, {{21, 27, FIELD_TEMPERATURE, "350"}}, {"350", 21, 27}},
      {"above first", 502, {{21, 17, FIELD_TEMPERATURE, "360"}, {21, 27, FIELD_TEMPERATURE, "350"}}, {"360", 21, 17}},
      {"inlet directly above", 612, {{21, 27, FIELD_TEMPERATURE, "350"}}, {"350", 21, 27}},
      {"inlet directly above, nothing", 612, {}, {"", 21, 19}},
      {"valve with kv ends the upward walk", 402, {{21, 17, FIELD_TEMPERATURE, "360"}, {21, 19, FIELD_KV, "4"}},
       {"", 0, 0}},
      {"valve with zeta ends the upward walk", 402,
       {{21, 17, FIELD_TEMPERATURE, "360"}, {21, 19, FIELD_ZETA, "4"}}, {"", 0, 0}},
      {"valve without either", 402, {{21, 17, FIELD_TEMPERATURE, "360"}}, {"360", 21, 17}},
  };
  for (const Case& c : cases) {
    load_evaporator_line(c.values);
    // The cell above the start is replaced after loading, and the maps are rebuilt so the walk
    // sees the new code.
    place_component(21, 19, c.above);
    build_connection_maps();
    find_temperature_up_then_down(20, 20);
    EXPECT_EQ(found(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace veskaro
