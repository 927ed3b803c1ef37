// The language tables: which entries each language fills, the texts that differ by language,
// the padding of the medium names, and reads with indices from outside.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/language.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "test_support.h"

namespace veskaro {
namespace {

// Each test starts from reset_program_state, and fill_in sets the interface language and then
// fills all three tables, so a test can switch languages partway through.
class LanguageTables : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  // The language is set before the fills because they read it, as the expected names below show.
  void fill_in(std::string_view language) {
    ui_language = language;
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();
  }
};

// Characters of a UTF-8 text (the Windows-1252 width it has in a file or a list).
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  // Only bytes of the form 10xxxxxx are continuation bytes, so each UTF-8 character counts once:
  // "Thermalöl  " is 12 bytes, its ö takes two of them, and it counts as 11.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// One expected component name: the language given to fill_in, the component code, and the name the
// table must then hold.
struct NameCase {
  std::string_view language;
  int code;
  std::string expected;
};

TEST_F(LanguageTables, ComponentNamesFollowTheInterfaceLanguage) {
  const NameCase cases[] = {
      {"", 235, "Heater"},
      {"englisch", 231, "Heater"},
      {"englisch", 245, "Cooler"},
      {"Deutsch", 241, "Cooler"},  // only the exact "deutsch" selects German
      {"deutsch", 245, "Kühler"},
      {"deutsch", 181, "Behälter"},
      {"deutsch", 152, "Verdampfer"},
      {"deutsch", 153, "Kondensator"},
      {"spanisch", 471, "Filtro"},
      {"spanisch", 454, "Válvula de retención"},
      {"spanisch", 424, "Válvula de compuerta con actuador"},
      {"englisch", 464, "Stea trap"},
      {"englisch", 701, "Measurement Device"},
      {"englisch", 624, "Outlet"},
      {"deutsch", 281, "Wärmetauscher"},
  };
  // The tables are refilled for every case, so each case sees only its own language; the first
  // case shows that an empty language gives the English names.
  for (const NameCase& c : cases) {
    fill_in(c.language);
    EXPECT_EQ(component_name(c.code), c.expected) << "'" << c.language << "' code " << c.code;
  }
}

// After German, a Spanish fill must replace the German entries at the same indices rather than
// leave them in place.
TEST_F(LanguageTables, SwitchingLanguageOverwritesEveryAssignedEntry) {
  fill_in(KEY_LANGUAGE_GERMAN);
  EXPECT_EQ(component_name(471), "Schmutzfänger");
  EXPECT_EQ(field_label(9), "Dichte im Betriebszust.");
  fill_in(KEY_LANGUAGE_SPANISH);
  EXPECT_EQ(component_name(471), "Filtro");
  EXPECT_EQ(field_label(9), "Densidad");
  EXPECT_EQ(field_label(0), "Parte Nr.");
  EXPECT_EQ(field_label(31), "Condición");
  EXPECT_EQ(medium_name(3, 5), "Aceite térmico");
}

TEST_F(LanguageTables, EveryLanguageAssignsTheSameEntriesAndNoOthers) {
  // These three slots are seeded before any fill and left out of the sets below; the checks after
  // the loop show that no language writes them.
  component_names[700] = "kept";
  field_labels[32] = "kept";
  medium_names[2][2] = "kept";
  std::set<int> first_codes, first_media;
  for (std::string_view language : {KEY_LANGUAGE_GERMAN, KEY_LANGUAGE_SPANISH, KEY_LANGUAGE_ENGLISH}) {
    fill_in(language);
    std::set<int> codes, media;
    for (int code = 0; code < COMPONENT_NAME_SLOTS; ++code)
      if (!component_names[code].empty() && code != 700) codes.insert(code);
    for (int m = 0; m < MEDIUM_SLOTS; ++m)
      for (int s = 0; s < MEDIUM_SLOTS; ++s)
        if (!medium_names[m][s].empty() && !(m == 2 && s == 2)) media.insert(m * 100 + s);
    for (int k = 0; k <= 31; ++k) EXPECT_FALSE(field_labels[k].empty()) << language << " field " << k;
    // Each language holds eleven medium names besides the seeded cell.
    EXPECT_EQ(media.size(), 11u) << language;
    // The first language's sets become the reference that the later languages must match exactly.
    if (first_codes.empty()) {
      first_codes = codes;
      first_media = media;
    }
    EXPECT_EQ(codes, first_codes) << language;
    EXPECT_EQ(media, first_media) << language;
  }
  EXPECT_EQ(component_names[700], "kept");
  EXPECT_EQ(field_labels[32], "kept");
  EXPECT_EQ(medium_names[2][2], "kept");
  // Inner cells of footprints and the measuring points after the first have no name.
  for (int code : {0, 100, 102, 115, 116, 150, 154, 202, 250, 300, 500, 505, 702, 703, 704, 1000})
    EXPECT_EQ(first_codes.count(code), 0u) << code;
  EXPECT_EQ(first_codes.count(235), 1u);
  EXPECT_EQ(first_codes.count(701), 1u);
}

TEST_F(LanguageTables, MediumNamesArePaddedToTheWidthOfTheLanguage) {
  const std::pair<std::string_view, std::size_t> widths[] = {
      {KEY_LANGUAGE_GERMAN, 11}, {KEY_LANGUAGE_SPANISH, 14}, {KEY_LANGUAGE_ENGLISH, 11}};
  for (const auto& [language, width] : widths) {
    fill_in(language);
    for (int m = 0; m < MEDIUM_SLOTS; ++m)
      for (int s = 0; s < MEDIUM_SLOTS; ++s)
        if (!medium_names[m][s].empty()) {
          // Width is counted in characters, not bytes, so a name with umlauts or accents is padded
          // to the same width as a plain one.
          EXPECT_EQ(characters(medium_names[m][s]), width) << language << " [" << m << "][" << s << "]";
        }
    // Cell [0][0] holds only padding, so it is non-empty and also passes the width check above.
    EXPECT_EQ(medium_names[0][0], std::string(width, ' ')) << language;
  }
  fill_in(KEY_LANGUAGE_SPANISH);
  // "Agua" has 4 characters, so 10 spaces bring it to the Spanish width of 14.
  EXPECT_EQ(medium_name(1, 5), "Agua" + std::string(10, ' '));
  fill_in(KEY_LANGUAGE_GERMAN);
  // The text overload reads the indices from strings and returns the same padded entry as the
  // integer one.
  EXPECT_EQ(medium_name("3", "5"), "Thermalöl  ");
}

TEST_F(LanguageTables, ReadsOutsideTheTablesGiveEmptyText) {
  fill_in(KEY_LANGUAGE_ENGLISH);
  for (int code : {-1, -32768, 1001, 32767}) EXPECT_EQ(component_name(code), "") << code;
  for (int k : {-1, 32, 33, 60, 1000}) EXPECT_EQ(field_label(k), "") << k;
  EXPECT_EQ(medium_name(11, 5), "");
  EXPECT_EQ(medium_name(1, -1), "");
  EXPECT_EQ(medium_name(-1, 9), "");
  EXPECT_EQ(medium_name("1", "5"), "Water      ");
  // An index that is empty, not a number, negative, past the table, too large for an integer or
  // fractional gives empty text.
  for (const char* medium : {"", "x", "-1", "11", "99999999999999999999999", "1.5"})
    EXPECT_EQ(medium_name(medium, "5"), "") << "'" << medium << "'";
  EXPECT_EQ(medium_name("4", "99999999999999999999999"), "");
}

}  // namespace
}  // namespace veskaro
