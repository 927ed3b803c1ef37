#pragma once
// Another X client that drags data onto a point of the screen, as a person does who drags files,
// text or a picture from another program onto one of ours: this test program, started again in
// the role of the drag source, presses the real pointer's button on a small window of its own,
// starts the toolkit's drag there, moves the real pointer to the point and lets go. Pointer and
// button go through the X server's test extension (XTEST), so that the toolkit's own drag code
// runs on both sides as with a real drag: the target here sees the drag enter, move and drop,
// and answers the source over the X server.

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <Qt>

#include <string>
#include <vector>

namespace veskaro {

// One format the drag offers: a MIME type and its bytes.
struct DragFormat {
  std::string mime;
  QByteArray bytes;
};

// A picture offered as a drawing program offers it: `size`, filled with `colour`, as PNG.
DragFormat png_picture(QSize size, Qt::GlobalColor colour);

// What the drag source saw of the drag.
struct DragOutcome {
  bool finished = false;  // the drag ended and the source reported; otherwise `error` says why
  std::string error;
  // What the drag returned in the source: the action the target took, IgnoreAction when it refused.
  Qt::DropAction result = Qt::IgnoreAction;
  // The action the target last answered while the pointer was over it before the drop (its
  // XdndStatus); IgnoreAction when it would not take the drop or no target was there.
  Qt::DropAction shown = Qt::IgnoreAction;
};

// Starts another X client that drags `formats` from a small window of its own (in the bottom
// right corner of the screen, away from where the program's windows open) to the screen point
// `to` (global coordinates), offering `actions` with `default_action` preferred, and drops there.
// The targets live in this process, so this runs this process's events until that client has
// reported or failed; the client bounds each of its steps to a few seconds.
DragOutcome drag_and_drop(const std::vector<DragFormat>& formats, QPoint to, Qt::DropActions actions,
                          Qt::DropAction default_action);

// The body of the drag source's role: takes part when the program was started with
// DRAG_SOURCE_ARGUMENT as its first argument; returns the process's exit status.
inline constexpr const char* DRAG_SOURCE_ARGUMENT = "--drag-source";
int serve_drag(int argc, char** argv);

}  // namespace veskaro
