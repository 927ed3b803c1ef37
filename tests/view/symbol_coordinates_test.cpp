// The exact arguments the symbols hand to the drawing facility at given zooms and positions:
// rounding halves to even, single-precision constants, order of evaluation, the members built by
// reflection and by the actuator and arrow rules, and the data marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {
namespace {

// Builds the expected record of a LINE call from its two end points, in the order the args array
// holds them. These one-letter helpers keep the case tables short and are compared with what
// symbol_calls returns.
SymbolCall L(int x1, int y1, int x2, int y2) { return {SymbolCallKind::LINE, {x1, y1, x2, y2}}; }
// CIRCLE record with centre and radius in the first three slots; the fourth slot is set to 0.
SymbolCall C(int cx, int cy, int r) { return {SymbolCallKind::CIRCLE, {cx, cy, r, 0}}; }
// BOX record: top-left corner, then width and height. The inside-cell test below reads the last
// covered pixel as x + w - 1.
SymbolCall B(int x, int y, int w, int h) { return {SymbolCallKind::BOX, {x, y, w, h}}; }
// ERASE record, laid out like a box: corner, width, height.
SymbolCall E(int x, int y, int w, int h) { return {SymbolCallKind::ERASE, {x, y, w, h}}; }
// MODE record; only the first slot carries a value. The tables expect M(0) before an erase group
// and M(4) after it.
SymbolCall M(int m) { return {SymbolCallKind::MODE, {m, 0, 0, 0}}; }
// PIXEL record. The data marker appears as three of these at the very end of a symbol's calls.
SymbolCall P(int x, int y) { return {SymbolCallKind::PIXEL, {x, y, 0, 0}}; }

// Renders one call as "kind(a,b,c,d)" for failure messages, always printing all four slots, so
// unused zeros show too.
std::string describe(const SymbolCall& c) {
  // Indexed by the kind's integer value, so this order must follow the enumerators' order for
  // messages to name the right kind.
  static const char* names[] = {"line", "circle", "box", "erase", "mode", "pixel"};
  std::ostringstream s;
  s << names[static_cast<int>(c.kind)] << "(" << c.args[0] << "," << c.args[1] << "," << c.args[2] << ","
    << c.args[3] << ")";
  return s.str();
}

// Joins the descriptions, each followed by a space; an empty list gives an empty string.
std::string describe(const std::vector<SymbolCall>& calls) {
  std::string out;
  for (const SymbolCall& c : calls) out += describe(c) + " ";
  return out;
}

// Sets the globals that symbol_calls reads (cell size, current code, component extent) and returns
// one symbol's recorded operations at anchor (x, y). The globals stay set afterwards, so every
// case overwrites all of them first.
std::vector<SymbolCall> calls_of(int code, float cell, int x, int y, std::string_view text = "") {
  cell_size_px = cell;
  // Narrows to 16 bits; every code the tests pass, including -5 and 30000, fits in that range.
  current_code = static_cast<std::int16_t>(code);
  set_component_extent(code);
  // text is passed on unchanged; the marker tests show that only the exact KEY_WITH_DATA text
  // appends the three marker pixels.
  return symbol_calls(x, y, text);
}

// True when `part` occurs in `all` in the same order (not necessarily adjacent).
bool contains_in_order(const std::vector<SymbolCall>& all, const std::vector<SymbolCall>& part) {
  // i counts how many entries of part have been matched so far. Each call in all advances it at
  // most once, taking the first match greedily, which is enough for a subsequence check.
  std::size_t i = 0;
  for (const SymbolCall& c : all)
    if (i < part.size() && c == part[i]) ++i;
  // True only when every entry of part was matched in order; an empty part always matches.
  return i == part.size();
}

// Clears program state before each test, since calls_of leaves cell size, code and extent set from
// the previous case.
class SymbolCoordinates : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
};

// One table row: a code drawn at a cell size and anchor, with the calls it must produce, either
// the whole list or an ordered subsequence, depending on the test.
struct ExactCase {
  int code;
  float cell;
  int x, y;
  std::vector<SymbolCall> calls;
};

// Whole symbols whose every operation the coordinate rules fix.
TEST_F(SymbolCoordinates, WholeSymbolsDrawExactlyTheseOperations) {
  // Each row fixes the complete output. For example, 501 at 40 px at (0, 0) is a single line along
  // row 20 from column 0 to 39; moving the anchor to (40, 0) shifts both ends by 40.
  const std::vector<ExactCase> cases = {
      {201, 40, 0, 0,
       {C(60, 60, 40), L(0, 60, 30, 60), L(30, 60, 45, 40), L(45, 40, 75, 80), L(75, 80, 90, 60),
        L(90, 60, 119, 60), L(60, 0, 60, 19), L(60, 100, 60, 119)}},
      {311, 40, 0, 0, {C(20, 20, 13), L(0, 20, 39, 20), L(33, 20, 20, 32), L(33, 20, 20, 8)}},
      {351, 10, 0, 0,
       {C(5, 5, 3), L(4, 5, 6, 5), L(4, 6, 4, 5), L(4, 4, 4, 5), L(0, 5, 2, 5), L(8, 5, 9, 5), L(8, 7, 3, 8),
        L(8, 3, 3, 2)}},
      {401, 40, 0, 0,
       {L(0, 20, 13, 20), L(13, 16, 13, 24), L(13, 16, 27, 24), L(13, 24, 27, 16), L(27, 16, 27, 24),
        L(27, 20, 39, 20)}},
      {402, 40, 0, 0,
       {L(20, 0, 20, 13), L(16, 13, 24, 13), L(16, 13, 24, 27), L(24, 13, 16, 27), L(16, 27, 24, 27),
        L(20, 27, 20, 39)}},
      {441, 40, 0, 0,
       {L(0, 20, 13, 20), L(13, 16, 13, 24), L(13, 16, 27, 24), L(13, 24, 27, 16), L(27, 16, 27, 24),
        L(27, 20, 39, 20), C(13, 16, 2), C(13, 16, 2), C(13, 16, 1)}},
      {442, 40, 0, 0,
       {L(20, 0, 20, 13), L(16, 13, 24, 13), L(16, 13, 24, 27), L(24, 13, 16, 27), L(16, 27, 24, 27),
        L(20, 27, 20, 39), C(16, 13, 2), C(16, 13, 2), C(16, 13, 1)}},
      {451, 40, 0, 0,
       {L(0, 20, 13, 20), L(27, 20, 39, 20), L(13, 16, 25, 23), B(13, 16, 13, 9), C(13, 16, 2), C(13, 16, 2),
        C(13, 16, 1)}},
      {461, 40, 0, 0,
       {C(20, 20, 7), L(0, 20, 13, 20), L(27, 20, 39, 20), L(17, 25, 25, 17), L(18, 26, 26, 18),
        L(19, 26, 26, 19), L(20, 26, 26, 20), L(21, 26, 26, 21)}},
      {471, 40, 0, 0, {L(0, 20, 13, 20), L(27, 20, 39, 20), L(20, 16, 20, 19), L(20, 21, 20, 23), B(13, 16, 13, 9)}},
      {471, 60, 0, 0, {L(0, 30, 20, 30), L(40, 30, 59, 30), L(30, 23, 30, 28), L(30, 32, 30, 35), B(20, 23, 20, 13)}},
      {471, 10, 0, 0, {L(0, 5, 3, 5), L(7, 5, 9, 5), L(5, 4, 5, 5), L(5, 5, 5, 6), B(3, 4, 3, 2)}},
      {472, 40, 0, 0, {L(20, 0, 20, 13), L(20, 27, 20, 39), L(16, 20, 19, 20), L(21, 20, 23, 20), B(16, 13, 9, 13)}},
      {501, 40, 0, 0, {L(0, 20, 39, 20)}},
      {501, 40, 40, 0, {L(40, 20, 79, 20)}},
      {503, 40, 0, 0, {L(0, 20, 39, 20), L(20, 0, 20, 13), L(20, 27, 20, 39)}},
      {503, 10, 0, 0, {L(0, 5, 9, 5), L(5, 0, 5, 3), L(5, 7, 5, 9)}},
      {521, 40, 0, 0, {L(20, 0, 20, 20), L(20, 20, 39, 20)}},
      {512, 40, 0, 0, {L(0, 20, 39, 20), L(20, 39, 20, 20)}},
      {611, 40, 0, 0,
       {L(27, 20, 39, 20), L(27, 20, 20, 13), L(20, 13, 20, 17), L(20, 17, 13, 17), L(13, 17, 13, 23),
        L(13, 23, 20, 23), L(20, 23, 20, 27), L(20, 27, 27, 20)}},
      {621, 40, 0, 0,
       {L(0, 20, 13, 20), L(27, 20, 20, 13), L(20, 13, 20, 17), L(20, 17, 13, 17), L(13, 17, 13, 23),
        L(13, 23, 20, 23), L(20, 23, 20, 27), L(20, 27, 27, 20)}},
      {612, 40, 0, 0,
       {L(20, 27, 20, 39), L(20, 27, 27, 20), L(27, 20, 23, 20), L(23, 20, 23, 13), L(23, 13, 17, 13),
        L(17, 13, 17, 20), L(17, 20, 13, 20), L(13, 20, 20, 27)}},
      {611, 10, 0, 0,
       {L(7, 5, 9, 5), L(7, 5, 5, 3), L(5, 3, 5, 4), L(5, 4, 3, 4), L(3, 4, 3, 6), L(3, 6, 5, 6), L(5, 6, 5, 7),
        L(5, 7, 7, 5)}},
      {614, 60, 0, 0,
       {L(30, 0, 30, 20), L(30, 20, 40, 30), L(40, 30, 35, 30), L(35, 30, 35, 40), L(35, 40, 25, 40),
        L(25, 40, 25, 30), L(25, 30, 20, 30), L(20, 30, 30, 20)}},
  };
  // Compares exactly: count, order and every argument must match; describe(got) prints the actual
  // list on failure.
  for (const ExactCase& c : cases) {
    const std::vector<SymbolCall> got = calls_of(c.code, c.cell, c.x, c.y);
    EXPECT_EQ(got, c.calls) << "code " << c.code << " at " << c.cell << " px, (" << c.x << ", " << c.y
                            << "): " << describe(got);
  }
}

// Parts of symbols: the listed operations occur in this order among the symbol's operations.
TEST_F(SymbolCoordinates, SymbolsContainTheseOperationsInOrder) {
  // Only partial expectations here: other calls may come before, after or between the listed ones.
  const std::vector<ExactCase> cases = {
      // 101: heads of radius 59 around (60, 76) and (60, 124); the erased square covers rows 40..159.
      {101, 40, 0, 0, {C(60, 76, 59), C(60, 124, 59), M(0), E(0, 40, 120, 120), M(4)}},
      // 121: the upper jacket joints rise from 50 to 44, the lower ones fall from 150 to 158.
      {121, 40, 0, 0, {L(9, 50, 14, 44), L(111, 50, 106, 44), L(9, 150, 14, 158), L(111, 150, 106, 158)}},
      // 151: two erase boxes between the mode steps; the second reaches 12 columns past the footprint.
      {151, 40, 0, 0, {M(0), E(0, 40, 120, 142), E(0, 40, 132, 60), M(4)}},
      // 151 at 10: the bottom nozzle line has equal ends.
      {151, 10, 0, 0, {L(15, 49, 15, 49)}},
      // 251
      {251, 40, 0, 0,
       {C(78, 60, 59), C(122, 60, 59), M(0), E(28, 0, 144, 120), M(4), L(29, 30, 171, 30), L(29, 90, 171, 90),
        L(0, 60, 18, 60), L(181, 60, 199, 60)}},
      // 281: its own connection lines, not the reflection of 251's.
      {281, 40, 0, 0, {M(0), E(0, 28, 120, 144), M(4), L(60, 0, 60, 18), L(60, 182, 60, 199)}},
      // 281: nozzles left-upper, left-lower, right-upper, right-lower.
      {281, 40, 0, 0, {L(4, 60, 30, 60), L(4, 140, 30, 140), L(90, 60, 116, 60), L(90, 140, 116, 140)}},
      // 251 at 10: the lower nozzles draw both cross lines on the last row.
      {251, 10, 0, 0, {L(14, 29, 16, 29), L(14, 29, 16, 29), L(34, 29, 36, 29), L(34, 29, 36, 29)}},
      // 221: rectangle corners, crossing lines, connection lines to x = 79.
      {221, 40, 0, 0,
       {L(0, 20, 27, 20), L(20, 10, 60, 10), L(60, 10, 60, 70), L(60, 70, 20, 70), L(20, 70, 20, 10),
        L(27, 20, 53, 60), L(0, 60, 27, 60), L(27, 60, 53, 20), L(53, 20, 79, 20), L(53, 60, 79, 60)}},
      // Heaters at 13 px: the centre offset alternates between 7 and 6, radius 4.
      {231, 13, 13, 0, {C(20, 6, 4)}},
      {231, 13, 26, 0, {C(32, 6, 4)}},
      // Cooler at 10: the two short bars are single pixels.
      {241, 10, 0, 0, {L(5, 4, 5, 4), L(5, 6, 5, 6)}},
      {312, 40, 0, 0, {L(20, 33, 33, 19), L(20, 33, 7, 21)}},
      {331, 40, 0, 0, {B(13, 16, 8, 8), L(0, 20, 7, 20), L(33, 20, 39, 20)}},
      {332, 40, 0, 0, {B(16, 13, 8, 8), L(20, 0, 20, 6), L(20, 33, 20, 39)}},
      {352, 40, 0, 0, {L(16, 15, 20, 17), L(20, 17, 24, 15)}},
      {354, 40, 0, 0, {L(15, 25, 20, 23), L(20, 23, 25, 25)}},
      // Valves with actuator: stem, actuator circle, and the V of the valve.
      {403, 40, 0, 0, {L(27, 20, 39, 20), L(20, 20, 20, 13), C(20, 10, 4), L(17, 23, 20, 26), L(23, 23, 20, 26)}},
      {404, 40, 0, 0, {L(20, 27, 20, 39), L(13, 20, 20, 20), C(10, 20, 4), L(23, 17, 26, 20), L(23, 23, 26, 20)}},
      {411, 40, 0, 0, {L(13, 16, 18, 18), L(13, 24, 18, 22), L(22, 18, 27, 16), L(22, 22, 27, 24), C(20, 20, 3)}},
      {413, 40, 0, 0, {C(20, 20, 3), L(20, 17, 20, 13), C(20, 10, 4)}},
      {414, 40, 0, 0, {C(20, 20, 3), L(13, 20, 17, 20), C(10, 20, 4)}},
      {421, 40, 0, 0, {L(27, 20, 39, 20), B(19, 16, 2, 8), B(20, 16, 1, 8)}},
      {421, 60, 0, 0, {B(29, 24, 3, 12), B(30, 24, 2, 12)}},
      {422, 40, 0, 0, {B(16, 19, 8, 2), B(16, 20, 8, 1)}},
      {431, 40, 0, 0, {L(0, 20, 13, 20), L(27, 20, 39, 20), L(16, 23, 24, 17), B(13, 16, 13, 9), C(20, 20, 1)}},
      {431, 60, 0, 0, {L(40, 30, 59, 30), B(20, 23, 20, 13)}},
      {432, 40, 0, 0, {L(23, 24, 17, 16), B(16, 13, 9, 13)}},
      {433, 40, 0, 0, {C(20, 20, 1), L(20, 16, 20, 13), C(20, 10, 4)}},
      {434, 40, 0, 0, {C(20, 20, 1), L(13, 20, 16, 20), C(10, 20, 4)}},
      // Actuator circle at 10 px: y + 2.5 goes to the even pixel.
      {403, 10, 0, 0, {C(5, 2, 1)}},
      {403, 10, 0, 10, {C(5, 12, 1)}},
      {404, 10, 0, 0, {C(2, 5, 1)}},
      {444, 40, 0, 0, {C(16, 27, 2), C(16, 27, 2), C(16, 27, 1)}},
      {443, 40, 0, 0, {C(27, 16, 2), C(27, 16, 2), C(27, 16, 1)}},
      {453, 40, 0, 0, {L(25, 16, 13, 23), B(13, 16, 13, 9), C(27, 16, 2)}},
      {454, 40, 0, 0, {L(22, 13, 16, 25), B(16, 13, 9, 13), C(16, 27, 2)}},
      {441, 10, 0, 0, {C(3, 4, 1), C(3, 4, 0), C(3, 4, 0)}},
      {441, 60, 0, 0, {C(20, 23, 4), C(20, 23, 2), C(20, 23, 2)}},
      // The single-precision 1.9: 9.4999999 at 15 px rounds to 9, not to the even 10.
      {451, 15, 0, 0, {L(5, 6, 9, 9)}},
      {453, 15, 0, 0, {L(9, 6, 5, 9)}},
      {452, 15, 0, 0, {L(6, 5, 9, 9)}},
      {454, 15, 0, 0, {L(8, 5, 6, 9)}},
      {451, 15, 30, 15, {L(35, 21, 39, 24)}},
      {463, 40, 0, 0, {L(14, 18, 22, 26), L(14, 18, 22, 26)}},
      {464, 40, 0, 0, {L(14, 22, 22, 14), L(14, 22, 22, 14)}},
      {461, 10, 0, 0, {C(5, 5, 2), L(4, 6, 6, 4), L(4, 6, 6, 4), L(5, 7, 7, 5), L(5, 7, 7, 5)}},
      {471, 18, 0, 0, {L(9, 10, 9, 10)}},
      {481, 40, 0, 0, {C(20, 20, 4)}},
      {481, 10, 0, 0, {C(5, 5, 1)}},
      {482, 60, 0, 0, {C(30, 30, 6)}},
      // At 41 px the axis of 611 lies on the even one of the two middle rows or columns.
      {611, 41, 0, 0, {L(27, 20, 40, 20)}},
      {611, 41, 0, 41, {L(27, 62, 40, 62)}},
      {611, 41, 41, 0, {L(68, 20, 62, 14)}},
  };
  // Each case must appear as an ordered subsequence of the symbol's calls; equal neighbours, as in
  // the repeated circles of 441, must both be present.
  for (const ExactCase& c : cases) {
    const std::vector<SymbolCall> got = calls_of(c.code, c.cell, c.x, c.y);
    // On failure, both the wanted and the actual lists are printed.
    EXPECT_TRUE(contains_in_order(got, c.calls))
        << "code " << c.code << " at " << c.cell << " px, (" << c.x << ", " << c.y << ")\n want " << describe(c.calls)
        << "\n got  " << describe(got);
  }
}

// For 421 the last call is the inner box (B(20, 16, 1, 8) at 40 px), whose width slot args[2]
// stays 0 at 10 to 18 px. For 431 the last call is the disc-centre circle, whose radius stays 0 at
// 10 to 16 px.
TEST_F(SymbolCoordinates, GateValveAndButterflyValveKeepSizesOfZeroAtSmallZooms) {
  for (int cell = 10; cell <= 18; ++cell) {
    const std::vector<SymbolCall> got = calls_of(421, static_cast<float>(cell), 0, 0);
    EXPECT_EQ(got.back().args[2], 0) << cell;
  }
  // 19 px is the first size at which the box width reaches 1.
  EXPECT_EQ(calls_of(421, 19, 0, 0).back().args[2], 1);
  for (int cell = 10; cell <= 16; ++cell) {
    // The kind is checked first, so that args[2] really is a radius.
    const SymbolCall disc_centre = calls_of(431, static_cast<float>(cell), 0, 0).back();
    EXPECT_EQ(disc_centre.kind, SymbolCallKind::CIRCLE);
    EXPECT_EQ(disc_centre.args[2], 0) << cell;
  }
  // 17 px is the first size at which the radius reaches 1.
  EXPECT_EQ(calls_of(431, 17, 0, 0).back().args[2], 1);
}

// In 433 and 434 the stem is the second-to-last call, just before the actuator circle, as in L(20,
// 16, 20, 13) then C(20, 10, 4) at 40 px.
TEST_F(SymbolCoordinates, ButterflyValveStemIsOnePixelAtElevenAndFourteen) {
  for (float cell : {11.0f, 14.0f}) {
    const std::vector<SymbolCall> h = calls_of(433, cell, 0, 0);
    // 433's stem is vertical, so equal y ends mean it shrinks to a single pixel.
    const SymbolCall stem = h[h.size() - 2];
    EXPECT_EQ(stem.args[1], stem.args[3]) << cell;
    // 434's stem is horizontal, so here the x ends are the ones compared.
    const std::vector<SymbolCall> v = calls_of(434, cell, 0, 0);
    const SymbolCall vstem = v[v.size() - 2];
    EXPECT_EQ(vstem.args[0], vstem.args[2]) << cell;
  }
}

// Four families of four consecutive codes; at 60 px each one's first call must be the circle
// centred at (30, 30) with radius 20.
TEST_F(SymbolCoordinates, EveryPumpCircleHasRadiusTwentyAtSixty) {
  for (int family : {311, 331, 351, 371})
    for (int member = 0; member < 4; ++member)
      EXPECT_EQ(calls_of(family + member, 60, 0, 0).front(), C(30, 30, 20)) << family + member;
}

// Expected marker for one code and cell size: the last three calls, all pixels.
struct MarkerCase {
  int code;
  float cell;
  std::vector<SymbolCall> pixels;
};

// For 311 at 40 px, for example, the marker pixels sit at (29, 35), (32, 35) and (36, 35).
TEST_F(SymbolCoordinates, DataMarkerPixels) {
  const std::vector<MarkerCase> cases = {
      {311, 40, {P(29, 35), P(32, 35), P(36, 35)}},
      {311, 10, {P(7, 9), P(8, 9), P(9, 9)}},
      {101, 40, {P(101, 188), P(105, 188), P(109, 188)}},
      {401, 40, {P(22, 32), P(26, 32), P(30, 32)}},
      {402, 40, {P(24, 32), P(28, 32), P(31, 32)}},
      {501, 40, {P(25, 30), P(29, 30), P(32, 30)}},
  };
  for (const MarkerCase& c : cases) {
    // The same symbol drawn without and with the marker text, so the two outputs can be compared.
    const std::vector<SymbolCall> plain = calls_of(c.code, c.cell, 0, 0);
    std::vector<SymbolCall> with = calls_of(c.code, c.cell, 0, 0, KEY_WITH_DATA);
    // The marker adds exactly three calls, with nothing else changed in count.
    ASSERT_EQ(with.size(), plain.size() + 3) << c.code;
    // The symbol's own calls stay the same and come first, so the marker is drawn on top of them.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), with.begin())) << c.code;
    // The appended tail must be exactly the listed pixels.
    EXPECT_EQ(std::vector<SymbolCall>(with.end() - 3, with.end()), c.pixels) << c.code << " at " << c.cell;
  }
}

// 311 at 40 px has four calls (one circle, three lines), so a size of 4 means no marker pixels
// were added.
TEST_F(SymbolCoordinates, MarkerOnlyForTheExactTextAndCodesOfAGroup) {
  // Only the exact text asks for the marker.
  for (std::string_view text : {"", "mit statischen Daten", "mit Daten ", "Mit Daten"})
    EXPECT_EQ(calls_of(311, 40, 0, 0, text).size(), 4u) << text;
  // Crossings and elbows draw their symbol and no marker.
  for (int code : {503, 504, 521, 522, 523, 524}) {
    // Crossings and elbows still draw something, but no PIXEL call may appear even with the marker
    // text.
    const std::vector<SymbolCall> got = calls_of(code, 40, 0, 0, KEY_WITH_DATA);
    EXPECT_FALSE(got.empty()) << code;
    EXPECT_TRUE(std::none_of(got.begin(), got.end(), [](const SymbolCall& c) { return c.kind == SymbolCallKind::PIXEL; }))
        << code;
  }
  // Codes without a symbol draw nothing, also with the marker text.
  for (int code : {0, 102, 107, 115, 122, 165, 195, 209, 224, 265, 295, 315, 505, 701, 704, 800, -5, 30000})
    EXPECT_TRUE(calls_of(code, 40, 0, 0, KEY_WITH_DATA).empty()) << code;
}

// symbol_codes lists the codes that have a symbol. Drawing all of them at 40 px with the marker
// text gives fixed totals for each kind.
TEST_F(SymbolCoordinates, EightyCodesWithTheirPrimitiveCounts) {
  const std::vector<int>& codes = symbol_codes();
  EXPECT_EQ(codes.size(), 80u);
  int lines = 0, circles = 0, boxes = 0, erases = 0, modes = 0, pixels = 0;
  for (int code : codes) {
    // With KEY_WITH_DATA, so the pixel total also counts the markers.
    for (const SymbolCall& c : calls_of(code, 40, 0, 0, KEY_WITH_DATA)) {
      switch (c.kind) {
        case SymbolCallKind::LINE: ++lines; break;
        case SymbolCallKind::CIRCLE: ++circles; break;
        case SymbolCallKind::BOX: ++boxes; break;
        case SymbolCallKind::ERASE: ++erases; break;
        case SymbolCallKind::MODE: ++modes; break;
        case SymbolCallKind::PIXEL: ++pixels; break;
      }
    }
  }
  EXPECT_EQ(lines, 528);
  EXPECT_EQ(circles, 79);
  EXPECT_EQ(boxes, 28);
  EXPECT_EQ(erases, 7);
  EXPECT_EQ(modes, 12);  // two per erase-box group of the six large symbols
  EXPECT_EQ(pixels, 3 * 74);  // every code but the crossings and elbows has a marker
}

// Per-code counts at 40 px without the marker; codes that share a count, such as 401 and 402, draw
// the same number of each kind.
TEST_F(SymbolCoordinates, ValveFamiliesDrawTheirCountsOfLinesCirclesAndBoxes) {
  struct Count {
    int code, lines, circles, boxes;
  };
  const Count counts[] = {{401, 6, 0, 0}, {402, 6, 0, 0}, {403, 9, 1, 0}, {404, 9, 1, 0}, {411, 8, 1, 0},
                          {412, 8, 1, 0}, {413, 9, 2, 0}, {414, 9, 2, 0}, {421, 6, 0, 2}, {422, 6, 0, 2},
                          {423, 7, 1, 2}, {424, 7, 1, 2}, {431, 3, 1, 1}, {432, 3, 1, 1}, {433, 4, 2, 1},
                          {434, 4, 2, 1}};
  for (const Count& c : counts) {
    const std::vector<SymbolCall> got = calls_of(c.code, 40, 0, 0);
    // n counts the recorded calls of one kind.
    auto n = [&got](SymbolCallKind k) { return std::count_if(got.begin(), got.end(), [k](const SymbolCall& s) { return s.kind == k; }); };
    EXPECT_EQ(n(SymbolCallKind::LINE), c.lines) << c.code;
    EXPECT_EQ(n(SymbolCallKind::CIRCLE), c.circles) << c.code;
    EXPECT_EQ(n(SymbolCallKind::BOX), c.boxes) << c.code;
  }
}

// The pumps, fans, compressors, strainers and sight glasses stay inside their cell at every zoom.
TEST_F(SymbolCoordinates, OneCellMachinesStayInsideTheirCell) {
  // Four families of four codes plus sixteen single codes: thirty-two codes in total.
  std::vector<int> codes;
  for (int family : {311, 331, 351, 371})
    for (int m = 0; m < 4; ++m) codes.push_back(family + m);
  for (int code : {471, 472, 481, 482, 501, 502, 503, 504, 511, 512, 513, 514, 521, 522, 523, 524}) codes.push_back(code);
  for (int code : codes) {
    // Every whole cell size from 10 to 60 px, with the anchor at (0, 0), so the cell spans 0 to
    // cell - 1.
    for (int cell = 10; cell <= 60; ++cell) {
      for (const SymbolCall& c : calls_of(code, static_cast<float>(cell), 0, 0)) {
        // Inclusive pixel bounds of the current call.
        int lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
        switch (c.kind) {
          case SymbolCallKind::LINE:
            // A line covers both of its end points, so the bounds are the min and max on each
            // axis.
            lo_x = std::min(c.args[0], c.args[2]); hi_x = std::max(c.args[0], c.args[2]);
            lo_y = std::min(c.args[1], c.args[3]); hi_y = std::max(c.args[1], c.args[3]);
            break;
          case SymbolCallKind::CIRCLE:
            // A circle reaches one radius from its centre in each direction.
            lo_x = c.args[0] - c.args[2]; hi_x = c.args[0] + c.args[2];
            lo_y = c.args[1] - c.args[2]; hi_y = c.args[1] + c.args[2];
            break;
          case SymbolCallKind::BOX:
            // A box of width w from x covers x to x + w - 1. With width 0, hi ends below lo, and
            // the check still passes as long as lo lies inside the cell.
            lo_x = c.args[0]; hi_x = c.args[0] + c.args[2] - 1;
            lo_y = c.args[1]; hi_y = c.args[1] + c.args[3] - 1;
            break;
          // Erase, mode and pixel calls are skipped; continue moves on to the next call in the
          // inner loop.
          default:
            continue;
        }
        // Every drawn pixel must lie within columns and rows 0 to cell - 1.
        EXPECT_TRUE(lo_x >= 0 && lo_y >= 0 && hi_x < cell && hi_y < cell)
            << "code " << code << " at " << cell << " px: " << describe(c);
      }
    }
  }
}

}  // namespace
}  // namespace veskaro
