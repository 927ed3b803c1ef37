// Missing stream temperatures of a counter-current heat exchanger from the other two, the
// capacity rates of both streams and k A (the effectiveness relations of a counter-flow
// exchanger). A temperature of exactly 0 counts as missing.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "queries/workspace.h"
#include "thermal/temperature.h"

namespace veskaro {

namespace {

// How a case decides which stream is the hot one.
enum class HotRule {
  BY_SECOND_CIRCUIT,  // stream 1 when T2out > T2in, otherwise stream 2
  BY_INLET_ANSWER,    // stream 1 for "inlet higher", stream 2 for "inlet lower", else nothing
  BY_OUTLET_ANSWER,   // stream 1 for "outlet lower", stream 2 for "outlet higher", else nothing
};

// When a first result is implausible and the fallback terms are used instead.
enum class FallbackTest {
  HOT_OUTLET_ABOVE_HOT_INLET,
  COLD_OUTLET_BELOW_COLD_INLET,
  HOT_OUTLET_BELOW_COLD_INLET,
};

// Temperatures by stream (0 stream 1, 1 stream 2) and side (0 inlet, 1 outlet).
struct Side {
  int stream, side;
};

struct EffectivenessCase {
  Side missing_a, missing_b;
  HotRule hot_rule;
  FallbackTest fallback_hot_stream1, fallback_hot_stream2;
};

constexpr FallbackTest HOT_RISES = FallbackTest::HOT_OUTLET_ABOVE_HOT_INLET;

// The five cases in the order they are tried.
constexpr std::array<EffectivenessCase, 5> EFFECTIVENESS_CASES = {{
    {{0, 0}, {0, 1}, HotRule::BY_SECOND_CIRCUIT, HOT_RISES, FallbackTest::COLD_OUTLET_BELOW_COLD_INLET},
    {{0, 0}, {1, 0}, HotRule::BY_INLET_ANSWER, HOT_RISES, HOT_RISES},
    {{0, 0}, {1, 1}, HotRule::BY_INLET_ANSWER, HOT_RISES, FallbackTest::HOT_OUTLET_BELOW_COLD_INLET},
    {{0, 1}, {1, 0}, HotRule::BY_OUTLET_ANSWER, HOT_RISES, HOT_RISES},
    {{0, 1}, {1, 1}, HotRule::BY_OUTLET_ANSWER, HOT_RISES, HOT_RISES},
}};

float& temperature_of(Side s) {
  if (s.stream == 0) return s.side == 0 ? wk_temperature_stream1_inlet_value : wk_temperature_stream1_outlet_value;
  return s.side == 0 ? wk_temperature_stream2_inlet_value : wk_temperature_stream2_outlet_value;
}

// The hot stream (0 or 1) of a case, or -1 when the case does nothing.
int hot_stream(HotRule rule, std::string_view direction) {
  switch (rule) {
    case HotRule::BY_SECOND_CIRCUIT:
      return wk_temperature_stream2_outlet_value > wk_temperature_stream2_inlet_value ? 0 : 1;
    case HotRule::BY_INLET_ANSWER:
      if (direction == DIRECTION_INLET_HIGHER) return 0;
      if (direction == DIRECTION_INLET_LOWER) return 1;
      return -1;
    case HotRule::BY_OUTLET_ANSWER:
      if (direction == DIRECTION_OUTLET_LOWER) return 0;
      if (direction == DIRECTION_OUTLET_HIGHER) return 1;
      return -1;
  }
  return -1;
}

struct Terms {
  float p, q;
};

Terms effectiveness_terms(float ch, float cc, float ka) {
  float x = static_cast<float>(static_cast<double>(ka) * (1.0 / cc - 1.0 / ch));
  if (x > EFFECTIVENESS_EXPONENT_LIMIT) x = EFFECTIVENESS_EXPONENT_LIMIT;
  float r = ch / cc;
  if (r > EFFECTIVENESS_RATIO_LIMIT) r = EFFECTIVENESS_RATIO_LIMIT;
  const float e = std::pow(EFFECTIVENESS_E, x);
  const float p = static_cast<float>((static_cast<double>(e) - 1.0) / (static_cast<double>(r) * e - 1.0));
  const float q = static_cast<float>((1.0 - r) / (1.0 - static_cast<double>(r) * e));
  return {p, q};
}

Terms fallback_terms(float ch, float cc, float ka) {
  const float y = static_cast<float>(-static_cast<double>(ka) * (1.0 / cc + 1.0 / ch));
  const float s = static_cast<float>(static_cast<double>(cc) / (static_cast<double>(cc) + ch));
  const float f = std::pow(EFFECTIVENESS_E, y);
  const float p = static_cast<float>(static_cast<double>(s) * (1.0 - f));
  const float q = static_cast<float>(static_cast<double>(s) * (static_cast<double>(cc) / ch + f));
  return {p, q};
}

// The four roles of one case: the hot and the cold stream's inlet and outlet temperatures.
struct Roles {
  float* h_in;
  float* h_out;
  float* c_in;
  float* c_out;
};

// Evaluates the formula set of the two missing roles from the two known ones.
void apply_formula_set(const Roles& t, bool h_in_missing, bool h_out_missing, bool c_in_missing, const Terms& k) {
  const double p = k.p, q = k.q;
  const double h_in = *t.h_in, h_out = *t.h_out, c_in = *t.c_in, c_out = *t.c_out;
  if (h_in_missing && h_out_missing) {
    *t.h_in = static_cast<float>(c_in + (c_out - c_in) / (1.0 - q));
    *t.h_out = static_cast<float>(c_in + (1.0 - p) / (1.0 - q) * (c_out - c_in));
  } else if (!h_in_missing && !h_out_missing) {  // both cold temperatures missing
    *t.c_in = static_cast<float>(h_in - (h_in - h_out) / p);
    *t.c_out = static_cast<float>(h_in - (q / p) * (h_in - h_out));
  } else if (h_in_missing && c_in_missing) {
    *t.h_in = static_cast<float>(h_out + p / (p - q) * (c_out - h_out));
    *t.c_in = static_cast<float>(h_out - (1.0 - p) / (p - q) * (c_out - h_out));
  } else if (h_in_missing) {  // and the cold outlet
    *t.h_in = static_cast<float>(c_in + (h_out - c_in) / (1.0 - p));
    *t.c_out = static_cast<float>(c_in + (1.0 - q) / (1.0 - p) * (h_out - c_in));
  } else if (c_in_missing) {  // and the hot outlet
    *t.c_in = static_cast<float>(h_in - (h_in - c_out) / q);
    *t.h_out = static_cast<float>(h_in - (p / q) * (h_in - c_out));
  } else {  // both outlets
    *t.h_out = static_cast<float>(h_in - p * (h_in - c_in));
    *t.c_out = static_cast<float>(h_in - q * (h_in - c_in));
  }
}

bool needs_fallback(FallbackTest test, const Roles& t) {
  switch (test) {
    case FallbackTest::HOT_OUTLET_ABOVE_HOT_INLET: return *t.h_out > *t.h_in;
    case FallbackTest::COLD_OUTLET_BELOW_COLD_INLET: return *t.c_out < *t.c_in;
    case FallbackTest::HOT_OUTLET_BELOW_COLD_INLET: return *t.h_out < *t.c_in;
  }
  return false;
}

}  // namespace

void compute_exchanger_outlet_temperatures(std::string_view direction_text) {
  const std::string direction(direction_text);
  const float c1 = wk_mass_flow_value * wk_specific_heat_value;
  const float c2 = wk_mass_flow_stream2_value * wk_specific_heat_stream2_value;
  const float ka = wk_heat_transfer_coefficient_value * wk_heat_transfer_area_value;

  for (const EffectivenessCase& c : EFFECTIVENESS_CASES) {
    float& first = temperature_of(c.missing_a);
    float& second = temperature_of(c.missing_b);
    if (first != 0.0f || second != 0.0f) continue;
    const int hot = hot_stream(c.hot_rule, direction);
    if (hot < 0) continue;
    const int cold = 1 - hot;

    const float ch = hot == 0 ? c1 : c2;
    float cc = hot == 0 ? c2 : c1;
    if (cc == ch) cc = ch * EQUAL_CAPACITY_FACTOR;

    const Roles roles{&temperature_of({hot, 0}), &temperature_of({hot, 1}), &temperature_of({cold, 0}),
                      &temperature_of({cold, 1})};
    const auto is_missing = [&](Side s) {
      return (s.stream == c.missing_a.stream && s.side == c.missing_a.side) ||
             (s.stream == c.missing_b.stream && s.side == c.missing_b.side);
    };
    const bool h_in_missing = is_missing({hot, 0});
    const bool h_out_missing = is_missing({hot, 1});
    const bool c_in_missing = is_missing({cold, 0});

    // The known two stay as they are; both evaluations start from them.
    const float saved_first = first, saved_second = second;
    apply_formula_set(roles, h_in_missing, h_out_missing, c_in_missing, effectiveness_terms(ch, cc, ka));
    if (needs_fallback(hot == 0 ? c.fallback_hot_stream1 : c.fallback_hot_stream2, roles)) {
      first = saved_first;
      second = saved_second;
      apply_formula_set(roles, h_in_missing, h_out_missing, c_in_missing, fallback_terms(ch, cc, ka));
    }
  }
}

}  // namespace veskaro
