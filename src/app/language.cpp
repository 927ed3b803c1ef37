// The texts of the three language tables in German, Spanish and English, and the routines that
// copy one language into the tables.
#include "app/language.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"

namespace veskaro {

namespace {

// Texts of one entry in the three languages.
struct Texts {
  // These views refer to the string literals in this file's tables, which last for the whole run,
  // so pick can hand them on as views.
  std::string_view german;
  std::string_view spanish;
  std::string_view english;
};

// The language is read again at every call, so filling the tables again after ui_language changes
// picks the new language.
std::string_view pick(const Texts& t) { return text_in_language(t.german, t.spanish, t.english); }

// The codes that share one name (0 ends the list), and the name.
struct ComponentNameRow {
  // Rows list up to four codes. Unlisted slots of the std::array are zero from aggregate
  // initialisation, and the fill loop skips them because it writes only codes above 0.
  std::array<std::int16_t, 4> codes;
  // A single name serves every code in the row, so in English the codes 201, 221, 251 and 281 all
  // become "Heat exchanger".
  Texts name;
};

// 152 and 153 are no component codes: the item list names an evaporator/condenser by its mode
// with them.
const ComponentNameRow component_name_rows[] = {
    {{101, 181}, {"Behälter", "Tanque", "Vessel"}},
    {{121}, {"Behälter mit Heizmantel", "Tanque con camisa", "Vessel with heating jacket"}},
    {{151}, {"Verdampfer/Kondensator", "Evaporador/Condensador", "Evaporator/Condenser"}},
    {{152}, {"Verdampfer", "Evaporador", "Evaporator"}},
    {{153}, {"Kondensator", "Condensador", "Condenser"}},
    {{201, 221, 251, 281}, {"Wärmetauscher", "Intercambiador de calor", "Heat exchanger"}},
    {{231, 235}, {"Erhitzer", "Calentador", "Heater"}},
    {{241, 245}, {"Kühler", "Enfriador", "Cooler"}},
    {{311, 312, 313, 314}, {"Kreiselpumpe", "Bomba centrífuga", "Centrifugal pump"}},
    {{331, 332, 333, 334}, {"Verdrängerpumpe", "Bomba de desplazamiento", "Displacement pump"}},
    {{351, 352, 353, 354}, {"Ventilator", "Ventilador", "Fan"}},
    {{371, 372, 373, 374}, {"Kompressor", "Compressor", "Compressor"}},
    {{401, 402}, {"Ventil", "Válvula", "Valve"}},
    {{403, 404}, {"Ventil mit Antrieb", "Válvula con actuador", "Valve with actuator"}},
    {{411, 412}, {"Kugelhahn", "Válvula de bola", "Ball valve"}},
    {{413, 414}, {"Kugelhahn mit Antrieb", "Válvula de bola con actuador", "Ball valve with actuator"}},
    {{421, 422}, {"Schieber", "Válvula de compuerta", "Gate valve"}},
    {{423, 424}, {"Schieber mit Antrieb", "Válvula de compuerta con actuador", "Gate valve with actuator"}},
    {{431, 432}, {"Klappe", "Válvula mariposa", "Butterfly valve"}},
    {{433, 434}, {"Klappe mit Antrieb", "Válvula mariposa con actuador", "Butterfly valve with actuator"}},
    {{441, 442, 443, 444}, {"Rückschlagventil", "Válvula de retención", "Non return valve"}},
    {{451, 452, 453, 454}, {"Rückschlagklappe", "Válvula de retención", "Check valve"}},
    {{461, 462, 463, 464}, {"Kondensatableiter", "Trampa de vapor", "Stea trap"}},
    {{471, 472}, {"Schmutzfänger", "Filtro", "Strainer"}},
    {{481, 482}, {"Schauglas", "Mirilla", "Sight glas"}},
    {{501, 502, 503, 504}, {"Rohrleitung", "Tubería", "Pipe"}},
    {{511, 512, 513, 514}, {"T-Stück", "Te", "Tee"}},
    {{521, 522, 523, 524}, {"Bogen", "Codo", "Elbow"}},
    {{611, 612, 613, 614}, {"Eingang", "Entrada", "Inlet"}},
    {{621, 622, 623, 624}, {"Ausgang", "Salida", "Outlet"}},
    {{701}, {"Messgerät", "Calibre", "Measurement Device"}},
};

// Labels of fields 0..31, by field.
const Texts field_label_rows[] = {
    {"Bauteil Nr.", "Parte Nr.", "Item No."},
    {"Nennweite", "Diámetro", "Diameter"},
    {"Druck", "Presión", "Pressure"},
    {"Temperatur", "Temperatura", "Temperature"},
    {"Volumenstrom", "Caudal de volumen", "Volumetric flow"},
    {"Massenstrom", "Caudal de masa", "Mass flow"},
    {"Geschwindigkeit", "Velocidad", "Speed"},
    {"kv-Wert", "Coeficiente de caudal kv", "cv-value"},
    {"Länge der Rohrleitung", "Longitud de tubería", "Lengh of pipe"},
    {"Dichte im Betriebszust.", "Densidad", "Density"},
    {"k-Wert", "Coeficiente transf. térmica", "Heat-transfer coefficient"},
    {"Kinematische Viskosität", "Viscosidad cinemática", "Kinematic viscosity"},
    {"Dynamische Viskosität", "Viscosidad dinámica", "Dynamic viscosity"},
    {"Wärmeübertragungsfläche", "Área de transf. de calor", "Heat-transfer area"},
    {"Wärmeleistung", "Potencia térmica", "Thermal power"},
    {"Zeta-Wert", "Coeficiente zeta", "Zeta-value"},
    {"Rohrrauhigkeit k", "Aspereza de tuberia k", "Roughness"},
    {"Adiabatenexponent x", "Exponente adiabático x", "Adiabatic exponent"},
    {"Spezifische Wärmekap.", "Capacidad espec. de calor", "Specific-heat capacity"},
    {"Normdichte", "Densidad a 0°C/1 bar", "Density at 0°C/1 bar"},
    {"Verdampfungsenthalpie", "Calor de evaporación", "Heat of evaporation"},
    {"Druck im Eingang", "Presión en la entrada", "Inlet pressure"},
    {"Druck im Ausgang", "Presión en la salida", "Outlet pressure"},
    {"Molare Wärmekapazität", "Capacidad calorífica molar", "Molar heat capacity"},
    {"Volumenstrom im Eingang", "Caudal vol. en la entrada", "Volumetric flow at inlet"},
    {"Volumenstrom im Ausgang", "Caudal vol. en la salida", "Volumetric flow at outlet"},
    {"Druck im Eingang", "Presión en la entrada", "Inlet pressure"},
    {"Druck im Ausgang", "Presión en la salida", "Outlet pressure"},
    {"van-der-Waals Konstante a", "Constante a de Van der Waals", "van-der-Waals constant a"},
    {"van-der-Waals Konstante b", "Constante b de Van der Waals", "van-der-Waals constant b"},
    {"Medium", "Fluido", "Fluid"},
    {"Zustand", "Condición", "State"},
};
// Adding or removing a row breaks the build, which keeps row k tied to field k.
static_assert(std::size(field_label_rows) == 32, "fields 0..31 have a label");

// Medium names by [medium][state], padded with blanks to the width of the language's medium
// list: 11 characters in German and English, 14 in Spanish. [0][0] is no medium.
struct MediumNameRow {
  // The medium and state are the two indexes into medium_names where this row's name is written.
  int medium;
  int state;
  Texts name;
};
// Only these eleven pairs are written. For example, medium 1 has states 5, 6 and 8, and every
// other pair such as [1][0] or [2][5] keeps whatever it held before.
const MediumNameRow medium_name_rows[] = {
    {0, 0, {"           ", "              ", "           "}},
    {1, 5, {"Wasser     ", "Agua          ", "Water      "}},
    {1, 6, {"Kondensat  ", "Condensado    ", "Condensate "}},
    {1, 8, {"Sattdampf  ", "Vapor saturado", "Sat. Steam "}},
    {3, 5, {"Thermalöl  ", "Aceite térmico", "Therm.oil  "}},
    {4, 9, {"Luft       ", "Aire          ", "Air        "}},
    {5, 9, {"CO2        ", "CO2           ", "CO2        "}},
    {6, 9, {"N2         ", "N2            ", "N2         "}},
    {7, 9, {"O2         ", "O2            ", "O2         "}},
    {8, 9, {"He         ", "He            ", "He         "}},
    {9, 9, {"H2         ", "H2            ", "H2         "}},
};

}  // namespace

// Compares ui_language with the two language keys. Any other value, including an empty one,
// selects English.
Language interface_language() {
  if (ui_language == KEY_LANGUAGE_GERMAN) return Language::German;
  if (ui_language == KEY_LANGUAGE_SPANISH) return Language::Spanish;
  return Language::English;
}

// The English case breaks out to the return after the switch, so English is also the result for
// any value the switch does not name.
std::string_view text_in_language(std::string_view german, std::string_view spanish, std::string_view english) {
  switch (interface_language()) {
    case Language::German: return german;
    case Language::Spanish: return spanish;
    case Language::English: break;
  }
  return english;
}

// Reads ui_language; writes the named entries of component_names.
void fill_component_name_table() {
  // Codes that are 0 or not below component_names.size() are skipped. If a code appeared in two
  // rows, the later row's name would stay.
  for (const ComponentNameRow& row : component_name_rows)
    for (std::int16_t code : row.codes)
      if (code > 0 && code < static_cast<int>(component_names.size())) component_names[code] = pick(row.name);
}

// Reads ui_language; writes field_labels 0..31.
void fill_field_name_table() {
  // The loop stops at the shorter of the two tables, so with a field_labels of at least 32 entries
  // it writes labels 0..31 and nothing beyond.
  for (std::size_t k = 0; k < std::size(field_label_rows) && k < field_labels.size(); ++k)
    field_labels[k] = pick(field_label_rows[k]);
}

// Reads ui_language; writes the eleven named entries of medium_names.
void fill_medium_name_table() {
  // Each row sets one entry, with the padding kept, so the medium names of one language have equal
  // width in its list.
  for (const MediumNameRow& row : medium_name_rows) medium_names[row.medium][row.state] = pick(row.name);
}

}  // namespace veskaro
