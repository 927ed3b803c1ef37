// The connection side maps built from small sheets.

#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/side_maps.h"

namespace veskaro {
namespace {

int sides_at(int x, int y) {
  return (port_top(x, y) ? SIDE_TOP : 0) | (port_right(x, y) ? SIDE_RIGHT : 0) |
         (port_bottom(x, y) ? SIDE_BOTTOM : 0) | (port_left(x, y) ? SIDE_LEFT : 0);
}

int marked_cells() {
  int n = 0;
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) n += sides_at(x, y) != 0;
  return n;
}

TEST(SideMaps, EmptySheetHasNoMarks) {
  load_sheet({});
  EXPECT_EQ(marked_cells(), 0);
}

TEST(SideMaps, OneCellComponentsGetTheirFixedSides) {
  struct Case {
    int code, sides;
  };
  const Case cases[] = {
      {231, SIDE_LEFT | SIDE_RIGHT},  {245, SIDE_TOP | SIDE_BOTTOM},   {403, SIDE_LEFT | SIDE_RIGHT},
      {454, SIDE_TOP | SIDE_BOTTOM},  {503, 15},                       {511, SIDE_TOP | SIDE_RIGHT | SIDE_BOTTOM},
      {514, SIDE_TOP | SIDE_RIGHT | SIDE_LEFT}, {523, SIDE_LEFT | SIDE_BOTTOM}, {612, SIDE_BOTTOM},
      {621, SIDE_LEFT},               {624, SIDE_BOTTOM},              {701, 0},
  };
  for (const Case& c : cases) {
    load_sheet({{50, 50, c.code}});
    EXPECT_EQ(sides_at(50, 50), c.sides) << "code " << c.code;
  }
}

TEST(SideMaps, VesselNozzlesOnlyWhereALineIsDrawnUpToThem) {
  load_sheet({{10, 10, 101}});
  EXPECT_EQ(marked_cells(), 0);

  // A pipe ending above the middle column gives the top nozzle its mark; one beside the vessel
  // gives it nothing.
  load_sheet({{10, 10, 101}, {11, 9, 502}, {9, 12, 501}});
  EXPECT_EQ(sides_at(11, 10), SIDE_TOP);
  EXPECT_EQ(sides_at(10, 12), 0);
  EXPECT_EQ(sides_at(11, 14), 0);
}

TEST(SideMaps, ExchangerPortsExistAlone) {
  load_sheet({{10, 10, 201}, {20, 10, 221}, {30, 10, 151}});
  EXPECT_EQ(sides_at(11, 10), SIDE_TOP);
  EXPECT_EQ(sides_at(12, 11), SIDE_RIGHT);
  EXPECT_EQ(sides_at(11, 12), SIDE_BOTTOM);
  EXPECT_EQ(sides_at(10, 11), SIDE_LEFT);
  EXPECT_EQ(sides_at(20, 10), SIDE_LEFT);
  EXPECT_EQ(sides_at(20, 11), SIDE_LEFT);
  EXPECT_EQ(sides_at(21, 10), SIDE_RIGHT);
  EXPECT_EQ(sides_at(21, 11), SIDE_RIGHT);
  // The evaporator/condenser always has its nozzles, its coil only where lines are drawn.
  EXPECT_EQ(sides_at(31, 10), SIDE_TOP);
  EXPECT_EQ(sides_at(31, 14), SIDE_BOTTOM);
  EXPECT_EQ(sides_at(30, 13), 0);
}

TEST(SideMaps, ConditionalPortFacingAnExchangerAboveIt) {
  // The exchanger's anchor comes first in the scan, so the vessel's top nozzle sees its mark.
  load_sheet({{10, 5, 201}, {10, 8, 101}});
  EXPECT_EQ(sides_at(11, 8), SIDE_TOP);
}

TEST(SideMaps, ComponentsAtTheBorderStayOnTheGrid) {
  load_sheet({{0, 0, 503}, {200, 200, 503}, {198, 196, 101}, {199, 195, 502}});
  EXPECT_EQ(sides_at(0, 0), 15);
  EXPECT_EQ(sides_at(199, 196), SIDE_TOP);
}

}  // namespace
}  // namespace veskaro
