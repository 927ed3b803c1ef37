// The message window and the message table.
#include "app/messages.h"

#include <algorithm>
#include <climits>

#include "app/language.h"
#include "app/model/model.h"
#include "editing/component_colour.h"
#include "platform/platform.h"
#include "app/startup.h"
#include "view/view.h"

namespace veskaro {

// The file name shown by the file messages, without its directory. show_file_message sets it,
// together with the reason and the copy below, before message_text reads them, and it keeps its
// value until the next file message.
std::string message_file_name;
// The text that fills the second "{}" of the INSERT_FILE_AND_REASON messages, after the file name
// has filled the first.
std::string message_file_reason;
// Used only by MESSAGE_FILE_NOT_SAVED. When it is not empty, the damaged-file sentence is appended
// with this name in its "{}". show_file_message clears it after the message, so a later message
// cannot show a stale copy.
std::string message_file_copy;

// The screen position of the message window. (0, 0) means it has not been placed yet, and the next
// message then computes a spot near the bottom of the main window. After each event the position
// is read back from the window, so the next message opens where the user left the last one.
std::int16_t message_window_x = 0;
std::int16_t message_window_y = 0;

// These fields record the last message shown: its number, its mark, its two cells and its text.
// run_message_window writes them before the window opens, and reset_shown_messages sets them back
// to zero and empty.
int last_shown_message_number = 0;
int last_shown_message_mark = 0;
int last_shown_message_x1 = 0;
int last_shown_message_y1 = 0;
int last_shown_message_x2 = 0;
int last_shown_message_y2 = 0;
std::string last_shown_message_text;
// Counts the messages shown since the last reset_shown_messages, file messages included, because
// every message passes through run_message_window.
int shown_message_count = 0;

namespace {

// What a text takes in place of its "{}" (the file messages: the file, then the reason).
enum Insertion { INSERT_NONE, INSERT_FIELD_LABEL, INSERT_COMPONENT_NAME, INSERT_FILE_AND_REASON, INSERT_FILE_NAME };

// One row of the table. find_message scans the table in order and returns the first row with a
// matching number, so a second row with the same number would never be shown. Each language text
// has the "{}" slots its insertion kind fills: none, one, or two for the file-and-reason messages.
struct MessageEntry {
  int number;
  Insertion insertion;
  const char* german;
  const char* spanish;
  const char* english;
};

// Every message except the connection messages, which are built from the family table below.
constexpr MessageEntry MESSAGE_TABLE[] = {
    // Flow directions and connections
    {8, INSERT_NONE, "Die Strömungsrichtung ist in dieser Rohrleitung nicht definiert",
     "La dirección del flujo en esta tubería no está definido", "The direction of flow is not defined in this line"},
    {9, INSERT_NONE, "In dieser Rohrleitung sind unterschiedliche Strömungsrichtungen",
     "En esta tubería hay diferentes direcciones del flujo", "There are different flow directions in this line"},
    {10, INSERT_NONE, "Mir fehlt ein Eingang zu dieser Stelle", "Me falta una entrada a este punto",
     "I'm missing an inlet to this point"},
    {11, INSERT_NONE, "Mir fehlt ein Ausgang von dieser Stelle", "Me falta una salida de este punto",
     "I'm missing an outlet from this point"},
    {16, INSERT_NONE, "Bitte die Anschlüsse dieses Wärmetauschers prüfen",
     "Por favor, compruebe las conexiones de este intercambiador de calor",
     "Please check the connections of this heat exchanger"},
    {18, INSERT_NONE, "Bitte hier dazwischen ein gerades Stück Rohrleitung einbauen",
     "Por favor, instale aquí en medio un tramo recto de tubería",
     "Please install here inbetween a straight piece of pipe"},
    // Hints during calculations and checks
    {24, INSERT_NONE, "Welcher Druck soll für die Berechnunng verwendet werden ?",
     "¿Cual presión se debe utilizar para la calculacion?", "Which pressure should be used for the calculation ?"},
    {26, INSERT_FIELD_LABEL, "Da sind zwei unterschiedliche Angaben von {}", "Hay dos datos diferentes de {}",
     "There are two different data of {}"},
    {29, INSERT_NONE, "Ich glaube, wir haben hier Eis", "Creo que aquí tenemos hielo", "I think we have ice here"},
    {32, INSERT_NONE, "Der kv-Wert dieser Armatur ist zu klein", "El coeficiente kv de esta válvula es demasiado pequeño",
     "The cv-value of this valve is too small"},
    {34, INSERT_NONE, "Der Zeta-Wert dieser Armatur passt bei dieser Nennweite nicht zum kv-Wert",
     "El coeficiente zeta de esta válvula con este diámetro no corresponde con el coeficiente kv",
     "The zeta-value of this valve at this diameter doesn't correspond with the cv-value"},
    {36, INSERT_NONE, "Eine Temperaturangabe hier ist falsch", "Un dato de temperatura aquí es incorrecto",
     "One temperature data here is wrong"},
    {38, INSERT_NONE, "Für diese Anwendung ist der Eingangsdruck zu niedrig",
     "Para esta aplicación la presión de entrada es demasiado baja",
     "For this application the inlet pressure is too low"},
    {40, INSERT_NONE, "In diesem Kreislauf gibt es keinen Durchfluss", "No hay caudal en este circuito",
     "There is no flow in this circuit"},
    {41, INSERT_FIELD_LABEL, "Keine Berechnung von {}", "No hay cálculo de {}", "There is no calculation of {}"},
    {51, INSERT_NONE, "Für Berechnungen brauche ich mindestens eine Druckangabe",
     "Necesito al menos un dato de presión para los cálculos",
     "I need at least one pressure data for calculations"},
    {52, INSERT_NONE, "Mir fehlt eine Temperaturangabe in dieser Rohrleitung",
     "Me falta un valor de temperatura en esta tubería", "I'm missing a temperature value in this line"},
    {53, INSERT_NONE, "Auch ohne Armatur ist der Druckverlust zu hoch",
     "Incluso sin válvula la pérdida de presión es demasiado alta",
     "Even without valve the pressure drop is too high"},
    // Plausibility checks
    {88, INSERT_NONE, "Dieser Heiz-/Kühlmantel braucht einen Eingang und einen Ausgang",
     "Esta camisa de calefacción/refrigeración necesita una entrada y una salida",
     "This heating/cooling jacket needs one inlet and one outlet"},
    {96, INSERT_NONE, "Diese beiden Bauteile können so nicht gesetzt werden",
     "Estas dos partes no se pueden instalar de esta forma", "This two parts cannot be installed like this"},
    {101, INSERT_NONE, "Mir fehlen die Strömungsrichtungen dieses T-Stücks",
     "Me faltan las direcciones del flujo de esta te", "I'm missing the flow directions of these t-piece"},
    {102, INSERT_NONE, "Druck und Temperatur passen nicht zur Dampftafel",
     "Presión y temperatura no corresponden a la tabla de vapor",
     "Pressure and temperature don't fit to the steam table"},
    {103, INSERT_NONE, "Massenstrom und Volumenstrom passen nicht zusammen",
     "Caudal de masa y caudal de volumen no corresponden", "Mass flow and volumetric flow they do not correspond"},
    {109, INSERT_NONE, "Eine Pumpe kann keinen Dampf fördern", "Una bomba no es para vapor", "A pump is not for steam"},
    {110, INSERT_NONE, "Eine Pumpe kann kein Gas fördern", "Una bomba no es para gas", "A pump is not for gas"},
    {111, INSERT_NONE, "Ein Ventilator kann keine Flüssigkeit fördern", "Un ventilador no es para líquidos",
     "A fan is not for liquids"},
    {112, INSERT_NONE, "Ein Kompressor kann keine Flüssigkeit fördern", "Un compresor no es para líquidos",
     "A compressor is not for liquids"},
    // The calculation of field k is not possible (130 + k)
    {131, INSERT_NONE, "Berechnung der Nennweite nicht möglich", "La calculación del diámetro no es posible",
     "Calculation of diameter not possible"},
    {132, INSERT_NONE, "Berechnung des Druckes nicht möglich", "La calculación de la presión no es posible",
     "Calculation of pressure not possible"},
    {133, INSERT_NONE, "Berechnung der Temperatur nicht möglich", "La calculación de la temperatura no es posible",
     "Calculation of temperature not possible"},
    {134, INSERT_NONE, "Berechnung des Volumenstromes nicht möglich",
     "La calculación del caudal de volumen no es posible", "Calculation of volumetric flow not possible"},
    {135, INSERT_NONE, "Berechnung des Massenstromes nicht möglich", "La calculación del caudal de masa no es posible",
     "Calculation of mass flow not possible"},
    {136, INSERT_NONE, "Berechnung der Geschwindigkeit nicht möglich", "La calculación de la velocidad no es posible",
     "Calculation of speed not possible"},
    {137, INSERT_NONE, "Berechnung des kv-Wertes nicht möglich", "La calculación del coeficiente kv no es posible",
     "Calculation of cv-value not possible"},
    {140, INSERT_NONE, "Berechnung des k-Wertes nicht möglich",
     "La calculación del coeficiente de transferencia térmica no es posible",
     "Calculation of heat-transfer coefficient not possible"},
    {143, INSERT_NONE, "Berechnung der Wärmeübertragungsfläche nicht möglich",
     "La calculación del área de transferencia de calor no es posible",
     "Calculation of heat-transfer area not possible"},
    {144, INSERT_NONE, "Berechnung der Wärmeleistung nicht möglich", "La calculación de la potencia térmica no es posible",
     "Calculation of thermal power not possible"},
    {145, INSERT_NONE, "Berechnung des Zeta-Wertes nicht möglich", "La calculación del coeficiente zeta no es posible",
     "Calculation of zeta-value not possible"},
    // Zeta without pipe; ranges of water, steam and condensate
    {160, INSERT_NONE, "Für die Berechnung des Zeta-Wertes wird neben dieser Armatur ein Stück Rohrleitung gebraucht",
     "Para la calculación del coeficiente zeta se necesita un tramo de tubería junto a esta válvula",
     "For the calculation of the zeta value a piece of pipe is needed near this armature"},
    {191, INSERT_NONE, "Der Druck des Kondensats ist hier zu niedrig", "La presión del condensado aquí es demasiado baja",
     "The pressure of the condensate is here too low"},
    {192, INSERT_NONE, "Der Druck des Kondensats ist hier zu hoch", "La presión del condensado aquí es demasiado alta",
     "The pressure of the condensate is here too high"},
    {193, INSERT_NONE, "Diese Temperaturen sind gleich, das kann nicht stimmen",
     "Estas temperaturas son iguales, esto no puede ser correcto",
     "This temperatures are equal, this cannot be correct"},
    {194, INSERT_NONE, "Die Temperatur des Wassers ist hier zu niedrig", "La temperatura del agua esta demasiado baja",
     "The temperature of the water here is too low"},
    {195, INSERT_NONE, "Die Temperatur des Wassers ist hier zu hoch", "La temperatura del agua esta demasiado alta",
     "The temperature of the water here is too high"},
    {196, INSERT_NONE, "Die Temperatur des Dampfes ist hier zu niedrig", "La temperatura del vapor esta demasiado baja",
     "The temperature of the steam here is too low"},
    {197, INSERT_NONE, "Die Temperatur des Dampfes ist hier zu hoch", "La temperatura del vapor esta demasiado alta",
     "The temperature of the steam here is too high"},
    {198, INSERT_NONE, "Der Druck des Sattdampfes ist hier zu niedrig",
     "La presión del vapor saturado aquí es demasiado baja", "The pressure of the saturated steam is here too low"},
    {199, INSERT_NONE, "Der Druck des Sattdampfes ist hier zu hoch",
     "La presión del vapor saturado aquí es demasiado alta", "The pressure of the saturated steam is here too high"},
    {200, INSERT_NONE, "Für die Druckberechnung ist hier dazwischen eine Nennweite oder ein kv-Wert notwendig",
     "Para la calculación de la presión es necesario aquí en medio un diámetro o un coeficiente kv",
     "For the pressure calculation a pipe diameter or a cv-value here in between is necessary"},
    {201, INSERT_NONE, "Die Temperatur des Kondensats ist hier zu niedrig",
     "La temperatura del condensado esta demasiado baja", "The temperature of the condensate here is to low"},
    {202, INSERT_NONE, "Die Temperatur des Kondensats ist hier zu hoch",
     "La temperatura del condensado esta demasiado alta", "The temperature of the condensate here is to high"},
    // Show buttons of the medium properties
    {203, INSERT_FIELD_LABEL, "Für die Anzeige von {} muss erst ein Medium angewählt werden",
     "Para mostrar {} debe ser seleccionado antes un fluido", "To show {} a fluid must be selected before"},
    {204, INSERT_NONE, "Adiabatenexponent nur bei gasförmigen Medien", "Exponente adiabático sólo para medios gaseosos",
     "Adiabatic exponent only for gaseous media"},
    {205, INSERT_FIELD_LABEL, "Keine Anzeige von {}", "No se puede mostrar {}", "There is no indication of {}"},
    {206, INSERT_NONE, "Spezifische Wärmekapazität nicht bei Sattdampf",
     "Capacidad específica de calor no para vapor saturado", "Specific-heat capacity not for saturated steam"},
    {207, INSERT_NONE, "Normdichte nur bei gasförmigen Medien", "Densidad (a 0°C/1 bar) sólo para medios gaseosos",
     "Density (at 0°C/1 bar) only for gaseous media"},
    {208, INSERT_NONE, "Verdampfungsenthalpie nur bei Kondensat oder Sattdampf",
     "Calor de evaporación sólo para condensado o vapor saturado",
     "Heat of evaporation only if condensate or saturated steam"},
    // Temperature and pressure order at evaporators, condensers, coolers, heaters; zero flows
    {210, INSERT_NONE,
     "Beim Verdampfer muss die Eingangstemperatur des Heizmantels höher sein als die Temperatur des Verdampfers",
     "En evaporadores la temperatura de entrada de la camisa de calefacción debe estar por encima de la temperatura "
     "del evaporador",
     "On evaporators the inlet temperature of the heating jacket must be above the temperature of the evaporator"},
    {211, INSERT_NONE,
     "Beim Verdampfer muss die Eingangstemperatur des Heizmantels höher sein als die Temperatur im Ausgang",
     "En evaporadores la temperatura de entrada de la camisa de calefacción debe estar por encima de la temperatura "
     "de salida",
     "On evaporators the inlet temperature of the heating jacket must be above the outlet temperature"},
    {212, INSERT_NONE,
     "Beim Kondensator muss die Eingangstemperatur des Kühlmantels niedriger sein als die Temperatur des "
     "Kondensators",
     "En condensadores la temperatura de entrada de la camisa de refrigeración debe estar por debajo de la "
     "temperatura del condensador",
     "On condensers the inlet temperature of the cooling jacket must be below the temperature of the condenser"},
    {213, INSERT_NONE,
     "Beim Kondensator muss die Eingangstemperatur des Kühlmantels niedriger sein als die Temperatur im Ausgang",
     "En condensadores la temperatura de entrada de la camisa de refrigeración debe estar por debajo de la "
     "temperatura de salida",
     "On condensers the inlet temperature of the cooling jacket must be below the outlet temperature"},
    {214, INSERT_NONE, "Beim Kühler muss die Temperatur im Eingang höher sein als die Temperatur im Ausgang",
     "En enfriadores la temperatura de entrada debe estar por encima de la temperatura de salida",
     "On coolers the inlet temperature must be above the outlet temperature"},
    {215, INSERT_NONE, "Beim Erhitzer muss die Temperatur im Eingang niedriger sein als die Temperatur im Ausgang",
     "En calentadores la temperatura de entrada debe estar por debajo de la temperatura de salida",
     "On heaters the inlet temperature must be below the outlet temperature"},
    {216, INSERT_NONE, "Bei einem Volumenstrom von 0 ist die Berechnung der Temperatur nicht möglich",
     "Con un caudal de volumen de 0 la calculación de la temperatura no es posible",
     "With a volumetric flow of 0 the calculation of the temperature is not possible"},
    {217, INSERT_NONE, "Bei einem Massenstrom von 0 ist die Berechnung der Temperatur nicht möglich",
     "Con un caudal de masa de 0 la calculación de la temperatura no es posible",
     "With a mass flow of 0 the calculation of the temperature is not possible"},
    {218, INSERT_NONE, "Der Druck im Eingang ist höher als der Druck im Ausgang",
     "La presión de la entrada esta encima de la presión de la salida",
     "The pressure at inlet is higher then the pressure at outlet"},
    // Two different values of field k on one line (220 + k), and three other texts in that range
    {221, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Nennweite", "Hay dos diferentes valores de diámetro",
     "There are two different values of Diameter"},
    {222, INSERT_NONE, "Der Druck im Ausgang ist höher als der Druck im Eingang",
     "La presión de la salida esta encima de la presión de la entrada",
     "The pressure at outlet is higher then the pressure at inlet"},
    {223, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Temperatur", "Hay dos diferentes valores de temperatura",
     "There are two different values of Temperature"},
    {224, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Volumenstrom",
     "Hay dos diferentes valores de caudal de volumen", "There are two different values of Volumetric Flow"},
    {225, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Massenstrom",
     "Hay dos diferentes valores de caudal de masa", "There are two different values of Mass FLow"},
    {226, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Geschwindigkeit",
     "Hay dos diferentes valores de velocidad", "There are two different values of Speed"},
    {227, INSERT_NONE, "Hier kann nur Kondensat sein", "Aquí sólo puede ser condensado", "Here only can be condensate"},
    {228, INSERT_NONE, "Hier kann nur Dampf sein", "Aquí sólo puede ser vapor", "Here only can be steam"},
    {229, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Dichte", "Hay dos diferentes valores de densidad",
     "There are two different values of Density"},
    {231, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Kinematische Viskosität",
     "Hay dos diferentes valores de viscosidad cinemática", "There are two different values of Kinematic viscosity"},
    {232, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Dynamische Viskosität",
     "Hay dos diferentes valores de viscosidad dinámica", "There are two different values of Dynamic viscosity"},
    {236, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Rohrrauhigkeit",
     "Hay dos diferentes valores de aspereza de tubería", "There are two different values of Roughness"},
    {237, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Adiabatenexponent",
     "Hay dos diferentes valores de exponente adiabático", "There are two different values of Adiabatic exponent"},
    {238, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Spezifische Wärmekapazität",
     "Hay dos diferentes valores de capacidad específica de calor",
     "There are two different values of Specific-heat capacity"},
    {239, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Normdichte",
     "Hay dos diferentes valores de densidad (a 0°C/1 bar)",
     "There are two different values of Density (at 0°C/1 bar)"},
    {240, INSERT_NONE, "Da sind zwei unterschiedliche Angaben von Verdampfungsenthalpie",
     "Hay dos diferentes valores de calor de evaporación", "There are two different values of Heat of vaporization"},
    // Pressure order at machines and steam traps; steam too cold; two media
    {241, INSERT_NONE, "Der Druck im Eingang der Pumpe ist höher als der Druck im Ausgang",
     "La presión en la entrada de la bomba esta encima de la presión de la salida",
     "The pressure at the inlet of the pump is higher then the pressure at the outlet"},
    {242, INSERT_COMPONENT_NAME, "Der Druck im Eingang des {}s ist höher als der Druck im Ausgang",
     "La presión en la entrada del {} esta encima de la La presión de la salida",
     "The pressure at the inlet of the {} is higher then the pressure at the outlet"},
    {243, INSERT_NONE, "Der Druck im Eingang des Kondensatableiters ist niedriger als der Druck im Ausgang",
     "La presión en la entrada de la trampa de vapor esta debajo de la presión de la salida",
     "The pressure at the inlet of the steam trap is lower then the pressure at the outlet"},
    {244, INSERT_NONE, "Die Temperatur des Dampfes ist zu niedrig", "La temperatura del vapor es demasiado baja",
     "The temperature of steam is too low"},
    {250, INSERT_NONE, "Da sind zwei unterschiedliche Medienangaben", "Hay dos diferentes tipos de fluido",
     "There are two different types of fluid"},
    // Files
    {MESSAGE_FILE_NOT_SAVED, INSERT_FILE_AND_REASON, "Die Datei \"{}\" konnte nicht gespeichert werden: {}",
     "No se pudo guardar el archivo \"{}\": {}", "The file \"{}\" could not be saved: {}"},
    {MESSAGE_NOT_A_FLOWSHEET, INSERT_FILE_NAME,
     "Die Datei \"{}\" ist kein VESKARO-Fliessbild und wurde nicht geöffnet",
     "El archivo \"{}\" no es un diagrama de flujo de VESKARO y no se ha abierto",
     "The file \"{}\" is not a VESKARO flow sheet and was not opened"},
    {MESSAGE_FILE_NOT_OPENED, INSERT_FILE_AND_REASON, "Die Datei \"{}\" konnte nicht geöffnet werden: {}",
     "No se pudo abrir el archivo \"{}\": {}", "The file \"{}\" could not be opened: {}"},
    {MESSAGE_FILE_READ_INCOMPLETE, INSERT_FILE_AND_REASON,
     "Die Datei \"{}\" konnte nicht vollständig gelesen werden: {}",
     "No se pudo leer completamente el archivo \"{}\": {}", "The file \"{}\" could not be read completely: {}"},
};

// Connection messages: a family's subject joined with the side word of its language. The
// numbers of a family's sides (top, right, bottom, left); 0 where the family has none.
struct ConnectionFamily {
  // The message numbers of the four sides. A 0 marks a side the family lacks, and connection_text
  // skips it, so number 0 never yields a connection text.
  int top, right, bottom, left;
  const char* german_subject;
  const char* spanish_subject;
  const char* english_subject;
  // Stored per family because the last family uses its own joint text; every other family points
  // to SPANISH_JOINT.
  const char* spanish_joint;  // between the Spanish subject and the side word
};

// The joint most families share. It sits between the Spanish subject and the Spanish side word,
// and it carries its own leading and trailing spaces.
constexpr const char* SPANISH_JOINT = " no está completamente conectado en ";

// Each message number appears on at most one side. For example, 312 is the pump's right side and
// gives "This Pump is not completely connected on the right side" in English. The heat exchanger's
// sides are not in ascending order (top 281, right 252, bottom 282, left 251), and the
// evaporator/condenser has only a top (151) and a bottom (152).
constexpr ConnectionFamily CONNECTION_FAMILIES[] = {
    {311, 312, 313, 314, "Diese Pumpe", "Esta bomba", "This Pump", SPANISH_JOINT},
    {351, 352, 353, 354, "Dieser Ventilator", "Este Ventilador", "This Fan", SPANISH_JOINT},
    {371, 372, 373, 374, "Dieses Gebläse", "Este Compressor", "This Blower", SPANISH_JOINT},
    {401, 402, 403, 404, "Diese Armatur", "Esta Armatura", "This Armature", SPANISH_JOINT},
    {501, 502, 503, 504, "Diese Rohrleitung", "Esta Tubería", "This Pipe", SPANISH_JOINT},
    {511, 512, 513, 514, "Diese T-Stück", "Esta Te", "This Tee", SPANISH_JOINT},
    {521, 522, 523, 524, "Dieser Bogen", "Este Codo", "This Elbow", SPANISH_JOINT},
    {611, 612, 613, 614, "Dieser Eingang", "Esta Entrada", "This Inlet", SPANISH_JOINT},
    {621, 622, 623, 624, "Dieser Ausgang", "Esta Salida", "This Outlet", SPANISH_JOINT},
    {281, 252, 282, 251, "Dieser Wärmetauscher", "Este intercambiador de calor", "This heat exchanger",
     SPANISH_JOINT},
    {151, 0, 152, 0, "Dieser Verdampfer/Kondensator", "El evaporador/condensador", "This Evaporator/Condenser",
     " no esta completemente conectado en "},
};

// Side words by side (top, right, bottom, left).
constexpr const char* GERMAN_SIDES[4] = {"oben", "rechts", "unten", "links"};
// Indexed by the same side position s as GERMAN_SIDES and ENGLISH_SIDES, so index 2 is the bottom
// in all three languages.
constexpr const char* SPANISH_SIDES[4] = {"la parte superior", "el lado derecho", "la parte inferior",
                                          "el lado izquierdo"};
// Inserted between "on the " and " side" by connection_text.
constexpr const char* ENGLISH_SIDES[4] = {"top", "right", "bottom", "left"};

// A linear search through the table. It returns nullptr when the number is not in the table, and
// message_text then falls back to the connection families.
const MessageEntry* find_message(int number) {
  for (const MessageEntry& e : MESSAGE_TABLE)
    if (e.number == number) return &e;
  return nullptr;
}

// The connection text of `number`, or "" when no family side has that number.
std::string connection_text(int number, Language language) {
  // Families are searched in table order, and the first side whose number matches produces the
  // text.
  for (const ConnectionFamily& f : CONNECTION_FAMILIES) {
    // The order top, right, bottom, left must match the order of the side-word arrays, because the
    // index s picks the word.
    const int sides[4] = {f.top, f.right, f.bottom, f.left};
    for (int s = 0; s < 4; ++s) {
      // Unused sides hold 0. Skipping them keeps a request for number 0 from matching the
      // evaporator/condenser's right or left side.
      if (sides[s] == 0 || sides[s] != number) continue;
      // Each language joins subject and side word in its own way; only Spanish takes its joint
      // from the family.
      switch (language) {
        case Language::German:
          // For example, 513 (pipe, bottom) gives "Diese Rohrleitung ist unten nicht vollständig
          // angeschlossen".
          return std::string(f.german_subject) + " ist " + GERMAN_SIDES[s] + " nicht vollständig angeschlossen";
        case Language::Spanish:
          // For example, 152 gives "El evaporador/condensador no esta completemente conectado en
          // la parte inferior", using that family's own joint.
          return std::string(f.spanish_subject) + f.spanish_joint + SPANISH_SIDES[s];
        case Language::English:
          // For example, 252 (heat exchanger, right) gives "This heat exchanger is not completely
          // connected on the right side".
          return std::string(f.english_subject) + " is not completely connected on the " + ENGLISH_SIDES[s] +
                 " side";
      }
    }
  }
  // An empty result means the number has no connection text. message_number_known and message_text
  // both test for emptiness to tell this case apart.
  return "";
}

// Replaces the "{}" of a table text with its insertion.
std::string assemble(std::string result, const std::string& insertion) {
  // Only the first "{}" is found. A text with two slots therefore needs two calls, and the first
  // insertion takes the first slot.
  const std::size_t at = result.find("{}");
  // A text without "{}" comes back unchanged, whatever the insertion is.
  if (at != std::string::npos) result.replace(at, 2, insertion);
  return result;
}

// The code the grid holds at (x, y) itself (not its anchor); 0 off the grid.
int grid_code_at(int x, int y) { return cell_on_grid(x, y) ? flow_sheet_grid[x][y] : 0; }

// Paints the component covering (x, y) in the named colour.
void paint_component(int x, int y, std::string_view colour) {
  // Only forwards to draw_component_in_colour; it exists so the marking and restoring steps below
  // read alike.
  draw_component_in_colour(x, y, colour);
}

// Paints the reported components in `colour`, as the mark says.
void paint_marked(int mark, int x1, int y1, int x2, int y2, std::string_view colour) {
  // Only the two mark values paint anything. Any other mark, such as the 0 that file messages
  // pass, paints nothing and leaves the coordinates unused.
  if (mark == MARK_ONE_CELL) {
    paint_component(x1, y1, colour);
  } else if (mark == MARK_TWO_CELLS) {
    paint_component(x1, y1, colour);
    paint_component(x2, y2, colour);
  }
}

// Steps 3 to 7 of a message: places the window the first time, records what is shown, opens the
// window with the text and OK, disables the main window and the data window and drops every
// event until OK or a close box. Leaves the windows disabled and the message window open.
void run_message_window(int number, const std::string& text, int mark, int x1, int y1, int x2, int y2,
                        int height) {
  // 3. The first message stands near the bottom of the main window; later ones where the user
  // left the previous one.
  if (message_window_x == 0 && message_window_y == 0) {
    // Centres a 320-pixel-wide span on the main window: for example, left 100 and inner width 800
    // give 100 + 400 - 160 = 340. The result is narrowed to 16 bits, the type of the stored
    // position.
    message_window_x = static_cast<std::int16_t>(window_get_left(1) + window_get_inner_width(1) / 2 - 160);
    // Puts the top of the window 120 pixels above the bottom of the main window's inner area: for
    // example, top 50 and inner height 600 give 530.
    message_window_y = static_cast<std::int16_t>(window_get_top(1) + window_get_inner_height(1) - 120);
  }

  // 4. What is shown.
  last_shown_message_number = number;
  // The record is made before the window opens, so it already describes this message while the
  // user reads it.
  last_shown_message_mark = mark;
  last_shown_message_x1 = x1;
  last_shown_message_y1 = y1;
  last_shown_message_x2 = x2;
  last_shown_message_y2 = y2;
  last_shown_message_text = text;
  // Incremented once per message, whether it ends with OK or with a close box.
  ++shown_message_count;

  // 5. The window.
  window_open_owned(WIN_MESSAGE, message_window_x, message_window_y, MESSAGE_WINDOW_WIDTH, height,
                    std::string(MESSAGE_WINDOW_TITLE), WINDOW_CAPTION | WINDOW_CLOSE_BOX, 1);
  // The label is 400 pixels wide and leaves the bottom 50 pixels of the window to the OK button.
  control_create_label(WIN_MESSAGE, MESSAGE_TEXT, 10, 8, 400, height - 50, text);
  // The button is 76 pixels wide, starts 36 pixels left of the window's centre line and sits 30
  // pixels above the bottom edge.
  control_create_button(WIN_MESSAGE, MESSAGE_OK, MESSAGE_WINDOW_WIDTH / 2 - 36, height - 30, 76, 24, "OK");
  // Enter and Escape both confirm the message with OK. Escape must not act as the close box,
  // which ends the data window beneath as well.
  window_set_default_button(WIN_MESSAGE, MESSAGE_OK);
  // With OK as both the default button and the cancel button, Enter and Escape lead to the same
  // EVENT_CONTROL from MESSAGE_OK that the loop below waits for.
  window_set_cancel_button(WIN_MESSAGE, MESSAGE_OK);

  // 6. The main window and the data window wait.
  window_set_disabled(1, true);
  // Windows 1 and 2 stay disabled after this function returns. show_message re-enables both, while
  // show_file_message restores whatever state each had before.
  window_set_disabled(2, true);

  // 7. Every event is taken and dropped until OK or a close box.
  for (;;) {
    // The shared event_code is overwritten here. After return it holds the event that ended the
    // message, EVENT_CLOSE or the OK control event, and not any event the caller saw before.
    event_code = event_wait();
    // The position is read after every event, even dropped ones, so a move of the window is kept
    // for the next message.
    message_window_x = static_cast<std::int16_t>(window_get_left(WIN_MESSAGE));
    message_window_y = static_cast<std::int16_t>(window_get_top(WIN_MESSAGE));
    // Any close event ends the wait, without checking which window sent it.
    if (event_code == EVENT_CLOSE) break;
    // A control event counts only when its source is the OK button; other controls' events are
    // dropped.
    if (event_code == EVENT_CONTROL && event_get_source_id() == MESSAGE_OK) break;
  }
  // An Escape typed while the message was shown was the message's.
  keyboard_forget_escape();
}

}  // namespace

// English is used only to test whether a connection text exists. Each family side gives a
// non-empty text in all three languages, so the language makes no difference to the answer.
bool message_number_known(int number) {
  return find_message(number) != nullptr || !connection_text(number, Language::English).empty();
}

// x1 and y1 matter only for INSERT_COMPONENT_NAME, where they name the cell whose grid code gives
// the component name.
std::string message_text(int number, int x1, int y1) {
  const Language language = interface_language();
  if (const MessageEntry* e = find_message(number)) {
    // German and Spanish select their own text, and any other language gets English.
    const char* text = language == Language::German ? e->german : language == Language::Spanish ? e->spanish : e->english;
    switch (e->insertion) {
      case INSERT_FIELD_LABEL:
        // The label of the data window's current field fills the slot, for example in 26, "two
        // different data of {}".
        return assemble(text, field_label(data_window_field));
      case INSERT_COMPONENT_NAME:
        // grid_code_at reads the cell itself, not its anchor, and gives 0 off the grid. The name
        // therefore comes from whatever code that exact cell holds.
        return assemble(text, component_name(grid_code_at(x1, y1)));
      case INSERT_FILE_AND_REASON: {
        // The inner call puts the file name into the first "{}"; the outer call puts the reason
        // into the remaining one.
        std::string whole = assemble(assemble(text, message_file_name), message_file_reason);
        // Only the not-saved message with a copy name gets the extra damaged-file sentence in the
        // same language, with the copy name in its "{}".
        if (number == MESSAGE_FILE_NOT_SAVED && !message_file_copy.empty()) {
          const std::string_view damaged = language == Language::German    ? FILE_DAMAGED_GERMAN
                                           : language == Language::Spanish ? FILE_DAMAGED_SPANISH
                                                                           : FILE_DAMAGED_ENGLISH;
          whole += assemble(std::string(damaged), message_file_copy);
        }
        return whole;
      }
      case INSERT_FILE_NAME:
        return assemble(text, message_file_name);
      case INSERT_NONE:
        // The table text is returned as it stands, converted to std::string.
        return text;
    }
  }
  // Numbers missing from the table are tried against the connection families before falling back
  // to the unknown text.
  std::string connection = connection_text(number, language);
  if (!connection.empty()) return connection;
  // Unknown numbers get one German text or one text shared by Spanish and English.
  return std::string(language == Language::German ? MESSAGE_UNKNOWN_GERMAN : MESSAGE_UNKNOWN_OTHER);
}

// Moves the pixel offsets scroll_x and scroll_y so that cell (x, y) lies inside the visible
// canvas, with some margin. The offsets are then narrowed to 16 bits and never negative.
void scroll_cell_into_view(int x, int y) {
  // c is the size of a cell in pixels, so offset / c gives a cell index.
  const double c = cell_size_px;
  // Written as !(c > 0) so that zero, negative and NaN sizes all return without dividing by them.
  if (!(c > 0)) return;  // no zoom set: nothing to scroll by
  // The work is done on int copies, so a decrement can pass below 0 before the final clamp.
  int s = scroll_x;
  int t = scroll_y;
  // The canvas is the inner window area minus the palette margin in width and the canvas margin in
  // height.
  const int view_width = window_inner_width - PALETTE_MARGIN;
  const int view_height = window_inner_height - CANVAS_HEIGHT_MARGIN;
  // Each adjustment moves one pixel per step; the offsets never go below 0 and never past the
  // range of a 16-bit offset, so a cell at the grid's edge ends the walk at the bound.
  constexpr int OFFSET_MAX = INT16_MAX;
  // When the cell is left of the first visible cell, the offset walks left one pixel at a time. It
  // stops once x is beyond the rounded first visible cell plus one, or at 0. For example, with c =
  // 10, x = 3 and s = 100, the walk ends at about s = 15, where round(s / 10 + 1) first falls
  // below 3.
  if (x < round_half_even(s / c)) {
    do {
      --s;
    } while (!(x > round_half_even(s / c + 1)) && s > 0);
  }
  // The same walk as for x, upward along the vertical offset with the same one-cell margin.
  if (y < round_half_even(t / c)) {
    do {
      --t;
    } while (!(y > round_half_even(t / c + 1)) && t > 0);
  }
  // When the cell is right of the last visible cell, the offset walks right until x lies below the
  // rounded last visible cell minus one, or until the offset reaches INT16_MAX.
  if (x > round_half_even((s + view_width) / c)) {
    do {
      ++s;
    } while (!(x < round_half_even((s + view_width) / c - 1)) && s < OFFSET_MAX);
  }
  // The same walk downward along the vertical offset, with the canvas height in place of the
  // width.
  if (y > round_half_even((t + view_height) / c)) {
    do {
      ++t;
    } while (!(y < round_half_even((t + view_height) / c - 1)) && t < OFFSET_MAX);
  }
  // Clamps at 0. A decrement from an offset already at 0 (when x or y is negative) can leave -1
  // here.
  scroll_x = static_cast<std::int16_t>(std::max(s, 0));
  scroll_y = static_cast<std::int16_t>(std::max(t, 0));
}

// Clears the record of the last message and sets the count back to zero; the window position is
// kept.
void reset_shown_messages() {
  last_shown_message_number = 0;
  last_shown_message_mark = 0;
  last_shown_message_x1 = last_shown_message_y1 = last_shown_message_x2 = last_shown_message_y2 = 0;
  last_shown_message_text.clear();
  shown_message_count = 0;
}

// Reports a message on the flow sheet: it scrolls, marks the cells red, waits for the user,
// restores the colours and wakes the waiting windows. The order matters, since the red marking
// must be visible while the modal window runs.
int show_message(int number, int mark, int x1, int y1, int x2, int y2) {
  // 1. Bring the single reported cell into view and show the sheet at the new offsets.
  if (mark == MARK_ONE_CELL) {
    // Only single-cell reports scroll; two-cell reports are painted at wherever they lie.
    scroll_cell_into_view(x1, y1);
    // Blitting the sheet at the negated offsets shows the sheet pixel (scroll_x, scroll_y) at the
    // window's origin, so the scroll takes effect before the cell is painted.
    sprite_blit(VIEW_MAIN_WINDOW, SHEET_PICTURE, -scroll_x, -scroll_y);
  }
  // 2. Paint the reported components red.
  paint_marked(mark, x1, y1, x2, y2, COLOUR_RED);

  // 3-7. The text in the interface language, in the window, until OK or a close box.
  run_message_window(number, message_text(number, x1, y1), mark, x1, y1, x2, y2, MESSAGE_WINDOW_HEIGHT);

  // 8. The reported components white again.
  paint_marked(mark, x1, y1, x2, y2, COLOUR_WHITE);

  // 9. Back to the windows that waited; the current component is shown red as before.
  window_set_disabled(1, false);
  // Both windows are enabled regardless of their state before the message, unlike the file
  // messages.
  window_set_disabled(2, false);
  window_close(WIN_MESSAGE);
  // The data window comes to the front, whichever window was in front before the message.
  window_activate(2);
  // Repainting the current component red comes after the white step, which may have whitened it if
  // it was one of the reported cells.
  paint_component(current_cell_x, current_cell_y, COLOUR_RED);
  // The result is always 0.
  return 0;
}

// Shows a file error without touching the sheet. Because it can come at any moment, it saves and
// restores the foreground window and both disabled states. For example, "plans/pump.vsk" or
// "plans\pump.vsk" is shown as "pump.vsk".
void show_file_message(int number, const std::string& path, const std::string& reason, const std::string& copy) {
  const std::size_t slash = path.find_last_of("/\\");
  message_file_name = slash == std::string::npos ? path : path.substr(slash + 1);
  message_file_reason = reason;
  message_file_copy = copy;
  // Read before the message opens, because run_message_window disables windows 1 and 2 and changes
  // which window is in front.
  const int in_front = window_get_foreground();
  const bool main_disabled = window_is_disabled(1);
  const bool data_disabled = window_is_disabled(2);
  // Mark 0 and zero coordinates, so nothing is painted or scrolled. The taller window leaves room
  // for the extra damaged-file sentence when a copy name is given.
  run_message_window(number, message_text(number), 0, 0, 0, 0, 0,
                     copy.empty() ? FILE_MESSAGE_WINDOW_HEIGHT : DAMAGED_FILE_MESSAGE_WINDOW_HEIGHT);
  // Only the copy is cleared here; the file name and the reason stay until the next file message
  // overwrites them.
  message_file_copy.clear();  // it belongs to this message only
  window_set_disabled(1, main_disabled);
  // Each window gets back the disabled state it had before, so a message shown while another
  // dialog held the windows disabled leaves them disabled.
  window_set_disabled(2, data_disabled);
  window_close(WIN_MESSAGE);
  // 0 means no window was in front, and the message window itself would be closed by now, so in
  // both cases nothing is activated.
  if (in_front != 0 && in_front != WIN_MESSAGE) window_activate(in_front);
}

// The reason and the copy name come from the platform's record of the last failed write, so this
// must be called before another write replaces that record.
void show_file_not_saved(const std::string& path) {
  show_file_message(MESSAGE_FILE_NOT_SAVED, path, file_last_write_error(), file_last_write_copy());
}

}  // namespace veskaro
