// The temperature formulas, the counter-current effectiveness and the exchanger temperature check.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "temperature_fixture.h"

namespace veskaro {
namespace {

// The cell whose temperature field receives each computed result.
constexpr int PX = 12, PY = 10;

using FormulaTest = TemperatureTest;

TEST_F(FormulaTest, AdiabaticChangeWarmsACompressedGasAndItsInverseGivesTheInlet) {
  wk_pressure_stream1_inlet = "100000";
  wk_pressure_stream1_outlet = "200000";
  wk_temperature_stream1_inlet = "300";
  wk_adiabatic_exponent = "1.4";
  compute_outlet_temperature_adiabatic(PX, PY);
  const double expected = 300.0 * std::pow(2.0, 0.4 / 1.4);
  EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), expected, 1e-3);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), computed_value_text(wk_temperature_stream1_outlet_value));

  // The field is cleared so the inverse result cannot be mistaken for the value left by the outlet
  // computation. The exponent 1.4 set above is reused.
  component_data.set(PX, PY, FIELD_TEMPERATURE, "");
  wk_pressure_end2_stream1_inlet = "100000";
  wk_pressure_end2_stream1_outlet = "200000";
  wk_temperature_end2_stream1_outlet = "365.7";
  compute_inlet_temperature_adiabatic(PX, PY);
  // The inverse divides by the same factor: 365.7/1.219 ≈ 300 K, which must lie below the outlet
  // for a compression.
  EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), 365.7 / std::pow(2.0, 0.4 / 1.4), 1e-3);
  EXPECT_LT(number(PX, PY, FIELD_TEMPERATURE), 365.7);
}

TEST_F(FormulaTest, CondensingSteamHeatsByItsLatentHeatUpToTheSteamTemperature) {
  // One row: mass flow given directly, or as volume flow times density on the inlet or outlet
  // side, plus the steam (second-inlet) temperature used as the upper limit, with 0 meaning no
  // limit in these rows.
  struct Case {
    std::string_view mass_flow, v_in, rho_in, v_out, rho_out;
    float steam;
    double expected;
  };
  // m2 r2 = 0.1 kg/s x 2000 kJ/kg = 200 kW; cp = 4 kJ/(kg K).
  const std::vector<Case> cases = {
      {"1", "", "", "", "", 0.0f, 350.0},            // 200 / (1 x 4) = 50 K
      {"", "0.002", "1000", "", "", 0.0f, 325.0},    // m = 2 kg/s from the inlet side
      {"", "0.002", "1000", "0.001", "1000", 0.0f, 350.0},  // the outlet side wins
      {"1", "", "", "", "", 340.0f, 340.0},          // limited by the steam
      {"1", "", "", "", "", 350.0f, 350.0},          // equal: unchanged
      {"1", "", "", "", "", 400.0f, 350.0},
  };
  // Example: with no mass flow, 0.002 m³/s × 1000 kg/m³ gives 2 kg/s, so the rise is 200/(2×4) =
  // 25 K and the outlet is 325 K. When both sides are given, the outlet side's 1 kg/s wins, giving
  // 350 K. A steam temperature of 340 caps the result at 340, while 400 leaves 350.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mass_flow) + " " + std::string(c.v_in) + " " + std::to_string(c.steam));
    reset_calc_working_set();
    wk_mass_flow = c.mass_flow;
    wk_volume_flow_stream1_inlet = c.v_in;
    wk_density_stream1_inlet = c.rho_in;
    wk_volume_flow_stream1_outlet = c.v_out;
    wk_density_stream1_outlet = c.rho_out;
    wk_temperature_stream1_inlet = "300";
    wk_specific_heat = "4";
    wk_mass_flow_stream2 = "0.1";
    wk_heat_of_evaporation_stream2 = "2000";
    wk_temperature_stream2_inlet_value = c.steam;
    compute_outlet_temperature_by_condensing_steam(PX, PY);
    EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), c.expected, 1e-3);
  }

  // The inverse subtracts the same 50 K: 350 − 200/(1×4) = 300 K at the inlet.
  reset_calc_working_set();
  wk_mass_flow = "1";
  wk_temperature_end2_stream1_outlet = "350";
  wk_specific_heat = "4";
  wk_mass_flow_end2_stream2 = "0.1";
  wk_heat_of_evaporation_end2_stream2 = "2000";
  compute_inlet_temperature_by_condensing_steam(PX, PY);
  EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), 300.0, 1e-3);
}

TEST_F(FormulaTest, ThrottlingCoolsBelowTheInversionTemperatureAndTheInverseSearchesWholeDegrees) {
  // Nitrogen-like constants: a = 0.137 N m4/mol2, b = 3.87e-5 m3/mol, Cp = 29.1 J/(mol K).
  const double a = 0.137, b = 3.87e-5, cp = 29.1;
  // The test's own Joule–Thomson coefficient for a van der Waals gas, (2a/(R·T) − b)/Cp in K/Pa.
  // With R = 8.314 J/(mol K) at 300 K, this is about 2.45e-6 K/Pa.
  const auto mu = [&](double t) { return (2 * a / (MOLAR_GAS_CONSTANT * t) - b) / cp; };
  wk_vdw_a = "0.137";
  wk_vdw_b = "0.0000387";
  wk_molar_heat_capacity = "29.1";
  wk_pressure_stream1_inlet = "2000000";
  wk_pressure_stream1_outlet = "100000";
  wk_temperature_stream1_inlet = "300";
  compute_outlet_temperature_throttled(PX, PY);
  // The pressure drop is 2,000,000 − 100,000 = 1.9e6 Pa. The outlet is about 300 − 4.65 ≈ 295.35
  // K, which is below the inlet because 300 K is under the inversion temperature.
  const double t_out = 300.0 - mu(300.0) * 1.9e6;
  EXPECT_NEAR(number(PX, PY, FIELD_TEMPERATURE), t_out, 1e-2);
  EXPECT_LT(t_out, 300.0);

  // The inverse: the smallest whole inlet temperature whose throttled outlet lies above 280.4 K.
  wk_pressure_end2_stream1_inlet = "2000000";
  wk_pressure_end2_stream1_outlet = "100000";
  wk_temperature_end2_stream1_outlet = "280.4";
  compute_inlet_temperature_throttled(PX, PY);
  // The loop mirrors the search the code must do: count whole kelvins upward from 280 until the
  // throttled outlet exceeds 280.4. At 285 the outlet is about 279.98 K, and at 286 about 281.00
  // K, so the expected inlet is 286.
  int expected = 280;
  while (!(expected - mu(expected) * 1.9e6 > 280.4)) ++expected;
  EXPECT_EQ(number(PX, PY, FIELD_TEMPERATURE), expected);
  EXPECT_GT(expected, 281);

  // Equal pressures: the smallest whole number above the outlet temperature (halves to even).
  for (const auto& [outlet, inlet] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"280.4", "281.0000000000"}, {"280.5", "281.0000000000"}, {"281.5", "282.0000000000"},
           {"280", "281.0000000000"}}) {
    SCOPED_TRACE(std::string(outlet));
    component_data.set(PX, PY, FIELD_TEMPERATURE, "");
    // The inlet pressure is still 2,000,000 from above, so setting the outlet to the same value
    // removes the pressure drop. The search then returns the next whole number strictly above the
    // outlet: 280 gives 281, and 281.5 gives 282.
    wk_pressure_end2_stream1_outlet = "2000000";
    wk_temperature_end2_stream1_outlet = outlet;
    compute_inlet_temperature_throttled(PX, PY);
    EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), inlet);
  }
}

// With equal pressures, outlets of 1000 K and above must end the search without a value and leave
// the field empty rather than store a partial result.
TEST_F(FormulaTest, ThrottlingSearchWithoutAnAnswerStoresNothing) {
  wk_vdw_a = "0.137";
  wk_vdw_b = "0.0000387";
  wk_molar_heat_capacity = "29.1";
  wk_pressure_end2_stream1_inlet = "100000";
  wk_pressure_end2_stream1_outlet = "100000";
  for (const std::string_view outlet : {"1000", "1000.7", "5000"}) {
    SCOPED_TRACE(std::string(outlet));
    wk_temperature_end2_stream1_outlet = outlet;
    compute_inlet_temperature_throttled(PX, PY);
    EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "");
  }
}

// Q/(m·cp) = 100/(2×5) = 10 K is added or subtracted by the stored answer. An answer meant for the
// other end, or no answer, must store nothing. Both ends' inputs are loaded, so either call has
// its data.
TEST_F(FormulaTest, HeatDutyIsSignedByTheDirectionAnswer) {
  struct Case {
    bool outlet;
    std::string_view direction;
    std::string_view expected;
  };
  // Q = 100 kW, m = 2 kg/s, cp = 5 kJ/(kg K): 10 K.
  const std::vector<Case> cases = {
      {true, DIRECTION_OUTLET_HIGHER, "310.0000000000"}, {true, DIRECTION_OUTLET_LOWER, "290.0000000000"},
      {true, DIRECTION_INLET_HIGHER, ""},                {true, "", ""},
      {false, DIRECTION_INLET_HIGHER, "310.0000000000"}, {false, DIRECTION_INLET_LOWER, "290.0000000000"},
      {false, DIRECTION_OUTLET_LOWER, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outlet ? "outlet " : "inlet ") + std::string(c.direction));
    reset_calc_working_set();
    component_data.set(PX, PY, FIELD_TEMPERATURE, "");
    component_data.set(PX, PY, FIELD_TEMPERATURE_DIRECTION, c.direction);
    wk_mass_flow = "2";
    wk_specific_heat = "5";
    wk_temperature_stream1_inlet = "300";
    wk_heat_power = "100";
    wk_temperature_end2_stream1_outlet = "300";
    wk_heat_power_end2 = "100";
    if (c.outlet) compute_outlet_temperature_from_heat_duty(PX, PY);
    else compute_inlet_temperature_from_heat_duty(PX, PY);
    EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), c.expected);
  }
}

// With m = 0, Q/(m·cp) has no finite value, and the field must remain empty instead of holding it.
TEST_F(FormulaTest, HeatDutyWithZeroMassFlowStoresNoNumberThatIsNotFinite) {
  component_data.set(PX, PY, FIELD_TEMPERATURE_DIRECTION, DIRECTION_OUTLET_HIGHER);
  wk_mass_flow = "0";
  wk_specific_heat = "5";
  wk_temperature_stream1_inlet = "300";
  wk_heat_power = "100";
  compute_outlet_temperature_from_heat_duty(PX, PY);
  EXPECT_EQ(field(PX, PY, FIELD_TEMPERATURE), "");
}

// ---------------------------------------------------------------------------------------------
// Effectiveness
// ---------------------------------------------------------------------------------------------

class EffectivenessTest : public TemperatureTest {
 protected:
  // Loads the float working values directly, skipping text parsing. A temperature of 0 marks it as
  // missing. The capacity rates are C1 = m1·cp1 and C2 = m2·cp2, and k·a is the transfer term.
  static void exchanger(float m1, float cp1, float m2, float cp2, float k, float a, float t1_in, float t1_out,
                        float t2_in, float t2_out) {
    wk_mass_flow_value = m1;
    wk_specific_heat_value = cp1;
    wk_mass_flow_stream2_value = m2;
    wk_specific_heat_stream2_value = cp2;
    wk_heat_transfer_coefficient_value = k;
    wk_heat_transfer_area_value = a;
    wk_temperature_stream1_inlet_value = t1_in;
    wk_temperature_stream1_outlet_value = t1_out;
    wk_temperature_stream2_inlet_value = t2_in;
    wk_temperature_stream2_outlet_value = t2_out;
  }
  struct Temperatures {
    float t1_in, t1_out, t2_in, t2_out;
  };
  // Snapshot of the four stream temperatures after a computation, so cases can be compared with a
  // reference.
  static Temperatures temperatures() {
    return {wk_temperature_stream1_inlet_value, wk_temperature_stream1_outlet_value, wk_temperature_stream2_inlet_value,
            wk_temperature_stream2_outlet_value};
  }
};

// C1 = 2 and C2 = 4 kW/K, k·A = 2, so NTU = 1 and Cr = 0.5. The counter-current effectiveness (1 −
// e^−0.5)/(1 − 0.5e^−0.5) ≈ 0.5647 gives Q ≈ 112.95 kW. That yields 400 − 112.95/2 ≈ 343.53 K and
// 300 + 112.95/4 ≈ 328.24 K.
TEST_F(EffectivenessTest, BothOutletsFromBothInletsWithTheHotStreamGiven) {
  exchanger(1, 2, 1, 4, 1, 2, 400, 0, 300, 0);
  compute_exchanger_outlet_temperatures(DIRECTION_OUTLET_LOWER);
  const Temperatures t = temperatures();
  EXPECT_NEAR(t.t1_out, 343.527, 2e-3);
  EXPECT_NEAR(t.t2_out, 328.237, 2e-3);
  EXPECT_EQ(t.t1_in, 400.0f);
  EXPECT_EQ(t.t2_in, 300.0f);
  // The heat given off is the heat taken up.
  EXPECT_NEAR(2 * (t.t1_in - t.t1_out), 4 * (t.t2_out - t.t2_in), 0.01);
}

// With both stream-1 temperatures missing and no answer, the second circuit alone (300 → 328.2366)
// must recover 400 and 343.527.
TEST_F(EffectivenessTest, StreamOneFromTheSecondCircuitAlone) {
  exchanger(1, 2, 1, 4, 1, 2, 0, 0, 300, 328.2366f);
  compute_exchanger_outlet_temperatures("");
  EXPECT_NEAR(wk_temperature_stream1_inlet_value, 400.0, 0.01);
  EXPECT_NEAR(wk_temperature_stream1_outlet_value, 343.527, 0.01);
}

TEST_F(EffectivenessTest, EveryPairOfMissingTemperaturesComesBackFromTheOtherTwo) {
  // The reference exchanger: stream 1 hot, 400 -> 343.527; stream 2 cold, 300 -> 328.237.
  exchanger(1, 2, 1, 4, 1, 2, 400, 0, 300, 0);
  compute_exchanger_outlet_temperatures(DIRECTION_OUTLET_LOWER);
  const Temperatures ref = temperatures();
  struct Case {
    bool t1_in, t1_out, t2_in, t2_out;  // which are missing
    std::string_view direction;
  };
  // Every pair of two missing temperatures must return to the reference within 0.05 K. Only the
  // pair with both stream-1 values missing needs no answer. The others need an answer from the end
  // whose temperature is sought.
  const std::vector<Case> cases = {
      {true, true, false, false, ""},
      {true, false, true, false, DIRECTION_INLET_HIGHER},
      {true, false, false, true, DIRECTION_INLET_HIGHER},
      {false, true, true, false, DIRECTION_OUTLET_LOWER},
      {false, true, false, true, DIRECTION_OUTLET_LOWER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t1_in) + std::to_string(c.t1_out) + std::to_string(c.t2_in) +
                 std::to_string(c.t2_out));
    exchanger(1, 2, 1, 4, 1, 2, c.t1_in ? 0 : ref.t1_in, c.t1_out ? 0 : ref.t1_out, c.t2_in ? 0 : ref.t2_in,
              c.t2_out ? 0 : ref.t2_out);
    compute_exchanger_outlet_temperatures(c.direction);
    const Temperatures t = temperatures();
    EXPECT_NEAR(t.t1_in, ref.t1_in, 0.05);
    EXPECT_NEAR(t.t1_out, ref.t1_out, 0.05);
    EXPECT_NEAR(t.t2_in, ref.t2_in, 0.05);
    EXPECT_NEAR(t.t2_out, ref.t2_out, 0.05);
  }
}

// Here C1 = 4 and C2 = 2 kW/K, so stream 2 is the hot one, and the same reference numbers appear
// with the streams swapped. In the last row, the falling second circuit shows stream 2 is hot
// without an answer.
TEST_F(EffectivenessTest, HotSecondStreamIsFoundByTheAnswers) {
  // Stream 2 hot (C = 2 kW/K), stream 1 cold (C = 4 kW/K): 300 -> 328.237 and 400 -> 343.527.
  struct Case {
    float t1_in, t1_out, t2_in, t2_out;
    std::string_view direction;
  };
  const std::vector<Case> cases = {
      {300, 0, 400, 0, DIRECTION_OUTLET_HIGHER},   // both outlets
      {300, 0, 0, 343.527f, DIRECTION_OUTLET_HIGHER},  // stream-1 outlet and hot inlet
      {0, 328.237f, 400, 0, DIRECTION_INLET_LOWER},    // stream-1 inlet and hot outlet
      {0, 0, 400, 343.527f, ""},                        // T2out < T2in: stream 2 is hot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction));
    exchanger(1, 4, 1, 2, 1, 2, c.t1_in, c.t1_out, c.t2_in, c.t2_out);
    compute_exchanger_outlet_temperatures(c.direction);
    const Temperatures t = temperatures();
    EXPECT_NEAR(t.t1_in, 300.0, 0.05);
    EXPECT_NEAR(t.t1_out, 328.237, 0.05);
    EXPECT_NEAR(t.t2_in, 400.0, 0.05);
    EXPECT_NEAR(t.t2_out, 343.527, 0.05);
  }
}

// The inlets must be kept at 300 and 400 while only the outlets are replaced.
TEST_F(EffectivenessTest, ImplausibleFirstResultIsReplacedByTheFallbackTerms) {
  // The answer makes stream 1 the hot stream although it enters colder: the first result would
  // warm the hot stream, so the fallback terms are used.
  exchanger(1, 2, 1, 4, 1, 2, 300, 0, 400, 0);
  compute_exchanger_outlet_temperatures(DIRECTION_OUTLET_LOWER);
  EXPECT_NEAR(wk_temperature_stream1_outlet_value, 351.7913, 2e-3);
  EXPECT_NEAR(wk_temperature_stream2_outlet_value, 448.2087, 2e-3);
  EXPECT_EQ(wk_temperature_stream1_inlet_value, 300.0f);
  EXPECT_EQ(wk_temperature_stream2_inlet_value, 400.0f);
}

// With C = 2 kW/K on both sides and NTU = 1, the balanced formula ε = NTU/(1 + NTU) = 0.5 would
// give 350 K for both outlets. The expected outlets instead sit near 350 K but differ slightly
// from each other.
TEST_F(EffectivenessTest, EqualCapacityRatesAreHeldApart) {
  exchanger(1, 2, 1, 2, 1, 2, 400, 0, 300, 0);
  compute_exchanger_outlet_temperatures(DIRECTION_OUTLET_LOWER);
  EXPECT_NEAR(wk_temperature_stream1_outlet_value, 350.386, 2e-3);
  EXPECT_NEAR(wk_temperature_stream2_outlet_value, 351.149, 2e-3);
}

TEST_F(EffectivenessTest, NothingChangesWithoutACaseThatApplies) {
  struct Case {
    float t1_in, t1_out, t2_in, t2_out;
    std::string_view direction;
  };
  // In every row but the last, the four temperatures must come back exactly as loaded.
  const std::vector<Case> cases = {
      {400, 343, 300, 328, DIRECTION_OUTLET_LOWER},  // all known
      {400, 343, 0, 0, DIRECTION_OUTLET_LOWER},      // only the second circuit missing
      {400, 0, 300, 0, ""},                          // both outlets, no answer
      {400, 0, 300, 0, DIRECTION_INLET_HIGHER},      // both outlets, an answer of the other kind
      {0, 343, 0, 328, DIRECTION_OUTLET_LOWER},      // both inlets, an answer of the other kind
      {-5, 0, 300, 0, DIRECTION_OUTLET_LOWER},       // a negative value is not missing... and not 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t1_in) + " " + std::string(c.direction));
    exchanger(1, 2, 1, 4, 1, 2, c.t1_in, c.t1_out, c.t2_in, c.t2_out);
    // In the last row, −5 counts as a known inlet, so a computation runs. Only the unchanged
    // inlets are checked.
    if (c.t1_in < 0) {
      // Case 5 runs: the negative inlet is taken as it stands.
      compute_exchanger_outlet_temperatures(c.direction);
      EXPECT_EQ(wk_temperature_stream1_inlet_value, -5.0f);
      EXPECT_EQ(wk_temperature_stream2_inlet_value, 300.0f);
      continue;
    }
    compute_exchanger_outlet_temperatures(c.direction);
    const Temperatures t = temperatures();
    EXPECT_EQ(t.t1_in, c.t1_in);
    EXPECT_EQ(t.t1_out, c.t1_out);
    EXPECT_EQ(t.t2_in, c.t2_in);
    EXPECT_EQ(t.t2_out, c.t2_out);
  }
}

// k·A = 1e6 kW/K and a capacity ratio of 1000 must still yield finite outlets, and the two known
// inlets must stay as given.
TEST_F(EffectivenessTest, HugeTransferAndCapacityRatioStayFinite) {
  // k A = 1e6 kW/K drives the exponent far beyond its bound; C_h / C_c = 1000 beyond the ratio's.
  exchanger(1, 2, 1, 4, 1000, 1000, 400, 0, 300, 0);
  compute_exchanger_outlet_temperatures(DIRECTION_OUTLET_LOWER);
  EXPECT_TRUE(std::isfinite(wk_temperature_stream1_outlet_value));
  EXPECT_TRUE(std::isfinite(wk_temperature_stream2_outlet_value));
  exchanger(1000, 2, 1, 2, 1, 2, 400, 0, 300, 0);
  compute_exchanger_outlet_temperatures(DIRECTION_OUTLET_LOWER);
  EXPECT_TRUE(std::isfinite(wk_temperature_stream1_outlet_value));
  EXPECT_TRUE(std::isfinite(wk_temperature_stream2_outlet_value));
  // The known two never change.
  EXPECT_EQ(wk_temperature_stream1_inlet_value, 400.0f);
  EXPECT_EQ(wk_temperature_stream2_inlet_value, 300.0f);
}

// ---------------------------------------------------------------------------------------------
// Exchanger temperature check
// ---------------------------------------------------------------------------------------------

TEST_F(TemperatureTest, ExchangerTemperatureCheckRefusesImpossibleOrders) {
  struct Case {
    bool end2;
    std::string_view t1, t2_in, t2_out;
    bool refused;
  };
  // At end 1, a second circuit cooling from 350 to 320 heats stream 1, so an inlet of 360 above
  // the hot 350 is refused. A second circuit heating from 300 to 340 needs a stream-1 inlet above
  // 340, so 330 is refused. At end 2, the stream-1 outlet is refused above 350, or below 300 for a
  // heating circuit. The 350.9 against 350.2 row passes, and an empty value is not checked.
  const std::vector<Case> cases = {
      {false, "300", "350", "320", false},   {false, "360", "350", "320", true},
      {false, "330", "300", "340", true},    {false, "350.9", "350.2", "320", false},
      {false, "300", "350.2", "350.9", false}, {false, "", "350", "320", false},
      {true, "360", "350", "320", true},     {true, "290", "300", "340", true},
      {true, "310", "300", "340", false},    {true, "340", "350", "320", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end2 ? "end 2 " : "end 1 ") + std::string(c.t1) + " " + std::string(c.t2_in) + " " +
                 std::string(c.t2_out));
    reset_calc_working_set();
    reset_shown_messages();
    if (c.end2) {
      wk_end2_kind = ELEMENT_HEAT_EXCHANGER;
      wk_end2_kind_x = 30;
      wk_end2_kind_y = 31;
      wk_temperature_end2_stream1_outlet = c.t1;
      wk_temperature_end2_stream2_inlet = c.t2_in;
      wk_temperature_end2_stream2_outlet = c.t2_out;
    } else {
      wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
      wk_end1_kind_x = 30;
      wk_end1_kind_y = 31;
      wk_temperature_stream1_inlet = c.t1;
      wk_temperature_stream2_inlet = c.t2_in;
      wk_temperature_stream2_outlet = c.t2_out;
    }
    // A refusal shows one message box, so its answer is queued beforehand. The message must carry
    // the element's position, 30/31.
    if (c.refused) answer_messages(1);
    result_text = "before";
    check_exchanger_temperatures();
    EXPECT_EQ(result_text, c.refused ? std::string(CHECK_FAILED) : "before");
    EXPECT_EQ(shown_message_count, c.refused ? 1 : 0);
    if (c.refused) EXPECT_EQ(last_message(), (ShownMessage{MSG_TEMPERATURE_WRONG, 1, 30, 31, 0, 0}));
  }
}

// Both ends are wrong, but only one message appears, and it comes from end 1 at x = 30.
TEST_F(TemperatureTest, ExchangerTemperatureCheckShowsOnlyTheFirstEnd) {
  wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
  wk_end1_kind_x = 30;
  wk_end1_kind_y = 31;
  wk_temperature_stream1_inlet = "360";
  wk_temperature_stream2_inlet = "350";
  wk_temperature_stream2_outlet = "320";
  wk_end2_kind = ELEMENT_HEAT_EXCHANGER;
  wk_end2_kind_x = 40;
  wk_end2_kind_y = 41;
  wk_temperature_end2_stream1_outlet = "360";
  wk_temperature_end2_stream2_inlet = "350";
  wk_temperature_end2_stream2_outlet = "320";
  answer_messages(1);
  check_exchanger_temperatures();
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_message().x1, 30);
  // Other kinds are not checked.
  reset_shown_messages();
  // A heater and a jacket are not exchangers, so neither end is checked and result_text keeps its
  // earlier value.
  wk_end1_kind = ELEMENT_HEATER;
  wk_end2_kind = ELEMENT_REACTOR_JACKET;
  result_text = "before";
  check_exchanger_temperatures();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(result_text, "before");
}

}  // namespace
}  // namespace veskaro
