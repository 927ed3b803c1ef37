// The pipe-friction, velocity-search and zeta/kv formulas against hand-computed values, and the
// sums along a line section on small sheets.

#include <cmath>

#include "../queries/query_fixture.h"
#include "hydraulics/hydraulics.h"
#include "queries/workspace.h"
#include "values/number_text.h"

namespace veskaro {
namespace {

struct DropCase {
  const char* name;
  float w, d, nu, k, rho, length, zeta;
  float expected;  // Pa, worked out by hand in single precision
};

void set_pipe(float w, float d, float nu, float k, float rho, float length, float zeta) {
  wk_velocity_value = w;
  wk_diameter_value = d;
  wk_kinematic_viscosity_value = nu;
  wk_roughness_value = k;
  wk_density_value = rho;
  wk_pipe_length_value = length;
  wk_zeta_total_value = zeta;
}

TEST(PipePressureDrop, MatchesHandValues) {
  const DropCase cases[] = {
      // Re 500: lambda = 64 / 500 = 0.128; dp = 1000 * 0.01 / 2 * 0.128 * 10 / 0.05 = 128
      {"laminar", 0.1f, 0.05f, 1e-5f, 0.05f, 1000.0f, 10.0f, 0.0f, 128.0f},
      // Re 200000, k/d = 0.0005: lambda = 0.018817 after five Colebrook steps
      {"turbulent", 2.0f, 0.1f, 1e-6f, 0.05f, 1000.0f, 100.0f, 0.0f, 37634.46875f},
      // the zeta sum adds rho w^2 / 2 * 3.5 = 7000
      {"turbulent with zeta", 2.0f, 0.1f, 1e-6f, 0.05f, 1000.0f, 100.0f, 3.5f, 44634.46875f},
      // Re exactly 2300 counts as turbulent: lambda 0.0473693, not 64 / 2300
      {"Re 2300 turbulent", 2300.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, 0.0f, 125291.7109375f},
      {"Re 2299 laminar", 2299.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, 0.0f, 73568.0f},
      {"no velocity", 0.0f, 0.1f, 1e-6f, 0.05f, 1000.0f, 100.0f, 50.0f, 0.0f},
      {"no viscosity ratio (NaN)", 0.0f, 0.0f, 0.0f, 0.05f, 1000.0f, 100.0f, 50.0f, 0.0f},
      {"negative velocity", -1.0f, 0.1f, 1e-6f, 0.05f, 1000.0f, 100.0f, 50.0f, 0.0f},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_pipe(c.w, c.d, c.nu, c.k, c.rho, c.length, c.zeta);
    wk_pressure_drop_value = -1.0f;
    compute_pipe_pressure_drop();
    EXPECT_NEAR(wk_pressure_drop_value, c.expected, std::fabs(c.expected) * 2e-6f);
  }
}

TEST(PipePressureDrop, FrictionFactorSwitchesAtExactly2300) {
  EXPECT_FLOAT_EQ(pipe_friction_factor(2299.0f, 1.0f, 0.1f), 64.0f / 2299.0f);
  EXPECT_NEAR(pipe_friction_factor(2300.0f, 1.0f, 0.1f), 0.0473693f, 2e-6f);
  EXPECT_EQ(pipe_friction_factor(0.0f, 1.0f, 0.1f), 0.0f);
}

struct VelocityCase {
  const char* name;
  float p1, p2, rho;
  float available;
};

TEST(VelocitySearch, AimsAtTheAvailableDifference) {
  const VelocityCase cases[] = {
      {"liquid aims at p1 - p2", 400000.0f, 100000.0f, 1000.0f, 300000.0f},
      {"liquid of exactly 200 aims at p1 - p2", 400000.0f, 100000.0f, 200.0f, 300000.0f},
      {"gas below p1 / 2 aims at p1 / 2", 400000.0f, 100000.0f, 1.2f, 200000.0f},
      {"gas above p1 / 2 aims at p1 - p2", 400000.0f, 300000.0f, 1.2f, 100000.0f},
  };
  for (const VelocityCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_pipe(0.0f, 0.1f, 1e-6f, 0.05f, c.rho, 100.0f, 2.0f);
    wk_pressure_upstream_value = c.p1;
    wk_pressure_downstream_value = c.p2;
    solve_velocity_from_pressure_drop();
    EXPECT_EQ(wk_pressure_drop_available_value, c.available);
    EXPECT_EQ(std::trunc(wk_pressure_drop_value / 1000.0f), std::trunc(c.available / 1000.0f));
    // The drop left behind is the drop of the velocity found.
    const float drop = wk_pressure_drop_value;
    compute_pipe_pressure_drop();
    EXPECT_EQ(wk_pressure_drop_value, drop);
  }
}

TEST(VelocitySearch, GivesUpAfterSeventeenPassesWithItsLastVelocity) {
  // With d = 1 and nu = 1 the velocity is the Reynolds number: the drop jumps from 73.6 MPa at
  // Re 2299 to 125.3 MPa at Re 2300, so a difference of 100 MPa is never met.
  set_pipe(0.0f, 1.0f, 1.0f, 0.1f, 1000.0f, 1.0f, 0.0f);
  wk_pressure_upstream_value = 1.0e8f;
  wk_pressure_downstream_value = 0.0f;
  solve_velocity_from_pressure_drop();
  EXPECT_NEAR(wk_velocity_value, 2300.0f, 5.0f);
  EXPECT_NE(std::trunc(wk_pressure_drop_value / 1000.0f), std::trunc(1.0e8f / 1000.0f));
}

TEST(VelocitySearch, EndsWhenNoVelocityGivesADrop) {
  // No density: every drop is 0 (or not a number once the velocity underflows), and an
  // available difference of 0 is never exceeded; the search must still end.
  set_pipe(0.0f, 0.1f, 1e-6f, 0.05f, 0.0f, 100.0f, 2.0f);
  wk_pressure_upstream_value = 100000.0f;
  wk_pressure_downstream_value = 100000.0f;
  solve_velocity_from_pressure_drop();
  EXPECT_FALSE(wk_pressure_drop_value > 0.0f);
  EXPECT_FALSE(wk_velocity_value > 10.0f);
}

TEST(ZetaAndKv, ConvertBothWays) {
  reset_program_state();
  place_component(5, 5, 401);
  // zeta = 50^4 / 635 / 10^2 = 98.4251968; the diameter is read as the float 0.0500000007, so
  // the stored float is the one just above.
  wk_diameter = "0.05";
  wk_kv_here = "10";
  compute_zeta_from_kv(5, 5);
  EXPECT_EQ(component_data.get(5, 5, FIELD_ZETA), "98.4252014160");
  // kv = 50^2 / sqrt(635 * 98.4251968) = 10
  wk_zeta_here = component_data.get(5, 5, FIELD_ZETA);
  compute_kv_from_zeta(5, 5);
  EXPECT_NEAR(wk_kv_value, 10.0f, 1e-5f);
  EXPECT_EQ(component_data.get(5, 5, FIELD_KV).substr(0, 6), "10.000");
  // 25 (d^2 10000 pi / 4 / kv)^2 for d = 0.05, kv = 10: 25 * 1.9634954^2 = 96.382
  EXPECT_NEAR(valve_zeta_by_cross_section(0.05f, 10.0f), 96.38206f, 1e-3f);
}

TEST(ZetaAndKv, NoKvLeavesTheZetaEmptyRatherThanInfinite) {
  reset_program_state();
  place_component(5, 5, 401);
  wk_diameter = "0.05";
  wk_kv_here = "";
  compute_zeta_from_kv(5, 5);
  EXPECT_EQ(component_data.get(5, 5, FIELD_ZETA), "");
}

// What a calculation may store: a finite value not below the field's smallest as loading reads
// it (the 32-bit bound), and a 0 only for a quantity that can be 0.
TEST(ComputedResult, FitsItsFieldOrIsNoResult) {
  struct Case {
    const char* name;
    int k;
    double value;
    bool fits;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"velocity 0 of a pipe without flow", FIELD_VELOCITY, 0.0, false},
      {"velocity below the smallest", FIELD_VELOCITY, 0.000005, false},
      {"velocity whose ten decimals reach the smallest", FIELD_VELOCITY, 0.0000099999999, true},
      {"volume flow 0", FIELD_VOLUME_FLOW, 0.0, true},
      {"negative mass flow", FIELD_MASS_FLOW, -0.001, false},
      {"negative mass flow written as 0", FIELD_MASS_FLOW, -1e-12, true},
      {"pressure 0", FIELD_PRESSURE, 0.0, true},
      {"zeta 0", FIELD_ZETA, 0.0, true},
      {"diameter 0", FIELD_NOMINAL_DIAMETER, 0.0, false},
      {"temperature 0 K", FIELD_TEMPERATURE, 0.0, false},
      {"temperature whose ten decimals are 0 K", FIELD_TEMPERATURE, 1e-11, false},
      {"kv 0", FIELD_KV, 0.0, false},
      {"kv at the smallest as a float", FIELD_KV, 0.0001f, true},
      {"kv just below it", FIELD_KV, 0.0000999, false},
      {"coefficient below the smallest", FIELD_HEAT_TRANSFER_COEFFICIENT, 0.000001, false},
      {"area at the smallest", FIELD_HEAT_TRANSFER_AREA, 0.00001, true},
      {"duty 0", FIELD_HEAT_DUTY, 0.0, false},
      {"endless velocity", FIELD_VELOCITY, HUGE_VAL, false},
      {"no number as a flow", FIELD_VOLUME_FLOW, nan, false},
      // Upper bounds, as loading holds them: in single precision.
      {"coefficient at the largest", FIELD_HEAT_TRANSFER_COEFFICIENT, 20.0, true},
      {"coefficient above it", FIELD_HEAT_TRANSFER_COEFFICIENT, 20.001, false},
      {"temperature written above 3273.15 K that is the largest float", FIELD_TEMPERATURE, 3273.15f, true},
      {"temperature one float above it", FIELD_TEMPERATURE, 3273.1501464844, false},
      {"velocity of 10000000.5 m/s, held as 10000000", FIELD_VELOCITY, 10000000.5, true},
      {"velocity of 10000001 m/s", FIELD_VELOCITY, 10000001.0, false},
      {"volume flow above 100000 m3/s", FIELD_VOLUME_FLOW, 100000.01, false},
      {"zeta of a kv of 0.0001 at DN 50", FIELD_ZETA, 9.8e11, false},
      {"a number too large for single precision", FIELD_PRESSURE, 1e300, false},
  };
  for (const Case& c : cases) EXPECT_EQ(computed_result_fits(c.k, c.value), c.fits) << c.name;

  // A -0 (0 times a negative number), or a negative value that rounds to 0, is written without
  // its minus.
  reset_program_state();
  place_component(5, 5, 501);
  for (double zero : {-0.0, -1e-12}) {
    EXPECT_TRUE(store_result(5, 5, FIELD_VOLUME_FLOW, zero, 134)) << zero;
    EXPECT_EQ(component_data.get(5, 5, FIELD_VOLUME_FLOW), "0.0000000000") << zero;
  }
}

// ---------------------------------------------------------------------------------------------
// Sums along a section: inlet (10,10), pipe (11,10), middle (12,10), pipe (13,10), second
// (14,10), pipe (15,10), outlet (16,10), walked to the right.
// ---------------------------------------------------------------------------------------------

class SectionSums : public ::testing::Test {
 protected:
  void SetUp() override { segment_direction = std::string(DIR_RIGHT); }
  static void line(int middle, int second, const std::vector<Value>& values) {
    load_line(middle, second, values);
    segment_direction = std::string(DIR_RIGHT);
  }
};

TEST_F(SectionSums, ZetaSumsCountPipesAndArmaturesButNotStrainersOrTheFirstCell) {
  line(401, 471,
       {{11, 10, FIELD_ZETA, "1.5"},
        {12, 10, FIELD_ZETA, "2"},
        {12, 10, FIELD_KV, "10"},
        {13, 10, FIELD_ZETA, "0"},
        {14, 10, FIELD_ZETA, "7"},
        {15, 10, FIELD_ZETA, "0.25"}});
  sum_pipe_zeta_on_segment(10, 10, 16, 10);
  EXPECT_EQ(result_text, "1.7500000000");
  sum_zeta_on_segment(10, 10, 16, 10);
  EXPECT_EQ(result_text, "3.7500000000");
  // From the first pipe: it is not counted, the last pipe is.
  sum_pipe_zeta_on_segment(11, 10, 15, 10);
  EXPECT_EQ(result_text, "0.2500000000");
}

TEST_F(SectionSums, ZetaSumWithoutAnyZetaIsZero) {
  line(401, 501, {});
  sum_zeta_on_segment(10, 10, 16, 10);
  EXPECT_EQ(result_text, "0.0000000000");
}

TEST_F(SectionSums, ValveZetaFromKvSkipsValvesWithAZetaAndCountsStrainers) {
  // valve kv 10 with zeta (skipped), strainer kv 20 without zeta (counted):
  // 50^4 / 635 / 400 = 24.6062992
  line(401, 471, {{12, 10, FIELD_ZETA, "2"}, {12, 10, FIELD_KV, "10"}, {14, 10, FIELD_KV, "20"}});
  sum_valve_zeta_from_kv_on_segment(10, 10, 16, 10, 0.05f);
  EXPECT_NEAR(read_decimal_number(result_text), 24.6062992, 1e-4);
  // Without the zeta the valve counts too: + 98.4251968
  component_data.set(12, 10, FIELD_ZETA, "");
  sum_valve_zeta_from_kv_on_segment(10, 10, 16, 10, 0.05f);
  EXPECT_NEAR(read_decimal_number(result_text), 123.031496, 1e-3);
  // The start cell is never counted.
  sum_valve_zeta_from_kv_on_segment(12, 10, 16, 10, 0.05f);
  EXPECT_NEAR(read_decimal_number(result_text), 24.6062992, 1e-4);
}

TEST_F(SectionSums, ValveZetaFromKvIsZeroWithoutValves) {
  line(501, 501, {});
  sum_valve_zeta_from_kv_on_segment(10, 10, 16, 10, 0.05f);
  EXPECT_EQ(result_text, "0.0000000000");
}

TEST_F(SectionSums, PipeLengthSumWithItsFirstPipe) {
  line(401, 501, {{13, 10, FIELD_PIPE_LENGTH, "12.5"}, {15, 10, FIELD_PIPE_LENGTH, "7.5"}});
  sum_pipe_length_on_segment(10, 10, 16, 10);
  EXPECT_EQ(found(), (Found{"20.0000000000", 11, 10}));
}

TEST_F(SectionSums, PipeLengthSumWithoutLengthsIsEmpty) {
  line(401, 501, {{13, 10, FIELD_PIPE_LENGTH, "0"}});
  sum_pipe_length_on_segment(10, 10, 16, 10);
  EXPECT_EQ(found(), (Found{"", 11, 10}));
}

TEST_F(SectionSums, SumsGiveNothingWhenTheWalkMissesTheLastCell) {
  line(401, 501, {{13, 10, FIELD_PIPE_LENGTH, "12.5"}, {13, 10, FIELD_ZETA, "1"}});
  // (30, 30) is not on the line: the walk ends at the outlet without reaching it.
  sum_pipe_length_on_segment(10, 10, 30, 30);
  EXPECT_EQ(result_text, "");
  sum_zeta_on_segment(10, 10, 30, 30);
  EXPECT_EQ(result_text, "");
  sum_valve_zeta_from_kv_on_segment(10, 10, 30, 30, 0.05f);
  EXPECT_EQ(result_text, "0.0000000000");
}

}  // namespace
}  // namespace veskaro
