#pragma once
// Shared fixture of the file tests: a fresh program state, no redraw pause, a scratch folder,
// and a small helper to put components on the sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    redraw_pause_ms = 0;
    ui_language = "englisch";
    save_question_enabled = "ja";
    main_window_title = "VESKARO 5.0 - process engineering software";
    folder_ = make_test_folder("veskaro-files-");
  }
  void TearDown() override {
    script_end();
    std::filesystem::remove_all(folder_);
  }

  std::string path_in_folder(const std::string& name) const { return (folder_ / name).string(); }

 public:

  // Writes the codes of a whole footprint (anchor code plus dy * W + dx), as the editor does.
  static void put_component(int x, int y, int code) {
    const int w = footprint_columns(code);
    const int h = footprint_rows(code);
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) flow_sheet_grid[x + dx][y + dy] = static_cast<ComponentCode>(code + dy * w + dx);
  }

  // Every occupied cell lies off row and column 0, and every code inside a footprint has its
  // anchor on the grid, holding the anchor code.
  static void expect_grid_consistent() {
    for (int x = 0; x < GRID_SIZE; ++x) {
      for (int y = 0; y < GRID_SIZE; ++y) {
        const int code = flow_sheet_grid[x][y];
        if (code == 0) continue;
        EXPECT_TRUE(x >= 1 && y >= 1) << "cell " << x << "," << y;
        for (int base : MULTI_CELL_CODES) {
          const int w = footprint_columns(base);
          if (code > base && code < base + w * footprint_rows(base)) {
            const int ax = x - (code - base) % w;
            const int ay = y - (code - base) / w;
            ASSERT_TRUE(cell_on_grid(ax, ay)) << "cell " << x << "," << y << " code " << code;
            EXPECT_EQ(flow_sheet_grid[ax][ay], base) << "cell " << x << "," << y << " code " << code;
          }
          if (code == base) EXPECT_TRUE(footprint_on_grid(base, x, y)) << "anchor " << x << "," << y;
        }
      }
    }
  }

 protected:
  std::filesystem::path folder_;
};

}  // namespace veskaro
