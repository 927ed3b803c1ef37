#pragma once
// A real X server for the tests that only it shows (the clipboard and the primary selection as
// other programs hold them), and another X client that holds a selection, as the program that
// copied does.

#include <QByteArray>
#include <QClipboard>

#include <string>

class QProcess;

namespace veskaro {

// Starts an X server of this process's own (Xvfb, 1920 x 1200, on a free display that it picks
// itself) and points DISPLAY and the toolkit (QT_QPA_PLATFORM=xcb) at it. It ends with the
// process, also when the process crashes. Returns 0 when it is up; otherwise prints why and
// returns 1.
int start_own_x_server();

// What another client offers on a selection.
enum class Offer {
  PICTURE,        // a picture only (image/png and the like)
  TEXT,           // the payload as text (UTF-8)
  BYTES_AS_TEXT,  // the payload's bytes, as they are, offered as text
};

// Another X client that owns the clipboard or the primary selection and offers `payload` there
// (this test program, started again in the role of the owner). It holds the selection until it
// is destroyed, and with it the selection goes: nobody owns it then, as after the copying
// program ended.
class SelectionOwner {
 public:
  SelectionOwner(QClipboard::Mode mode, Offer offer, const QByteArray& payload);
  ~SelectionOwner();
  SelectionOwner(const SelectionOwner&) = delete;
  SelectionOwner& operator=(const SelectionOwner&) = delete;
  // True when the owner took the selection and this process sees what it offers; otherwise
  // `error` says why.
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  QProcess* process_ = nullptr;
  QClipboard::Mode mode_;
  std::string error_;
};

// Waits (a few seconds at most) until this process sees nobody owning the selection of `mode`;
// true when so.
bool wait_until_selection_empty(QClipboard::Mode mode);

// The body of the owner's role: takes part when the program was started with OWNER_ARGUMENT as
// its first argument; returns the process's exit status.
inline constexpr const char* OWNER_ARGUMENT = "--own-selection";
int serve_selection(int argc, char** argv);

}  // namespace veskaro
