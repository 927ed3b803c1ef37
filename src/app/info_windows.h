#pragma once
// Three small windows that only inform: the start window with the start picture, the disclaimer
// shown before the first start, and the about box with the credits and the product's address.

#include <string_view>

namespace veskaro {

// Windows. To the platform layer number 0 means "no window" (an event's source window, the
// owner), so the start window takes 13, a number no other window uses.
constexpr int WIN_START = 13;
constexpr int WIN_ABOUT = 11;
constexpr int WIN_DISCLAIMER = 12;

// Start window
constexpr int START_PICTURE = 1301;  // the image control (0 means "no control" to the platform)
inline constexpr std::string_view START_WINDOW_TITLE = "VESKARO 5.0 is now ready for you, please klick ...";

// Disclaimer: three labels and a pair of buttons beside each.
constexpr int DISCLAIMER_TEXT_ENGLISH = 10;
constexpr int DISCLAIMER_TEXT_GERMAN = 11;
constexpr int DISCLAIMER_TEXT_SPANISH = 12;
constexpr int DISCLAIMER_ACCEPT_ENGLISH = 20;
constexpr int DISCLAIMER_CANCEL_ENGLISH = 21;
constexpr int DISCLAIMER_ACCEPT_GERMAN = 22;
constexpr int DISCLAIMER_CANCEL_GERMAN = 23;
constexpr int DISCLAIMER_ACCEPT_SPANISH = 24;
constexpr int DISCLAIMER_CANCEL_SPANISH = 25;
inline constexpr std::string_view DISCLAIMER_TITLE =
    "VESKARO 5.0   important advice / wichtiger Hinweis / aviso importante:";

// About box
constexpr int ABOUT_CREDIT_FIRST = 112;  // 112, 114, 116, 118
constexpr int ABOUT_LINK = 122;
constexpr int ABOUT_OK = 124;
inline constexpr std::string_view PRODUCT_WEB_ADDRESS = "https://veskaro.example.org/";

// The title shared by the small windows, the same in every language.
inline constexpr std::string_view SMALL_WINDOW_TITLE = "VESKARO 5.0 ...";

// Shows the start picture in window 0 until a mouse button is released anywhere. Disables no
// window; every other event is dropped. Writes event_code.
void show_start_picture();

// Shows the disclaimer in window 12. Returns when the user accepts; a Cancel button ends the
// program at once with exit code 0, writing nothing (end_program). Writes event_code.
void show_disclaimer();

// Shows the about box (window 11, centred on the main window) until OK or its close box; a click
// on the link opens the product's address in the browser and keeps the box open. Writes
// event_code.
void show_about_box();

}  // namespace veskaro
