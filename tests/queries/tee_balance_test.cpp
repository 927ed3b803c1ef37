// The tee-balance flow queries.

#include <string_view>

#include "queries/tee_balance.h"
#include "topology/codes.h"
#include "topology/sheet_fixture.h"

namespace veskaro {
namespace {

// Cell position and the text stored there in whichever field load is given.
struct Value {
  int x, y;
  std::string_view text;
};
// Cell position and the flow-direction word marked for it in cell_flow_direction.
struct Flow {
  int x, y;
  std::string_view word;
};

// Sets up a sheet, then its flow marks, then its values, all in the single field passed, so one
// fixture serves both the volume and the mass queries. The sheet is loaded first so the marks and
// values land on its cells.
void load(const std::vector<Cell>& sheet, const std::vector<Flow>& flows, const std::vector<Value>& values,
          int field) {
  load_sheet(sheet);
  for (const Flow& f : flows) set_mark(cell_flow_direction, f.x, f.y, f.word);
  for (const Value& v : values) component_data.set(v.x, v.y, field, v.text);
}

// Tee 512 at (10, 10): fed from an inlet on the left, drawn off to the right, and the start line
// below it running down to an outlet.
const std::vector<Cell> ONE_TEE = {{8, 10, 611},  {9, 10, 501},  {10, 10, 512}, {11, 10, 501},
                                   {12, 10, 621}, {10, 11, 502}, {10, 12, 502}, {10, 13, 622}};
// Every cell of ONE_TEE except the tee (10, 10) itself gets a direction: right along row 10, down
// the start line.
const std::vector<Flow> ONE_TEE_FLOWS = {{8, 10, DIR_RIGHT},  {9, 10, DIR_RIGHT},  {11, 10, DIR_RIGHT},
                                         {12, 10, DIR_RIGHT}, {10, 11, DIR_DOWN},  {10, 12, DIR_DOWN},
                                         {10, 13, DIR_DOWN}};
// The right leg meets a second tee 512 at (12, 10) whose bottom and right legs draw off.
const std::vector<Cell> TWO_TEES = {{8, 10, 611},  {9, 10, 501},  {10, 10, 512}, {11, 10, 501},
                                    {12, 10, 512}, {13, 10, 501}, {12, 11, 502}, {10, 11, 502},
                                    {10, 12, 502}, {10, 13, 622}};
// Cell (12, 10), the second tee, has no direction mark.
const std::vector<Flow> TWO_TEES_FLOWS = {{8, 10, DIR_RIGHT},  {9, 10, DIR_RIGHT},  {11, 10, DIR_RIGHT},
                                          {13, 10, DIR_RIGHT}, {12, 11, DIR_DOWN},  {10, 11, DIR_DOWN},
                                          {10, 12, DIR_DOWN},  {10, 13, DIR_DOWN}};

// One tee-balance query: the sheet, its marks and values, the start cell, the walk sense and the
// expected result_text.
struct BalanceCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Flow> flows;
  std::vector<Value> values;
  int x, y;
  std::string_view sense;
  std::string_view result;
};

// Worked examples: one tee with 5 in at (9, 10) and 2 out at (11, 10) gives 5 − 2 = 3; 1 in and 4
// out gives the magnitude 3; with (11, 10) unmarked both count as inflow, 5 + 2 = 7; two tees give
// 5 − 1 − 1.5 = 2.5; 0.3 − 0.1 summed in float prints as 0.2000000179.
TEST(TeeBalance, VolumeFlowIsTheKnownInflowMinusOutflowOfTheTeeNetwork) {
  const BalanceCase cases[] = {
      {"one tee: 5 in, 2 out", ONE_TEE, ONE_TEE_FLOWS, {{9, 10, "5"}, {11, 10, "2"}}, 10, 12, SENSE_UPSTREAM,
       "3.0000000000"},
      {"more out than in: the magnitude", ONE_TEE, ONE_TEE_FLOWS, {{9, 10, "1"}, {11, 10, "4"}}, 10, 12,
       SENSE_UPSTREAM, "3.0000000000"},
      {"a leg ending at an outlet without a flow", ONE_TEE, ONE_TEE_FLOWS, {{9, 10, "5"}}, 10, 12, SENSE_UPSTREAM, ""},
      {"only the first known flow of a leg counts", ONE_TEE, ONE_TEE_FLOWS,
       {{9, 10, "5"}, {11, 10, "2"}, {12, 10, "100"}}, 10, 12, SENSE_UPSTREAM, "3.0000000000"},
      {"a flow on a cell without recorded direction counts as inflow", ONE_TEE,
       {{8, 10, DIR_RIGHT}, {9, 10, DIR_RIGHT}, {10, 11, DIR_DOWN}, {10, 12, DIR_DOWN}},
       {{9, 10, "5"}, {11, 10, "2"}}, 10, 12, SENSE_UPSTREAM, "7.0000000000"},
      {"the second tee's legs enter the same sum", TWO_TEES, TWO_TEES_FLOWS,
       {{9, 10, "5"}, {13, 10, "1"}, {12, 11, "1.5"}}, 10, 12, SENSE_UPSTREAM, "2.5000000000"},
      {"downstream straight into an outlet", ONE_TEE, ONE_TEE_FLOWS, {{9, 10, "5"}, {11, 10, "2"}}, 10, 12,
       SENSE_DOWNSTREAM, ""},
      {"start without a recorded flow", ONE_TEE, {}, {{9, 10, "5"}, {11, 10, "2"}}, 10, 12, SENSE_UPSTREAM, ""},
      {"single-precision sum", ONE_TEE, ONE_TEE_FLOWS, {{9, 10, "0.1"}, {11, 10, "0.3"}}, 10, 12, SENSE_UPSTREAM,
       "0.2000000179"},
  };
  // Each case reloads the sheet, so marks and values do not carry over between cases.
  for (const BalanceCase& c : cases) {
    load(c.sheet, c.flows, c.values, FIELD_VOLUME_FLOW);
    // Seeded values that must survive: the balance writes only result_text, never found_x or
    // found_y.
    found_x = 33;
    found_y = 44;
    // "old" is overwritten even when the balance fails, so an empty expected result proves a
    // failure clears the text.
    result_text = "old";
    find_volume_flow_by_tee_balance(c.x, c.y, c.sense);
    EXPECT_EQ(result_text, c.result) << c.name;
    EXPECT_EQ(found_x, 33) << c.name;
    EXPECT_EQ(found_y, 44) << c.name;
  }
}

// Starting at (12, 10) between the tees, the walk comes back onto the start through the lower
// loop; the expected 5 − 3 = 2 shows it continues from the first tee, not the deeper one.
TEST(TeeBalance, ALegBackOnTheStartDropsTheDeeperTeesAndGoesOnAtTheFirst) {
  // Tees 512 at (10, 10) and (14, 10) joined along row 10 through the start (12, 10) and by a line
  // below; an inlet feeds the first, an outlet draws from the second.
  const std::vector<Cell> sheet = {{8, 10, 611},  {9, 10, 501},  {10, 10, 512}, {11, 10, 501}, {12, 10, 501},
                                   {13, 10, 501}, {14, 10, 512}, {15, 10, 501}, {16, 10, 621}, {10, 11, 502},
                                   {10, 12, 521}, {11, 12, 501}, {12, 12, 501}, {13, 12, 501}, {14, 12, 524},
                                   {14, 11, 502}};
  const std::vector<Flow> flows = {{9, 10, DIR_RIGHT},  {11, 10, DIR_RIGHT}, {12, 10, DIR_RIGHT},
                                   {13, 10, DIR_RIGHT}, {15, 10, DIR_RIGHT}, {10, 11, DIR_DOWN},
                                   {11, 12, DIR_RIGHT}, {12, 12, DIR_RIGHT}, {13, 12, DIR_RIGHT},
                                   {14, 11, DIR_UP}};
  // Inflow 5 at (9, 10), outflow 3 at (15, 10).
  load(sheet, flows, {{9, 10, "5"}, {15, 10, "3"}}, FIELD_VOLUME_FLOW);
  find_volume_flow_by_tee_balance(12, 10, SENSE_UPSTREAM);
  EXPECT_EQ(result_text, "2.0000000000");
}

// The same sheet and values give the mass flow 4 − 1 = 3 but no volume flow, because only the
// volume walk stops at the evaporator/condenser 151.
TEST(TeeBalance, OnlyTheVolumeMemberStopsAtAnEvaporatorCondenser) {
  // Start below an evaporator/condenser whose top nozzle line leads up into tee 512 at (11, 8).
  const std::vector<Cell> sheet = {{11, 15, 502}, {10, 10, 151}, {11, 9, 502}, {11, 8, 512},
                                   {10, 8, 501},  {9, 8, 611},   {12, 8, 501}, {13, 8, 621}};
  const std::vector<Flow> flows = {{11, 15, DIR_UP}, {10, 8, DIR_RIGHT}, {12, 8, DIR_RIGHT}};
  const std::vector<Value> values = {{10, 8, "4"}, {12, 8, "1"}};
  load(sheet, flows, values, FIELD_MASS_FLOW);
  find_mass_flow_by_tee_balance(11, 15, SENSE_DOWNSTREAM);
  EXPECT_EQ(result_text, "3.0000000000");
  load(sheet, flows, values, FIELD_VOLUME_FLOW);
  find_volume_flow_by_tee_balance(11, 15, SENSE_DOWNSTREAM);
  EXPECT_EQ(result_text, "");
}

// A column of n tees 511 at (10, 20) downwards, each with a right leg drawing off 1, and a pipe
// below the last one carrying 0.5 without recorded direction. Reached from a pipe above.
void load_tee_column(int n) {
  // The feeding pipe above the column carries a down mark but no value.
  std::vector<Cell> sheet = {{10, 19, 502}};
  std::vector<Flow> flows = {{10, 19, DIR_DOWN}};
  // The 0.5 sits on the pipe below the last tee, at row 20 + n, and gets no direction mark, so it
  // counts as inflow.
  std::vector<Value> values = {{10, 20 + n, "0.5"}};
  // Each tee adds a right leg carrying 1 and marked as outflow.
  for (int i = 0; i < n; ++i) {
    sheet.push_back({10, 20 + i, 511});
    sheet.push_back({11, 20 + i, 501});
    flows.push_back({11, 20 + i, DIR_RIGHT});
    values.push_back({11, 20 + i, "1"});
  }
  sheet.push_back({10, 20 + n, 502});
  load(sheet, flows, values, FIELD_MASS_FLOW);
}

// With 40 tees the sum is |0.5 − 40| = 39.5; with TEE_STACK_SIZE + 5 open tees the stack overflows
// and the query gives an empty result instead of a partial sum.
TEST(TeeBalance, MoreOpenTeesThanTheStackHoldsGiveNoBalance) {
  load_tee_column(40);
  find_mass_flow_by_tee_balance(10, 19, SENSE_DOWNSTREAM);
  EXPECT_EQ(result_text, "39.5000000000");
  load_tee_column(TEE_STACK_SIZE + 5);
  find_mass_flow_by_tee_balance(10, 19, SENSE_DOWNSTREAM);
  EXPECT_EQ(result_text, "");
}

}  // namespace
}  // namespace veskaro
