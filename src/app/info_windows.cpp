// The start window, the disclaimer and the about box.
#include "app/info_windows.h"

#include <string>

#include "app/model/model.h"
#include "app/startup.h"
#include "platform/platform.h"

namespace veskaro {

namespace {

constexpr const char* DISCLAIMER_ENGLISH =
    "No one can guarantee the perfect work of VESKARO. Therefore, NO liability is assumed for the damages caused "
    "by the use of VESKARO.";
constexpr const char* DISCLAIMER_GERMAN =
    "Niemand kann das fehlerfreie Arbeiten von VESKARO garantieren. Deshalb wird für Schäden, die durch die "
    "Benutzung von VESKARO entstanden sind, KEINE Haftung übernommen.";
constexpr const char* DISCLAIMER_SPANISH =
    "Nadie puede garantizar el trabajo correcto de VESKARO. Por eso NINGUNA responsabilidad es tomada para los "
    "daños que se han producido por el uso de VESKARO.";

// The four credit lines of the about box (each fits the 240-pixel label).
constexpr const char* ABOUT_CREDITS[4] = {
    "-  VESKARO 5.0 written by its team",
    "-  VESKARO 5.0 written in 2026",
    "-  VESKARO 5.0 written for engineers",
    "-  VESKARO 5.0 written with enthusiasm",
};

}  // namespace

void show_start_picture() {
  window_open(WIN_START, 0, 0, 575, 385, std::string(START_WINDOW_TITLE), WINDOW_CAPTION | WINDOW_CENTRED);
  control_create_image(WIN_START, START_PICTURE, 10, 10, 552, 361, IMAGE_START_PICTURE, true);
  // Any release of a mouse button ends the start window, wherever it happens; so do Enter and
  // Escape typed in it, and closing it through the desktop.
  window_set_default_button(WIN_START, WINDOW_KEY_CLOSE);
  window_set_cancel_button(WIN_START, WINDOW_KEY_CLOSE);
  do {
    event_code = event_wait();
  } while (event_code != EVENT_LEFT_UP && event_code != EVENT_RIGHT_UP &&
           !(event_code == EVENT_CLOSE && event_get_source_window() == WIN_START));
  window_close(WIN_START);
}

void show_disclaimer() {
  window_open(WIN_DISCLAIMER, 0, 0, 575, 198, std::string(DISCLAIMER_TITLE), WINDOW_CAPTION | WINDOW_CENTRED);
  control_create_label(WIN_DISCLAIMER, DISCLAIMER_TEXT_ENGLISH, 10, 20, 434, 47, DISCLAIMER_ENGLISH, true);
  control_create_label(WIN_DISCLAIMER, DISCLAIMER_TEXT_GERMAN, 10, 80, 434, 47, DISCLAIMER_GERMAN, true);
  control_create_label(WIN_DISCLAIMER, DISCLAIMER_TEXT_SPANISH, 10, 140, 434, 47, DISCLAIMER_SPANISH, true);
  control_create_button(WIN_DISCLAIMER, DISCLAIMER_ACCEPT_ENGLISH, 460, 20, 110, 24, "Correct");
  control_create_button(WIN_DISCLAIMER, DISCLAIMER_CANCEL_ENGLISH, 460, 44, 110, 24, "Cancel");
  control_create_button(WIN_DISCLAIMER, DISCLAIMER_ACCEPT_GERMAN, 460, 80, 110, 24, "Richtig");
  control_create_button(WIN_DISCLAIMER, DISCLAIMER_CANCEL_GERMAN, 460, 104, 110, 24, "Abbrechen");
  control_create_button(WIN_DISCLAIMER, DISCLAIMER_ACCEPT_SPANISH, 460, 140, 110, 24, "Correcto");
  control_create_button(WIN_DISCLAIMER, DISCLAIMER_CANCEL_SPANISH, 460, 164, 110, 24, "Cancelar");
  for (;;) {
    event_code = event_wait();
    // The window asks for no close box, but a window manager may draw one all the same; closing
    // the disclaimer declines it.
    const bool closed = event_code == EVENT_CLOSE && event_get_source_window() == WIN_DISCLAIMER;
    if (event_code != EVENT_CONTROL && !closed) continue;
    const int id = closed ? DISCLAIMER_CANCEL_ENGLISH : event_get_source_id();
    if (id == DISCLAIMER_ACCEPT_ENGLISH || id == DISCLAIMER_ACCEPT_GERMAN || id == DISCLAIMER_ACCEPT_SPANISH) {
      window_close(WIN_DISCLAIMER);
      return;
    }
    if (id == DISCLAIMER_CANCEL_ENGLISH || id == DISCLAIMER_CANCEL_GERMAN || id == DISCLAIMER_CANCEL_SPANISH) {
      // Declined: the program ends here, before anything is written.
      window_close(WIN_DISCLAIMER);
      end_program(0);
      return;
    }
  }
}

void show_about_box() {
  // Centred on the main window: the platform centres an owned window on its owner.
  window_open_owned(WIN_ABOUT, 0, 0, 320, 200, std::string(SMALL_WINDOW_TITLE),
                    WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_CENTRED, WIN_MAIN);
  for (int i = 0; i < 4; ++i)
    control_create_label(WIN_ABOUT, ABOUT_CREDIT_FIRST + 2 * i, 30, 20 + 20 * i, 240, 20, ABOUT_CREDITS[i]);
  control_create_hyperlink(WIN_ABOUT, ABOUT_LINK, 110, 120, 200, 20, std::string(PRODUCT_WEB_ADDRESS));
  control_create_button(WIN_ABOUT, ABOUT_OK, 110, 170, 100, 24, "OK");
  window_set_default_button(WIN_ABOUT, ABOUT_OK);
  window_set_cancel_button(WIN_ABOUT, WINDOW_KEY_CLOSE);
  for (;;) {
    event_code = event_wait();
    if (event_code == EVENT_CLOSE) break;
    if (event_code != EVENT_CONTROL) continue;
    const int id = event_get_source_id();
    if (id == ABOUT_LINK) platform_open_url(std::string(PRODUCT_WEB_ADDRESS));
    if (id == ABOUT_OK) break;
  }
  window_close(WIN_ABOUT);
}

}  // namespace veskaro
