// Every query ends on sheets that have not passed the flow-sheet test: open line ends and rings
// without any component that stops a walk.

#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "query_fixture.h"

namespace veskaro {
namespace {

void run_every_query(int x, int y) {
  for (void (*query)(int, int) :
       {find_nearest_nominal_diameter, find_nearest_temperature, find_nearest_temperature_not_across_valves,
        find_nearest_volume_flow, find_nearest_volume_flow_at_same_conditions,
        find_nearest_volume_flow_not_across_element, find_nearest_mass_flow, find_nearest_velocity,
        find_nearest_density, find_nearest_density_at_same_conditions, find_nearest_density_not_across_element,
        find_nearest_kinematic_viscosity, find_nearest_dynamic_viscosity, find_nearest_pipe_roughness,
        find_nearest_adiabatic_exponent, find_nearest_specific_heat, find_nearest_standard_density,
        find_nearest_heat_of_evaporation, find_nearest_medium, find_nearest_state,
        find_nearest_state_not_across_exchangers, find_vessel_nozzle_upstream, find_temperature_up_then_down}) {
    query(x, y);
    EXPECT_TRUE(result_text.empty());
  }
  // These may tell a phase from the pump; they only have to end.
  find_phase_at_cell(x, y);
  for (std::string_view sense : {SENSE_UPSTREAM, SENSE_DOWNSTREAM}) {
    find_phase_from_next_component(x, y, sense);
    find_temperature_changing_element(x, y, sense, PHASE_GASEOUS);
    EXPECT_TRUE(result_text.empty());
    find_heat_exchanging_element(x, y, sense);
    EXPECT_TRUE(result_text.empty());
  }
}

TEST(WalkEnds, OpenLineEnds) {
  // A pipe, a valve and a tee with nothing at their far sides.
  load_query_sheet({{10, 10, 501}, {11, 10, 401}, {12, 10, 512}, {13, 10, 501}},
                   {}, {{10, 10, DIR_RIGHT}, {11, 10, DIR_RIGHT}, {13, 10, DIR_RIGHT}});
  run_every_query(11, 10);
  run_every_query(10, 10);
}

TEST(WalkEnds, RingWithoutStops) {
  // A ring of pipes and elbows with a pump and a valve on it, no value anywhere.
  const std::vector<Cell> ring = {{10, 10, 311}, {11, 10, 501}, {12, 10, 523}, {12, 11, 524},
                                  {11, 11, 401}, {10, 11, 501}, {9, 11, 521},  {9, 10, 522}};
  load_query_sheet(ring, {}, {{10, 10, DIR_RIGHT}, {11, 10, DIR_RIGHT}, {11, 11, DIR_LEFT}, {10, 11, DIR_LEFT}});
  current_cell_x = 11;
  current_cell_y = 10;
  run_every_query(11, 10);
  run_every_query(11, 11);
}

TEST(WalkEnds, TeeContinuationOnAnOpenTeeEnds) {
  load_query_sheet({{10, 10, 501}, {11, 10, 512}});
  clear_mark_layer(visited_marks);
  walk_x = 11;
  walk_y = 10;
  result_text.clear();
  find_medium_beyond_tee();
  find_state_beyond_tee();
  find_state_beyond_tee_not_across_exchangers();
  EXPECT_TRUE(result_text.empty());
}

}  // namespace
}  // namespace veskaro
