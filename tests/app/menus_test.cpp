// The menu bar, the selection popup, the unit check marks and the menu states, read back from the
// real menu and toolbar of window 1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

// Every item of menu 1 that a menu state touches, and every button of toolbar 1.
const std::vector<int> stateful_items = {10, 11, 12, 13, 14, 15, 19, 21, 22, 24, 25, 26, 27,
                                         28, 29, 35, 54, 55, 61, 62, 63, 64, 65, 66};
// The ten buttons that SetUp puts on the toolbar, in the order they are added; disabled_buttons
// reads back exactly these ids, so a button missing here is never checked by the state tests.
const std::vector<int> toolbar_buttons = {10, 11, 13, 81, 83, 85, 88, 21, 22, 54};
// Items that the state test requires to stay enabled under every menu state, whatever the
// clipboard holds.
const std::vector<int> popup_items = {81, 83, 85, 86};

// Each test starts from a reset program with default preferences, an open window carrying a
// toolbar of the ten buttons and an empty clipboard; the menu itself exists only after a test
// calls build_in.
class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    // Defaults are applied after the reset so that the unit settings the menu checks come from the
    // defaults, not from an earlier test.
    set_default_preferences();
    // Away from the screen corner where the pointer rests, so that showing it sends no enter event.
    window_open(MAIN_MENU_WINDOW, 100, 100, 840, 620, "VESKARO", WINDOW_CAPTION);
    // The toolbar and its buttons must exist before any set_menu_state call, because the states
    // grey buttons as well as items.
    toolbar_create(MAIN_MENU_WINDOW, MAIN_TOOLBAR);
    for (int id : toolbar_buttons) toolbar_add_button(MAIN_TOOLBAR, id, TOOLBAR_IMAGE_NEW);
    // An empty clipboard is the starting case; the state cases fill it themselves when they need
    // text.
    clipboard_clear();
  }
  void TearDown() override {
    // Cleared again so that text put there by a state case does not reach the next test.
    clipboard_clear();
    window_close(MAIN_MENU_WINDOW);
  }
  // The language is stored before the build because build_main_menu takes its texts from
  // ui_language; rebuilding also drops every greyed item and re-checks the units from the
  // settings.
  void build_in(std::string_view language) {
    ui_language = language;
    build_main_menu();
  }
  // Puts every stateful item and every button into one state, so the result of a menu state shows
  // exactly which ones it changed in either direction.
  void set_all(bool disabled) {
    for (int id : stateful_items) menu_set_item_disabled(id, disabled);
    for (int id : toolbar_buttons) toolbar_set_button_disabled(MAIN_TOOLBAR, id, disabled);
  }
  std::set<int> disabled_items() const {
    std::set<int> out;
    for (int id : stateful_items)
      if (menu_is_item_disabled(id)) out.insert(id);
    return out;
  }
  std::set<int> disabled_buttons() const {
    std::set<int> out;
    for (int id : toolbar_buttons)
      if (toolbar_is_button_disabled(MAIN_TOOLBAR, id)) out.insert(id);
    return out;
  }
  // Returns the 1-based positions of the checked items of one unit group, built through
  // unit_menu_id(field, n) for n from 1 to the group's name count; a group whose setting matches
  // no name gives an empty vector.
  std::vector<int> checked_units(const UnitLabel& group) const {
    std::vector<int> out;
    for (std::size_t n = 1; n <= group.names.size(); ++n)
      if (menu_is_item_checked(unit_menu_id(group.field, static_cast<int>(n)))) out.push_back(static_cast<int>(n));
    return out;
  }
  // The chosen item is passed only through an event, so the entry is pushed and taken by
  // event_wait before uncheck_unit_menu_group runs.
  void take_menu_event(int id) {
    script_push(ScriptEntry{.code = EVENT_MENU, .window = MAIN_MENU_WINDOW, .source_id = id});
    ASSERT_EQ(event_wait(), EVENT_MENU);
  }
};

struct TextCase {
  std::string_view language;
  int id;
  std::string expected;
};

TEST_F(MainMenu, ItemsCarryTheTextsOfTheInterfaceLanguage) {
  // An empty language falls back to English; spellings such as Lengh and jacked are compared
  // exactly as the menu carries them.
  const TextCase cases[] = {
      {"deutsch", 10, "Neues Fliessbild"},
      {"spanisch", 10, "Nuevo diagrama de flujo"},
      {"", 10, "New Flow-Sheet"},
      {"deutsch", 11, "Öffnen ..."},
      {"englisch", 19, "Close VESKARO"},
      {"spanisch", 21, "Deshacer"},
      {"deutsch", 27, "Bauteile Einfügen"},
      {"deutsch", 32, "sicher ?"},
      {"englisch", 32, "sure ?"},
      {"spanisch", 35, "Borrar datos de partes azules"},
      {"deutsch", 301, "Nennweite"},
      {"spanisch", 301, "Diametro"},
      {"englisch", 308, "Lengh of pipe"},
      {"englisch", 319, "Density (at 0°C/1 bar)"},
      {"deutsch", 320, "Verdampfungsenthalpie"},
      {"englisch", 66, "Vessel with heating jacked"},
      {"spanisch", 72, "Ventana de inicio "},
      {"deutsch", 71, "Info über VESKARO"},
      {"deutsch", 81, "Blaue Bauteile ausschneiden"},
      {"englisch", 86, "Delete all data of blue parts"},
      {"spanisch", 85, "Borrar partes azules"},
      // Unit items: the German names, except the English pressure gauge units.
      {"deutsch", 4206, "bar ü"},
      {"spanisch", 4206, "bar ü"},
      {"englisch", 4206, "bar g"},
      {"englisch", 4205, "bar abs"},
      {"englisch", 4208, "psig"},
      {"englisch", 4215, "mH2O abs"},
      {"englisch", 4216, "mH2O g"},
      {"englisch", 4217, "mmH2O g"},
      {"deutsch", 4217, "mmWS ü"},
      {"englisch", 4302, "°C"},
      {"englisch", 41002, "W/m²/K"},
      {"englisch", 41212, "dyn*s/cm²"},
      {"spanisch", 41803, "Btu/lbm/°F"},
      {"englisch", 42004, "cal/lbm"},
  };
  // The menu is rebuilt for each case so that texts of the previous language cannot remain.
  for (const TextCase& c : cases) {
    build_in(c.language);
    EXPECT_EQ(menu_get_item_text(c.id), c.expected) << "'" << c.language << "' item " << c.id;
  }
}

TEST_F(MainMenu, UnitsMenuHoldsTheSeventeenGroupsWithTheirItemCounts) {
  build_in(KEY_LANGUAGE_GERMAN);
  // Fields 15 to 17 have no group in the menu; the counts add up to the 102 checked below.
  const int fields[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20};
  const int counts[] = {2, 17, 4, 13, 12, 2, 3, 2, 5, 4, 9, 12, 4, 4, 3, 2, 4};
  int total = 0;
  for (int g = 0; g < UNIT_MENU_GROUPS; ++g) {
    EXPECT_EQ(unit_labels[g].field, fields[g]);
    // The last item of each group must exist and the one after it must not, which pins each
    // group's size exactly.
    EXPECT_TRUE(menu_item_exists(unit_menu_id(fields[g], counts[g]))) << fields[g];
    EXPECT_FALSE(menu_item_exists(unit_menu_id(fields[g], counts[g] + 1))) << fields[g];
    total += counts[g];
  }
  EXPECT_EQ(total, 102);
  // As these cases read them, unit ids are 4, the field and a two-digit position: 4217 is item 17
  // of field 2, 42001 item 1 of field 20.
  for (int id : {4101, 4217, 41001, 41109, 41401, 41803, 41902, 42001}) EXPECT_TRUE(menu_item_exists(id)) << id;
  // Position 0 of field 1 and first items of fields 15, 16, 17 and 21, none of which has a group,
  // must be absent.
  for (int id : {4100, 41501, 41601, 41701, 42101}) EXPECT_FALSE(menu_item_exists(id)) << id;
}

TEST_F(MainMenu, EachUnitGroupChecksTheItemItsSettingNames) {
  // m²/s is the third name of field 11, so 41103 is checked; cal/lbm gives 42004; bar g is only
  // the English label, matches no name, and leaves the pressure group (unit_labels[1]) without a
  // check.
  unit_kinematic_viscosity = "m²/s";  // the default, third in its group
  unit_pressure = "bar g";            // an English text is no unit name
  unit_heat_of_evaporation = "cal/lbm";
  build_in(KEY_LANGUAGE_ENGLISH);
  for (int g = 0; g < UNIT_MENU_GROUPS; ++g) {
    const UnitLabel& group = unit_labels[g];
    std::vector<int> expected;
    for (std::size_t n = 0; n < group.names.size(); ++n)
      if (group.names[n] == *group.setting) expected = {static_cast<int>(n) + 1};
    EXPECT_EQ(checked_units(group), expected) << "field " << group.field;
  }
  EXPECT_TRUE(menu_is_item_checked(41103));
  EXPECT_TRUE(menu_is_item_checked(42004));
  EXPECT_EQ(checked_units(unit_labels[1]), std::vector<int>{});
}

TEST_F(MainMenu, UncheckingClearsOnlyTheGroupOfTheChosenUnitItem) {
  struct Case {
    int id;
    int cleared_field;  // 0: nothing is cleared
  };
  // Existing unit items clear only their own group; 4218, 4103 and 42005 lie past their group's
  // size, 41501 belongs to no group, and 21 and 301 are no unit items, so these clear nothing.
  const Case cases[] = {{4216, 2}, {4217, 2}, {4201, 2}, {4102, 1},  {41004, 10}, {42001, 20},
                        {4218, 0}, {4103, 0}, {42005, 0}, {41501, 0}, {21, 0},     {301, 0}};
  for (const Case& c : cases) {
    // mWS abs is a pressure name, so the pressure group starts with a check and its clearing can
    // be seen; every case rebuilds so all groups start checked.
    unit_pressure = "mWS abs";
    build_in(KEY_LANGUAGE_GERMAN);
    take_menu_event(c.id);
    uncheck_unit_menu_group();
    for (int g = 0; g < UNIT_MENU_GROUPS; ++g) {
      const UnitLabel& group = unit_labels[g];
      EXPECT_EQ(checked_units(group).empty(), group.field == c.cleared_field)
          << "item " << c.id << ", group of field " << group.field;
    }
  }
}

// The disabled items and buttons after a state applied to a menu and toolbar that were all
// enabled (or all disabled), with and without text on the clipboard.
struct StateCase {
  std::string_view keyword;
  bool start_disabled;
  bool clipboard_text;
  std::set<int> items;
  std::set<int> buttons;
};

TEST_F(MainMenu, MenuStatesGreyAndEnableExactlyTheirItemsAndButtons) {
  // All items and all buttons, the results of states that change nothing from an all-disabled
  // start.
  const std::set<int> all_items(stateful_items.begin(), stateful_items.end());
  const std::set<int> all_buttons(toolbar_buttons.begin(), toolbar_buttons.end());
  // Every stateful item except 24, 25 and 26.
  const std::set<int> window_open_items = {10, 11, 12, 13, 14, 15, 19, 21, 22, 27, 28,
                                           29, 35, 54, 55, 61, 62, 63, 64, 65, 66};
  // Items 27 and button 88 follow the clipboard: greyed without text, enabled with it; an unknown
  // keyword and MENU_STATE_CLIPBOARD_FILLED leave both starts as they were.
  const StateCase cases[] = {
      {MENU_STATE_MAIN_WINDOW_FOCUSED, false, false, {27}, {88}},
      {MENU_STATE_MAIN_WINDOW_FOCUSED, false, true, {}, {}},
      {MENU_STATE_MAIN_WINDOW_FOCUSED, true, true, {10, 11, 12, 13, 14, 15, 19, 21, 22, 24, 25, 26, 28, 29, 35, 54,
                                                    55, 61, 62, 63, 64, 65, 66},
       {10, 11, 13, 81, 83, 85, 21, 22, 54}},
      {MENU_STATE_INITIAL, false, false, {24, 25, 26, 35, 27}, {21, 22, 81, 83, 85, 88}},
      {MENU_STATE_INITIAL, false, true, {24, 25, 26, 35}, {21, 22, 81, 83, 85}},
      {MENU_STATE_SELECTION_ON, false, true, {27}, {88}},
      {MENU_STATE_SELECTION_ON, true, true, {10, 11, 12, 13, 14, 15, 19, 21, 22, 27, 28, 29, 54, 55, 61, 62, 63, 64,
                                             65, 66},
       {10, 11, 13, 88, 21, 22, 54}},
      {MENU_STATE_SELECTION_OFF, false, false, {24, 25, 26, 35, 27}, {81, 83, 85, 88}},
      {MENU_STATE_SELECTION_OFF, false, true, {24, 25, 26, 35}, {81, 83, 85}},
      {MENU_STATE_SELECTION_OFF, true, true, {10, 11, 12, 13, 14, 15, 19, 21, 22, 24, 25, 26, 28, 29, 35, 54, 55, 61,
                                              62, 63, 64, 65, 66},
       {10, 11, 13, 81, 83, 85, 21, 22, 54}},
      {MENU_STATE_DATA_WINDOW_OPENED, false, true, window_open_items, {21, 22, 10, 11, 13, 81, 83, 85, 88, 54}},
      {MENU_STATE_DATA_WINDOW_CLOSED, true, false, {21, 22, 24, 25, 26, 27, 35}, {21, 22, 81, 83, 85, 88}},
      {MENU_STATE_DATA_WINDOW_CLOSED, true, true, {21, 22, 24, 25, 26, 35}, {21, 22, 81, 83, 85}},
      {MENU_STATE_CLIPBOARD_FILLED, false, false, {}, {}},
      {MENU_STATE_CLIPBOARD_FILLED, true, true, all_items, all_buttons},
      {"irgendein Text", true, false, all_items, all_buttons},
  };
  build_in(KEY_LANGUAGE_GERMAN);
  for (const StateCase& c : cases) {
    // The journal is emptied so that states deciding Undo and Redo from it grey 21 and 22, as the
    // data-window-closed cases expect.
    undo_state = "";
    redo_state = "";
    if (c.clipboard_text) clipboard_set_text("Fitting\r\n");
    else clipboard_clear();
    set_all(c.start_disabled);
    set_menu_state(c.keyword);
    EXPECT_EQ(disabled_items(), c.items) << c.keyword << (c.clipboard_text ? " with text" : " without text");
    EXPECT_EQ(disabled_buttons(), c.buttons) << c.keyword << (c.clipboard_text ? " with text" : " without text");
    // No state may grey the popup items, whichever start and clipboard the case uses.
    for (int id : popup_items) EXPECT_FALSE(menu_is_item_disabled(id)) << c.keyword << " popup item " << id;
  }
}

// With the initial state Undo and Redo are greyed only on the toolbar; the menu items 21 and 22
// stay enabled, while 27 and 88 are greyed because SetUp left the clipboard empty.
TEST_F(MainMenu, StartUpGreysTheToolbarUndoButLeavesTheMenuItemsUsable) {
  build_in(KEY_LANGUAGE_ENGLISH);
  set_menu_state(MENU_STATE_INITIAL);
  EXPECT_TRUE(menu_is_item_disabled(27));
  EXPECT_TRUE(toolbar_is_button_disabled(MAIN_TOOLBAR, 88));
  for (int id : {24, 25, 26, 35}) EXPECT_TRUE(menu_is_item_disabled(id)) << id;
  for (int id : {21, 22}) {
    EXPECT_TRUE(toolbar_is_button_disabled(MAIN_TOOLBAR, id)) << id;
    EXPECT_FALSE(menu_is_item_disabled(id)) << id;
  }
}

// Undo and Redo after a menu state, for each journal state: the rebuilt menu followed by the
// initial state (the options dialog's OK) and the data window's closing.
struct JournalCase {
  std::string_view keyword;
  std::string_view undo;
  std::string_view redo;
  bool undo_disabled;
  bool redo_disabled;
};

// Each case sets the journal, applies its state, then MENU_STATE_SELECTION_OFF; active means
// enabled, and an empty string acts like not active.
TEST_F(MainMenu, UndoAndRedoFollowTheJournalAfterAMenuState) {
  const JournalCase cases[] = {
      {MENU_STATE_INITIAL, KEY_IS_ACTIVE, KEY_IS_NOT_ACTIVE, false, true},
      {MENU_STATE_INITIAL, KEY_IS_NOT_ACTIVE, KEY_IS_ACTIVE, true, false},
      {MENU_STATE_INITIAL, KEY_IS_ACTIVE, KEY_IS_ACTIVE, false, false},
      {MENU_STATE_INITIAL, KEY_IS_NOT_ACTIVE, KEY_IS_NOT_ACTIVE, true, true},
      {MENU_STATE_DATA_WINDOW_CLOSED, KEY_IS_ACTIVE, KEY_IS_NOT_ACTIVE, false, true},
      {MENU_STATE_DATA_WINDOW_CLOSED, KEY_IS_NOT_ACTIVE, KEY_IS_ACTIVE, true, false},
      {MENU_STATE_DATA_WINDOW_CLOSED, KEY_IS_NOT_ACTIVE, KEY_IS_NOT_ACTIVE, true, true},
      {MENU_STATE_DATA_WINDOW_CLOSED, "", "", true, true},
  };
  for (const JournalCase& c : cases) {
    build_in(KEY_LANGUAGE_GERMAN);
    undo_state = c.undo;
    redo_state = c.redo;
    // Closing is applied after opening, which greys 21 and 22, so the closing state must re-enable
    // them from the journal rather than find them enabled.
    if (c.keyword == MENU_STATE_DATA_WINDOW_CLOSED) set_menu_state(MENU_STATE_DATA_WINDOW_OPENED);
    set_menu_state(c.keyword);
    // Its own cases show SELECTION_OFF leaves 21 and 22 as they were, so after it they still show
    // what the previous state set.
    set_menu_state(MENU_STATE_SELECTION_OFF);
    const std::string where = std::string(c.keyword) + " undo '" + std::string(c.undo) + "' redo '" +
                              std::string(c.redo) + "'";
    EXPECT_EQ(menu_is_item_disabled(21), c.undo_disabled) << where;
    EXPECT_EQ(toolbar_is_button_disabled(MAIN_TOOLBAR, 21), c.undo_disabled) << where;
    EXPECT_EQ(menu_is_item_disabled(22), c.redo_disabled) << where;
    EXPECT_EQ(toolbar_is_button_disabled(MAIN_TOOLBAR, 22), c.redo_disabled) << where;
  }
}

// A rebuild after the data-window state greys items leaves none greyed, and re-checks temperature
// from the setting: K is item 4301, not the earlier 4302.
TEST_F(MainMenu, RebuildingTheMenuKeepsNoGreyedItemsAndRechecksTheUnits) {
  build_in(KEY_LANGUAGE_GERMAN);
  set_menu_state(MENU_STATE_DATA_WINDOW_OPENED);
  unit_temperature = "K";
  build_in(KEY_LANGUAGE_SPANISH);
  EXPECT_EQ(disabled_items(), std::set<int>{});
  EXPECT_TRUE(menu_is_item_checked(4301));
  EXPECT_FALSE(menu_is_item_checked(4302));
  EXPECT_EQ(menu_get_item_text(10), "Nuevo diagrama de flujo");
}

}  // namespace
}  // namespace veskaro
