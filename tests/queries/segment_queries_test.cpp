// The segment queries along the clicked line section.

#include <string_view>

#include "queries/segment_queries.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/sheet_fixture.h"

namespace veskaro {
namespace {

// One component field to write: the cell, the field key and its text.
struct Value {
  int x, y, field;
  std::string_view text;
};

// The section: pump (5, 10) -> pipe, valve, pipe, ball valve, pipe, butterfly valve, pipe,
// crossing, pipe -> outlet (15, 10), walked "rechts".
const std::vector<Cell> SECTION = {{5, 10, 311},  {6, 10, 501},  {7, 10, 401},  {8, 10, 501},
                                   {9, 10, 411},  {10, 10, 501}, {11, 10, 431}, {12, 10, 501},
                                   {13, 10, 503}, {14, 10, 501}, {15, 10, 621}};
// A section without pipes and valves.
const std::vector<Cell> BARE = {{5, 10, 311}, {6, 10, 471}, {7, 10, 621}};

void load(const std::vector<Cell>& sheet, const std::vector<Value>& values) {
  load_sheet(sheet);
  for (const Value& v : values) component_data.set(v.x, v.y, v.field, v.text);
  // Walks start out to the right, from the start cell toward the end cell; single tests override
  // this afterwards.
  segment_direction = DIR_RIGHT;
}

struct Answer {
  std::string_view result;
  int found_x, found_y;
};
void expect_answer(const Answer& a, const char* name) {
  EXPECT_EQ(result_text, a.result) << name;
  EXPECT_EQ(found_x, a.found_x) << name;
  EXPECT_EQ(found_y, a.found_y) << name;
}

TEST(SegmentQueries, RoughnessAndPipe) {
  load(SECTION, {});
  // Presetting the found cell to 3 proves the query writes the pipe cell itself.
  found_x = found_y = 3;
  find_pipe_roughness_on_segment(5, 10, 15, 10);
  // With no roughness anywhere, the result is empty but the found cell is the first pipe, (6, 10).
  expect_answer({"", 6, 10}, "no roughness: the first pipe");
  segment_has_pipe(5, 10, 15, 10);
  expect_answer({KEY_YES, 6, 10}, "pipe");

  // The first roughness met along the walk, at (10, 10), wins over the later one at (12, 10).
  load(SECTION, {{10, 10, FIELD_PIPE_ROUGHNESS, "0.0001"}, {12, 10, FIELD_PIPE_ROUGHNESS, "0.0002"}});
  // "old" is wiped to "" by segment_has_pipe, so that call clears wk_pipe_present.
  wk_pipe_present = "old";
  find_pipe_roughness_on_segment(5, 10, 15, 10);
  expect_answer({"0.0001", 10, 10}, "roughness");
  segment_has_pipe(5, 10, 15, 10);
  EXPECT_EQ(wk_pipe_present, "");

  load(BARE, {});
  segment_has_pipe(5, 10, 7, 10);
  // A section with no pipe answers KEY_NO and resets the found cell to (0, 0).
  expect_answer({KEY_NO, 0, 0}, "no pipe");

  // A horizontal vessel left through its right bottom nozzle.
  load({{10, 20, 181}, {13, 23, 502}, {13, 24, 622}}, {});
  // The walk must leave the vessel by this diagonal direction to reach the pipe below its nozzle
  // at (13, 23).
  segment_direction = DIR_DOWN_RIGHT;
  segment_has_pipe(10, 20, 13, 24);
  expect_answer({KEY_YES, 13, 23}, "nozzle word");
}

TEST(SegmentQueries, NominalDiameter) {
  struct Case {
    const char* name;
    std::vector<Value> values;
    int px, py;
    Answer answer;
  };
  const Case cases[] = {
      {"different diameters conflict", {{6, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {10, 10, FIELD_NOMINAL_DIAMETER,
                                                                               "0.08"}},
       8, 10, {DIAMETER_CONFLICT, 10, 10}},
      // Compared as numbers: a typed and a computed text of one diameter agree.
      {"one diameter written twice differently", {{6, 10, FIELD_NOMINAL_DIAMETER, "0.05"},
                                                 {10, 10, FIELD_NOMINAL_DIAMETER, "0.0500000007"}},
       8, 10, {"0.0500000007", 10, 10}},
      {"the same text twice: the last cell", {{6, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {12, 10, FIELD_NOMINAL_DIAMETER,
                                                                                        "0.05"}},
       8, 10, {"0.05", 12, 10}},
      {"none, clicked a pipe", {}, 8, 10, {"", 8, 10}},
      {"none, clicked a valve", {}, 7, 10, {"", 6, 10}},
  };
  for (const Case& c : cases) {
    load(SECTION, c.values);
    // Only the x slots are reset, so the check after the loop proves the conflict pair was
    // written.
    diameter_check_first_x = diameter_check_second_x = 0;
    find_nominal_diameter_on_segment(5, 10, 15, 10, c.px, c.py);
    expect_answer(c.answer, c.name);
  }
  load(SECTION, {{6, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {10, 10, FIELD_NOMINAL_DIAMETER, "0.0500000000"},
                 {12, 10, FIELD_NOMINAL_DIAMETER, "0.08"}});
  // The first two texts agree as numbers, so the conflict pair is (6, 10) and (12, 10): the first
  // diameter and the one that differs, not (10, 10).
  find_nominal_diameter_on_segment(5, 10, 15, 10, 8, 10);
  EXPECT_EQ(result_text, DIAMETER_CONFLICT);
  EXPECT_EQ(diameter_check_first_x, 6);
  EXPECT_EQ(diameter_check_first_y, 10);
  EXPECT_EQ(diameter_check_second_x, 12);
  EXPECT_EQ(diameter_check_second_y, 10);
}

TEST(SegmentQueries, VolumeFlow) {
  struct Case {
    const char* name;
    std::vector<Value> values;
    Answer answer;
  };
  const Case cases[] = {
      {"the pump's own value without a step", {{5, 10, FIELD_VOLUME_FLOW, "0.01"}, {6, 10, FIELD_VOLUME_FLOW, "0.02"}},
       {"0.01", 5, 10}},
      {"a valve with zeta ends it", {{7, 10, FIELD_ZETA, "2"}, {8, 10, FIELD_VOLUME_FLOW, "0.02"}}, {"", 6, 10}},
      {"a valve without kv or zeta is passed", {{8, 10, FIELD_VOLUME_FLOW, "0.02"}}, {"0.02", 8, 10}},
      {"none up to the outlet: the first pipe", {}, {"", 6, 10}},
  };
  for (const Case& c : cases) {
    load(SECTION, c.values);
    find_volume_flow_on_segment(5, 10, 15, 10);
    expect_answer(c.answer, c.name);
  }
  load(BARE, {});
  find_volume_flow_on_segment(5, 10, 7, 10);
  // With no pipe, the empty answer falls back to the outlet cell.
  expect_answer({"", 7, 10}, "the outlet as fallback");
  // The value at (8, 10) lies beyond the tee at (7, 10), which ends the walk first.
  load({{5, 10, 311}, {6, 10, 501}, {7, 10, 512}, {8, 10, 501}, {9, 10, 621}}, {{8, 10, FIELD_VOLUME_FLOW, "1"}});
  find_volume_flow_on_segment(5, 10, 9, 10);
  expect_answer({"", 6, 10}, "a tee ends it");
}

TEST(SegmentQueries, ValvesAndTheirKv) {
  struct Case {
    const char* name;
    std::vector<Value> values;
    std::string_view combined, count;
    int first_x, smallest_x;
  };
  const Case cases[] = {
      {"two valves kv 10", {{7, 10, FIELD_KV, "10"}, {9, 10, FIELD_KV, "10"}}, "7.0710678101", "2.0000000000", 7, 7},
      {"one with kv, one without", {{7, 10, FIELD_KV, "10"}}, "10.0000000000", "1.0000000000", 7, 7},
      {"ball valve 5 and butterfly valve 8", {{9, 10, FIELD_KV, "5"}, {11, 10, FIELD_KV, "8"}}, "4.2399916649",
       "2.0000000000", 7, 9},
      {"three valves, the smallest last", {{7, 10, FIELD_KV, "9"}, {9, 10, FIELD_KV, "6"}, {11, 10, FIELD_KV, "4"}},
       "3.1215958595", "3.0000000000", 7, 11},
      {"no kv at all", {}, "", "0.0000000000", 7, 7},
  };
  for (const Case& c : cases) {
    load(SECTION, c.values);
    find_combined_kv_on_segment(5, 10, 15, 10);
    EXPECT_EQ(result_text, c.combined) << c.name;
    count_valves_with_kv_on_segment(5, 10, 15, 10);
    EXPECT_EQ(result_text, c.count) << c.name;
    segment_has_valve(5, 10, 15, 10);
    EXPECT_EQ(result_text, KEY_YES) << c.name;
    find_first_valve_on_segment(5, 10, 15, 10);
    EXPECT_EQ(found_x, c.first_x) << c.name;
    find_smallest_kv_valve_on_segment(5, 10, 15, 10);
    EXPECT_EQ(found_x, c.smallest_x) << c.name;
    EXPECT_EQ(found_y, 10) << c.name;
  }

  load(BARE, {});
  find_combined_kv_on_segment(5, 10, 7, 10);
  // With no valve, the combined kv is empty, but the count is still written as zero.
  EXPECT_EQ(result_text, "");
  count_valves_with_kv_on_segment(5, 10, 7, 10);
  EXPECT_EQ(result_text, "0.0000000000");
  segment_has_valve(5, 10, 7, 10);
  EXPECT_EQ(result_text, KEY_NO);
  find_first_valve_on_segment(5, 10, 7, 10);
  expect_answer({"", 0, 0}, "no valve");
  find_smallest_kv_valve_on_segment(5, 10, 7, 10);
  // The found cell is (0, 0) after the first-valve query, and the smallest-kv query leaves it that
  // way.
  expect_answer({"", 0, 0}, "no valve: the pair stays");
}

TEST(SegmentQueries, AWalkThatDoesNotReachTheDownstreamPointEnds) {
  // No segment direction: the walker does not leave the start.
  load(SECTION, {{7, 10, FIELD_KV, "10"}, {6, 10, FIELD_PIPE_ROUGHNESS, "0.1"}});
  // With no direction the walk cannot leave the start. Roughness and pipe reset the found cell,
  // and the count is "" rather than the zero that BARE gives.
  segment_direction = "";
  find_pipe_roughness_on_segment(5, 10, 15, 10);
  expect_answer({"", 0, 0}, "roughness");
  segment_has_pipe(5, 10, 15, 10);
  expect_answer({KEY_NO, 0, 0}, "pipe");
  count_valves_with_kv_on_segment(5, 10, 15, 10);
  EXPECT_EQ(result_text, "");
  segment_has_valve(5, 10, 15, 10);
  EXPECT_EQ(result_text, KEY_NO);

  // A direction that leads away from the downstream point, into an open line.
  segment_direction = DIR_RIGHT;
  // (3, 3) is never reached, yet roughness and pipe are found on the way. The combined kv stays
  // empty even though the valve at (7, 10) has kv 10.
  find_pipe_roughness_on_segment(5, 10, 3, 3);
  expect_answer({"0.1", 6, 10}, "roughness found on the way");
  segment_has_pipe(5, 10, 3, 3);
  expect_answer({KEY_YES, 6, 10}, "pipe found on the way");
  find_combined_kv_on_segment(5, 10, 3, 3);
  EXPECT_EQ(result_text, "");
}

}  // namespace
}  // namespace veskaro
