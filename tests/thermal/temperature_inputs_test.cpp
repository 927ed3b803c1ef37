// Gathering the inputs of a temperature calculation around the elements at both ends.
#include <string>
#include <string_view>
#include <vector>

#include "temperature_fixture.h"
#include "thermal_fixture.h"

namespace veskaro {
namespace {

// A line flowing right: inlet (7, 20), pipe (8, 20), element (9, 20), pipes (10, 20) to (12, 20),
// outlet (13, 20); the point is (11, 20).
std::vector<Cell> line_with(int element) {
  // Only the element cell varies between calls; passing the pipe code 501 gives an unbroken pipe
  // run from inlet to outlet, so neither side of the point meets an element.
  return {{7, 20, 611}, {8, 20, 501}, {9, 20, element}, {10, 20, 501}, {11, 20, 501}, {12, 20, 501}, {13, 20, 621}};
}
// The point (11, 20) lies two cells downstream of the element at (9, 20), which is why the tests
// below set the element as end 1.
constexpr int PX = 11, PY = 20, EX = 9, EY = 20;

using InputsTest = TemperatureTest;

// With no element kind at either end, every value fills the point's own rows. Pressures come from
// the inlet (x 7) and the outlet (x 13), the temperature from x 12 downstream, and the flow
// properties from x 10 upstream, so the search runs both ways from x 11.
TEST_F(InputsTest, WithoutElementsOnlyThePointIsGathered) {
  traced_sheet(line_with(501), {{7, 20, FIELD_PRESSURE, "300000"},
                                {13, 20, FIELD_PRESSURE, "100000"},
                                {12, 20, FIELD_TEMPERATURE, "350"},
                                {10, 20, FIELD_MASS_FLOW, "2"},
                                {10, 20, FIELD_DENSITY, "998"},
                                {10, 20, FIELD_SPECIFIC_HEAT, "4.2"},
                                {10, 20, FIELD_STANDARD_DENSITY, "1.2"},
                                {10, 20, FIELD_MEDIUM, "1"},
                                {10, 20, FIELD_STATE, "5"}});
  gather_temperature_inputs(PX, PY);
  EXPECT_EQ(wk_pressure_upstream, "300000");
  // A value read from the plain pressure field is recorded with kind PRESSURE_NORMAL.
  EXPECT_EQ(wk_pressure_upstream_kind, PRESSURE_NORMAL);
  EXPECT_EQ(wk_pressure_upstream_x, 7);
  EXPECT_EQ(wk_pressure_downstream, "100000");
  EXPECT_EQ(wk_pressure_downstream_x, 13);
  EXPECT_EQ(wk_temperature, "350");
  EXPECT_EQ(wk_mass_flow, "2");
  EXPECT_EQ(wk_mass_flow_x, 10);
  EXPECT_EQ(wk_density, "998");
  EXPECT_EQ(wk_specific_heat, "4.2");
  EXPECT_EQ(wk_normal_density, "1.2");
  EXPECT_EQ(wk_medium, "1");
  EXPECT_EQ(wk_state, "5");
  // Nothing of an end.
  EXPECT_EQ(wk_pressure_stream1_inlet, "");
  // The per-stream rows stay empty even though the same cells hold temperatures, volume flows,
  // densities and states; they are filled only when an end has an element kind.
  EXPECT_EQ(wk_temperature_stream1_outlet, "");
  EXPECT_EQ(wk_volume_flow_stream1_outlet, "");
  EXPECT_EQ(wk_density_stream1_outlet, "");
  EXPECT_EQ(wk_state_stream1_outlet, "");
}

// The heater at (9, 20) splits the line. Cells upstream of it feed the stream-1 inlet rows, cells
// between it and the point feed the outlet rows, and the duty is read from the heater's own cell.
TEST_F(InputsTest, HeaterUpstreamGathersBothSidesAndItsDuty) {
  traced_sheet(line_with(231), {{7, 20, FIELD_PRESSURE, "300000"},
                                {13, 20, FIELD_PRESSURE, "100000"},
                                {8, 20, FIELD_TEMPERATURE, "300"},
                                {8, 20, FIELD_VOLUME_FLOW, "0.002"},
                                {10, 20, FIELD_DENSITY, "990"},
                                {EX, EY, FIELD_HEAT_DUTY, "50"},
                                {12, 20, FIELD_SPECIFIC_HEAT, "4.2"},
                                {8, 20, FIELD_STATE, "5"}});
  wk_end1_kind = ELEMENT_HEATER;
  wk_end1_kind_x = EX;
  wk_end1_kind_y = EY;
  wk_end2_kind = PHASE_UNKNOWN;  // any other text gathers nothing at its end
  // A preset x of 99 for an end-2 position shows that gathering leaves end 2's positions as they
  // were, rather than clearing them, when end 2 has no element.
  wk_temperature_end2_stream1_inlet_x = 99;
  gather_temperature_inputs(PX, PY);
  EXPECT_EQ(wk_pressure_stream1_inlet, "300000");
  EXPECT_EQ(wk_pressure_stream1_inlet_x, 7);
  EXPECT_EQ(wk_pressure_stream1_outlet, "100000");
  EXPECT_EQ(wk_temperature_stream1_inlet, "300");
  EXPECT_EQ(wk_temperature_stream1_inlet_x, 8);
  // No temperature lies between the heater and the point, so the outlet temperature stays empty
  // while the inlet temperature is known.
  EXPECT_EQ(wk_temperature_stream1_outlet, "");
  EXPECT_EQ(wk_volume_flow_stream1_inlet, "0.002");
  EXPECT_EQ(wk_volume_flow_stream1_outlet, "");
  // The density at x 10 lies between the heater and the point, so it becomes the outlet density,
  // and its cell is recorded.
  EXPECT_EQ(wk_density_stream1_outlet, "990");
  EXPECT_EQ(wk_density_stream1_outlet_x, 10);
  EXPECT_EQ(wk_heat_power, "50");
  // The specific heat found at x 12, downstream of the point, still lands in the line's own row.
  EXPECT_EQ(wk_specific_heat, "4.2");
  EXPECT_EQ(wk_state_stream1_inlet, "5");
  // Point-only rows stay empty with an element at an end; end 2 gathers nothing.
  EXPECT_EQ(wk_pressure_upstream, "");
  EXPECT_EQ(wk_temperature, "");
  EXPECT_EQ(wk_pressure_end2_stream1_inlet, "");
  EXPECT_EQ(wk_temperature_end2_stream1_inlet_x, 99);
}

// A fan's own inlet-pressure field is taken before the pressure searched at the inlet cell, here
// 101000 instead of the inlet's 100000.
TEST_F(InputsTest, FanTakesItsOwnPressuresFirst) {
  traced_sheet(line_with(351), {{7, 20, FIELD_PRESSURE, "100000"},
                                {13, 20, FIELD_PRESSURE, "150000"},
                                {EX, EY, FIELD_INLET_PRESSURE, "101000"}});
  wk_end1_kind = ELEMENT_FAN_OR_COMPRESSOR;
  wk_end1_kind_x = EX;
  wk_end1_kind_y = EY;
  // Preset positions 55 and 56 show that a value read from the fan's field leaves the inlet
  // position unchanged. A searched value records its cell instead, as the outlet's x 13 shows.
  wk_pressure_stream1_inlet_x = 55;
  wk_pressure_stream1_inlet_y = 56;
  gather_temperature_inputs(PX, PY);
  EXPECT_EQ(wk_pressure_stream1_inlet, "101000");
  EXPECT_EQ(wk_pressure_stream1_inlet_x, 55);
  EXPECT_EQ(wk_pressure_stream1_inlet_y, 56);
  // Field 22 is empty: searched downstream from the point, with its cell.
  EXPECT_EQ(wk_pressure_stream1_outlet, "150000");
  EXPECT_EQ(wk_pressure_stream1_outlet_x, 13);
}

// The cases mark the edges of the liquid test: a density of 201 counts and 200.9 does not, state
// "5" counts and "6" does not, and density 150 with state "9" fails both.
TEST_F(InputsTest, VolumeFlowOfALiquidIsCompletedAcrossValvesOnlyForLiquids) {
  struct Case {
    std::string_view density, state;
    bool completed;
  };
  const std::vector<Case> cases = {
      {"200.9", "", false}, {"201", "", true}, {"", "5", true}, {"", "6", false}, {"150", "9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.density) + " " + std::string(c.state));
    // A valve with a kv at (12, 20) stops the search at the same conditions.
    traced_sheet(line_with(231), {{12, 20, 4, ""}, {13, 20, FIELD_VOLUME_FLOW, "0.003"}});
    // The cell is turned into a valve and given a kv after the sheet is traced, so the volume flow
    // at x 13 lies beyond a valve when seen from the point.
    flow_sheet_grid[12][20] = 401;
    component_data.set(12, 20, FIELD_KV, "10");
    wk_end1_kind = ELEMENT_HEATER;
    wk_end1_kind_x = EX;
    wk_end1_kind_y = EY;
    wk_density_stream1_outlet = c.density;
    wk_state_stream1_outlet = c.state;
    // Only the volume-flow step runs here, so the outlet density and state set just above are the
    // only values that can mark a liquid.
    gather_volume_flows_for_temperature(PX, PY);
    EXPECT_EQ(wk_volume_flow_stream1_outlet, c.completed ? "0.003" : "");
    // A completed value records the cell beyond the valve, x 13.
    if (c.completed) EXPECT_EQ(wk_volume_flow_stream1_outlet_x, 13);
  }
}

// The point (21, 27) lies on the line through the evaporator coil anchored at (20, 20). The vapour
// values stand at (21, 19) and the condensate values at (21, 25), and each set lands in its own
// rows.
TEST_F(InputsTest, EvaporatorCoilVesselSideIsSearchedAtItsNozzles) {
  load_evaporator_line({{21, 19, FIELD_VOLUME_FLOW, "0.5"},
                        {21, 19, FIELD_MEDIUM, "1"},
                        {21, 25, FIELD_VOLUME_FLOW, "0.001"},
                        {21, 25, FIELD_DENSITY, "950"}});
  // The working set is emptied after loading, so every value checked below comes from the
  // gathering itself.
  reset_calc_working_set();
  wk_end1_kind = ELEMENT_EVAPORATOR_COIL;
  wk_end1_kind_x = 20;
  wk_end1_kind_y = 20;
  gather_temperature_inputs(21, 27);
  EXPECT_EQ(wk_volume_flow_vapour, "0.5");
  EXPECT_EQ(wk_volume_flow_vapour_x, 21);
  EXPECT_EQ(wk_volume_flow_vapour_y, 19);
  EXPECT_EQ(wk_medium_vapour, "1");
  EXPECT_EQ(wk_volume_flow_condensate, "0.001");
  EXPECT_EQ(wk_volume_flow_condensate_y, 25);
  EXPECT_EQ(wk_density_condensate, "950");
}

// The point (11, 14) lies on stream 1. The cells at y 11 lie on stream 2, which flows right, so x
// 7 and 8 are its inlet side and x 14 and 15 its outlet side.
TEST_F(InputsTest, ExchangerSecondCircuitIsSearchedFromItsPorts) {
  traced_sheet(EXCHANGER_SHEET, {{8, 11, FIELD_TEMPERATURE, "350"},
                                 {14, 11, FIELD_TEMPERATURE, "320"},
                                 {7, 11, FIELD_PRESSURE, "300000"},
                                 {15, 11, FIELD_PRESSURE, "200000"},
                                 {8, 11, FIELD_MASS_FLOW, "2"},
                                 {8, 11, FIELD_MEDIUM, "1"},
                                 {8, 11, FIELD_STATE, "5"},
                                 {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "3"}});
  wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
  wk_end1_kind_x = XCH_X;
  wk_end1_kind_y = XCH_Y;
  gather_temperature_inputs(11, 14);
  EXPECT_EQ(wk_temperature_stream2_inlet, "350");
  EXPECT_EQ(wk_temperature_stream2_inlet_x, 8);
  EXPECT_EQ(wk_temperature_stream2_outlet, "320");
  EXPECT_EQ(wk_temperature_stream2_outlet_x, 14);
  EXPECT_EQ(wk_pressure_stream2_inlet, "300000");
  EXPECT_EQ(wk_pressure_stream2_outlet, "200000");
  EXPECT_EQ(wk_mass_flow_stream2, "2");
  EXPECT_EQ(wk_medium_stream2, "1");
  EXPECT_EQ(wk_state_stream2_inlet, "5");
  // The area is read from the exchanger's own cell rather than searched along a line.
  EXPECT_EQ(wk_heat_transfer_area, "3");
  // The clicked line's own values stay apart from the second circuit's.
  EXPECT_EQ(wk_mass_flow, "");
  EXPECT_EQ(wk_temperature_stream1_inlet, "");
}

}  // namespace
}  // namespace veskaro
