// Controls, menus, toolbar, status bar, file requesters and the clipboard.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QValidator>

#include <algorithm>
#include <functional>

#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace detail {
namespace {

enum class Kind { BUTTON, IMAGE_BUTTON, CHECKBOX, OPTION, FRAME, LABEL, IMAGE, STRING, DROPDOWN, EDITOR, HYPERLINK };

struct ControlRecord {
  QPointer<QWidget> widget;
  int window = 0;
  Kind kind = Kind::LABEL;
};

std::map<int, ControlRecord> controls;
std::map<std::pair<int, int>, QPointer<QButtonGroup>> option_groups;

// A text that behaves as a link: underlined, blue while the mouse is over it, hand cursor.
class Hyperlink : public QLabel {
 public:
  Hyperlink(QWidget* parent, std::function<void()> on_click) : QLabel(parent), on_click_(std::move(on_click)) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
  }

 protected:
  void enterEvent(QEnterEvent*) override { set_colour(Qt::blue); }
  void leaveEvent(QEvent*) override { set_colour(QApplication::palette().color(QPalette::WindowText)); }
  void mousePressEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && on_click_) on_click_();
  }

 private:
  void set_colour(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
  }
  std::function<void()> on_click_;
};

// A button with a picture (the palette's buttons). The mouse entering it is also reported as a
// move of its window's mouse: moves over a control reach no loop, so without this a loop that
// follows the mouse over the window's background (carrying a component) would not learn that the
// mouse left the background when it crossed the few pixels between them faster than one move.
class ImageButton : public QPushButton {
 public:
  ImageButton(QWidget* parent, int window) : QPushButton(parent), window_(window) {}

 protected:
  void enterEvent(QEnterEvent* event) override {
    QPushButton::enterEvent(event);
    if (window()->isEnabled()) queue_event(EVENT_MOUSE_MOVE, window_);
  }

 private:
  int window_;
};

// A text control (Control: the toolkit's one-line field or editor) that takes a drop from another
// program (it has no source widget here) with the copy action, so that the program that offered
// it never deletes what was dragged, and refuses one it may not copy. A drag within the program's
// own controls keeps the action the toolkit chose (moving text inside a field).
template <typename Control>
class CopiesForeignDrops : public Control {
 public:
  using Control::Control;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    Control::dragEnterEvent(event);
    take_as_copy(event);
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    Control::dragMoveEvent(event);
    take_as_copy(event);
  }
  void dropEvent(QDropEvent* event) override {
    if (is_foreign(event) && !(event->possibleActions() & Qt::CopyAction)) {
      event->ignore();
      return;
    }
    Control::dropEvent(event);
    take_as_copy(event);
  }

 private:
  static bool is_foreign(const QDropEvent* event) { return event->source() == nullptr; }
  // After the control took a foreign drag event: the copy action, or a refusal.
  static void take_as_copy(QDropEvent* event) {
    if (!is_foreign(event) || !event->isAccepted()) return;
    if (event->possibleActions() & Qt::CopyAction) {
      event->setDropAction(Qt::CopyAction);
    } else {
      event->setDropAction(Qt::IgnoreAction);
      event->ignore();
    }
  }
};

// What Windows-1252 can hold of a text, '?' for every other character.
QString as_windows_1252(const QString& text) {
  const std::string kept = through_cp1252(text);
  return QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
}

// What a one-line field takes of a text that comes into it: what stands before the first CR, LF
// or NUL, as Windows-1252 can hold it.
QString one_line_of(const QString& text) {
  qsizetype end = 0;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n' && text[end] != QChar(0)) ++end;
  return as_windows_1252(text.left(end));
}

// Keeps a one-line field to one line of what the files its value goes to can hold (see
// one_line_of). Every way text comes into the field (typing, an input method, paste by keys,
// popup or middle button, a drop, the program's own text) ends in one change of its text, after
// which the toolkit asks the validator; the text the validator gives back is what the field then
// holds. The change is one stretch with the text before and after it as it was, and it ends at the
// caret (inserted text lies before the caret); only that stretch is cut at its first line break,
// so that what stood after the caret before a paste stays.
class OneLineValidator : public QValidator {
 public:
  OneLineValidator(QObject* parent, const QString& text) : QValidator(parent), before_(text) {}

  State validate(QString& text, int& caret) const override {
    const qsizetype old_size = before_.size();
    const qsizetype new_size = text.size();
    qsizetype tail = 0;  // unchanged characters at the end
    while (tail < old_size && tail < new_size - caret && before_[old_size - 1 - tail] == text[new_size - 1 - tail])
      ++tail;
    qsizetype head = 0;  // unchanged characters at the start
    const qsizetype head_limit = std::min({static_cast<qsizetype>(caret), old_size - tail, new_size - tail});
    while (head < head_limit && before_[head] == text[head]) ++head;
    const QString came = text.mid(head, new_size - tail - head);
    const QString kept = one_line_of(came);
    if (kept != came) {
      text = text.left(head) + kept + text.right(tail);
      caret = static_cast<int>(head + kept.size());
    }
    before_ = text;
    return Acceptable;
  }

 private:
  mutable QString before_;  // the text the field holds, as the last change left it
};

// The one-line field.
class LineField : public CopiesForeignDrops<QLineEdit> {
 public:
  LineField(const QString& text, QWidget* parent) : CopiesForeignDrops<QLineEdit>(parent) {
    setValidator(new OneLineValidator(this, QString()));
    setText(text);
  }
};

// The multi-line editor. Whatever comes into it (paste, Ctrl+V, Shift+Insert, the middle button,
// a drop) is taken as plain text only, and nothing happens when the clipboard, the selection or
// the drop holds no text. The toolkit's own insertion reads rich formats too, and on an X
// clipboard that offers no format at all (nobody owns it) it ends the program. What it takes,
// typed or inserted, is what Windows-1252 can hold ('?' for the rest), as the file it is saved in.
class PlainTextEditor : public CopiesForeignDrops<QPlainTextEdit> {
 public:
  using CopiesForeignDrops<QPlainTextEdit>::CopiesForeignDrops;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
  void insertFromMimeData(const QMimeData* source) override {
    if (!canInsertFromMimeData(source)) return;
    const QString text = source->text();
    if (text.isEmpty()) return;
    QMimeData plain;
    plain.setText(as_windows_1252(text));
    QPlainTextEdit::insertFromMimeData(&plain);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const QString kept = as_windows_1252(event->text());
    if (kept == event->text()) {
      QPlainTextEdit::keyPressEvent(event);
      return;
    }
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), kept, event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&typed);
    event->setAccepted(typed.isAccepted());
  }
  void inputMethodEvent(QInputMethodEvent* event) override {
    const QString kept = as_windows_1252(event->commitString());
    if (kept == event->commitString()) {
      QPlainTextEdit::inputMethodEvent(event);
      return;
    }
    QInputMethodEvent composed(event->preeditString(), event->attributes());
    composed.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&composed);
    event->setAccepted(composed.isAccepted());
  }
};

ControlRecord* find_control(int control) {
  auto it = controls.find(control);
  if (it == controls.end()) return nullptr;
  if (!it->second.widget) {
    controls.erase(it);
    return nullptr;
  }
  return &it->second;
}

template <typename T>
T* control_as(int control, Kind kind) {
  ControlRecord* record = find_control(control);
  if (!record || record->kind != kind) return nullptr;
  return static_cast<T*>(record->widget.data());
}

// The part of a control that lies inside its window's inner area.
QRect visible_area(const QWidget* widget) { return widget->geometry() & widget->parentWidget()->rect(); }

// The room a label has for its text, in its window's inner area: its contents inside the window,
// down to the top of the first other control below its top that lies in its way (a frame
// excepted, which holds other controls), so that lines it breaks never run into that control.
QRect label_room(QLabel* label, int window) {
  QRect room = label->contentsRect().translated(label->pos()) & label->parentWidget()->rect();
  const QRect area = label->geometry();
  for (auto& [number, record] : controls) {
    QWidget* other = record.widget.data();
    if (record.window != window || !other || other == label || record.kind == Kind::FRAME) continue;
    if (other->y() > area.y() && other->geometry().intersects(area))
      room.setBottom(std::min(room.bottom(), other->y() - 1));
  }
  return room;
}

// True when a control shows its text whole in its present font: a button's caption within its
// contents less a pixel each side; a check box or option button with its indicator (its size
// hint) within its width; a frame's caption within its width; a drop-down list's every entry
// within its edit field; a label's text, its lines broken where it breaks lines, within its room.
bool text_fits(QWidget* widget, Kind kind, int window) {
  const QFontMetrics metrics = widget->fontMetrics();
  const QRect visible = visible_area(widget);
  switch (kind) {
    case Kind::BUTTON: {
      auto* button = static_cast<QPushButton*>(widget);
      QStyleOptionButton option;
      option.initFrom(button);
      option.rect = button->rect();
      const QRect contents =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).translated(button->pos()) &
          button->parentWidget()->rect();
      return metrics.horizontalAdvance(button->text()) <= contents.width() - 2 &&
             metrics.height() <= contents.height();
    }
    case Kind::CHECKBOX:
    case Kind::OPTION:
      return static_cast<QAbstractButton*>(widget)->text().isEmpty() ||
             (widget->sizeHint().width() <= visible.width() && metrics.height() <= visible.height());
    case Kind::FRAME:
      return static_cast<QGroupBox*>(widget)->title().isEmpty() ||
             widget->minimumSizeHint().width() <= visible.width();
    case Kind::DROPDOWN: {
      auto* list = static_cast<QComboBox*>(widget);
      QStyleOptionComboBox option;
      option.initFrom(list);
      option.rect = list->rect();
      const QRect field =
          list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
      for (int i = 0; i < list->count(); ++i)
        if (metrics.horizontalAdvance(list->itemText(i)) > field.width()) return false;
      return true;
    }
    case Kind::LABEL:
    case Kind::HYPERLINK: {
      auto* label = static_cast<QLabel*>(widget);
      if (label->text().isEmpty()) return true;
      const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
      const QRect text = metrics.boundingRect(label->contentsRect(), flags, label->text()).translated(label->pos());
      return label_room(label, window).contains(text);
    }
    default: return true;
  }
}

// Gives a control the application's font size, or where its text does not fit (see text_fits)
// the largest smaller size, in half points and not below MIN_FIT_FONT_POINTS, at which it does.
// The control's own font otherwise stays (a link keeps its underline). Fields, editors and
// pictures keep their fonts: what they show is the user's.
void fit_font(QWidget* widget, Kind kind, int window) {
  if (kind == Kind::STRING || kind == Kind::EDITOR || kind == Kind::IMAGE || kind == Kind::IMAGE_BUTTON) return;
  QFont font = widget->font();
  double points = QApplication::font().pointSizeF();
  for (;;) {
    if (font.pointSizeF() != points) {
      font.setPointSizeF(points);
      widget->setFont(font);
    }
    if (points <= MIN_FIT_FONT_POINTS || text_fits(widget, kind, window)) return;
    points = std::max(MIN_FIT_FONT_POINTS, points - 0.5);
  }
}

void fit_font(int control) {
  auto it = controls.find(control);
  if (it != controls.end() && it->second.widget) fit_font(it->second.widget.data(), it->second.kind, it->second.window);
}

// The labels of a window whose room `area` cuts into or gives back: their texts are fitted anew.
void refit_labels_over(int window, const QRect& area, const QWidget* except) {
  for (auto& [number, record] : controls) {
    QWidget* widget = record.widget.data();
    if (record.window != window || !widget || widget == except) continue;
    if ((record.kind == Kind::LABEL || record.kind == Kind::HYPERLINK) && widget->geometry().intersects(area))
      fit_font(widget, record.kind, window);
  }
}

// Puts a new control in place of any control of the same number. Labels it lies over get their
// texts fitted again (their room may end at it).
template <typename T>
T* add_control(int window, int control, Kind kind, int x, int y, int w, int h, T* widget) {
  widget->setGeometry(x, y, std::max(0, w), std::max(0, h));
  widget->show();
  controls[control] = ControlRecord{widget, window, kind};
  refit_labels_over(window, widget->geometry(), widget);
  return widget;
}

QWidget* prepare(int window, int control) {
  control_remove(control);
  return client_of(window);
}

std::function<void()> click_sender(int window, int control) {
  return [window, control] { queue_event(EVENT_CONTROL, window, control); };
}

QPixmap pixmap_of(int image) {
  QImage* picture = find_sprite(image);
  if (!picture) return QPixmap();
  return QPixmap::fromImage(picture->copy());
}

void make_sunken(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  label->setPalette(palette);
}

// ---- Menus ----

struct MenuItemRecord {
  QPointer<QAction> action;
  int menu = 0;
};

std::map<int, std::vector<MenuItemRecord>> menu_items;
std::map<int, QPointer<QMenu>> popups;
std::map<int, int> menu_bar_window;  // menu number -> window of its bar
QPointer<QMenuBar> building_bar;
std::vector<QPointer<QMenu>> menu_stack;
int building_menu = 0;
int building_window = 0;
int popup_window = 0;

void forget_menu(int menu) {
  for (auto it = menu_items.begin(); it != menu_items.end();) {
    auto& list = it->second;
    std::erase_if(list, [menu](const MenuItemRecord& item) { return item.menu == menu || !item.action; });
    it = list.empty() ? menu_items.erase(it) : std::next(it);
  }
}

std::vector<QAction*> actions_of(int item) {
  std::vector<QAction*> found;
  auto it = menu_items.find(item);
  if (it == menu_items.end()) return found;
  for (auto& record : it->second) {
    if (record.action) found.push_back(record.action.data());
  }
  return found;
}

// ---- Toolbar and status bar ----

struct ToolbarRecord {
  int window = 0;
  QPointer<QToolBar> bar;
  std::map<int, QPointer<QAction>> buttons;
};
std::map<int, ToolbarRecord> toolbars;

struct StatusbarRecord {
  int window = 0;
  QPointer<QWidget> bar;
  std::vector<QPointer<QLabel>> fields;
};
std::map<int, StatusbarRecord> statusbars;

QAction* toolbar_button(int toolbar, int button) {
  auto it = toolbars.find(toolbar);
  if (it == toolbars.end() || !it->second.bar) return nullptr;
  auto found = it->second.buttons.find(button);
  return found == it->second.buttons.end() ? nullptr : found->second.data();
}

// The small pictures of the toolbar's standard buttons, drawn here so they look the same everywhere.
QIcon standard_icon(int image) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QColor ink(40, 40, 40);
  auto page = [&](int x, int y, int w, int h) {
    p.setPen(ink);
    p.setBrush(Qt::white);
    p.drawRect(x, y, w, h);
  };
  switch (image) {
    case TOOLBAR_IMAGE_NEW:
      page(3, 1, 9, 13);
      p.setPen(ink);
      p.drawLine(9, 1, 12, 4);
      break;
    case TOOLBAR_IMAGE_OPEN:
      p.setPen(QColor(120, 90, 0));
      p.setBrush(QColor(240, 200, 60));
      p.drawRect(1, 4, 13, 9);
      p.drawRect(1, 3, 5, 1);
      break;
    case TOOLBAR_IMAGE_SAVE:
      p.setPen(ink);
      p.setBrush(QColor(50, 80, 170));
      p.drawRect(1, 1, 13, 13);
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 7, 5);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(4, 9, 7, 5);
      break;
    case TOOLBAR_IMAGE_CUT:
      p.setPen(ink);
      p.drawLine(4, 1, 10, 10);
      p.drawLine(11, 1, 5, 10);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(1, 10, 4, 4);
      p.drawEllipse(10, 10, 4, 4);
      break;
    case TOOLBAR_IMAGE_COPY:
      page(1, 1, 8, 10);
      page(6, 4, 8, 10);
      break;
    case TOOLBAR_IMAGE_PASTE:
      p.setPen(ink);
      p.setBrush(QColor(170, 120, 60));
      p.drawRect(1, 2, 10, 12);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(4, 1, 4, 2);
      page(6, 6, 8, 9);
      break;
    case TOOLBAR_IMAGE_DELETE:
      p.setPen(QPen(QColor(200, 0, 0), 2));
      p.drawLine(3, 3, 12, 12);
      p.drawLine(12, 3, 3, 12);
      break;
    case TOOLBAR_IMAGE_UNDO:
    case TOOLBAR_IMAGE_REDO: {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(30, 90, 30), 2));
      p.setBrush(Qt::NoBrush);
      QPainterPath arc;
      arc.moveTo(4, 7);
      arc.cubicTo(8, 2, 14, 5, 12, 12);
      QPolygonF head;
      head << QPointF(1, 8) << QPointF(6, 3) << QPointF(7, 9);
      if (image == TOOLBAR_IMAGE_REDO) {
        QTransform mirror(-1, 0, 0, 1, 15, 0);
        arc = mirror.map(arc);
        head = mirror.map(head);
      }
      p.drawPath(arc);
      p.setBrush(QColor(30, 90, 30));
      p.setPen(Qt::NoPen);
      p.drawPolygon(head);
      break;
    }
    case TOOLBAR_IMAGE_PROPERTIES:
      page(2, 1, 11, 13);
      p.setPen(ink);
      for (int y = 4; y <= 11; y += 3) p.drawLine(4, y, 11, y);
      break;
    default:
      break;
  }
  return QIcon(pixmap);
}

QStringList name_filters(const std::string& pattern) {
  QStringList filters;
  const QStringList parts = to_qstring(pattern).split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A label that already shows its patterns in parentheses ("Text (*.txt)") is taken as it is.
    const QString label = parts[i].trimmed();
    if (label.endsWith(QLatin1Char(')')) && label.contains(QLatin1Char('(')))
      filters << label;
    else
      filters << label + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
  }
  if (filters.isEmpty()) filters << QStringLiteral("* (*)");
  return filters;
}

int selected_pattern = 0;
int last_focus_control = 0;

std::string run_requester(const char* which, const std::string& title, const std::string& start_path,
                          const std::string& pattern, int preselected, bool save) {
  if (is_scripted()) {
    auto [path, index] = take_requester_answer(which);
    selected_pattern = index;
    return path;
  }
  QFileDialog dialog(QApplication::activeWindow(), to_qstring(title), to_qstring(start_path));
  dialog.setNameFilters(name_filters(pattern));
  // The dialog keeps the names in its own form (it trims the blanks some patterns carry), so the
  // preselection and the chosen index are both taken from the list the dialog holds.
  const QStringList filters = dialog.nameFilters();
  if (preselected >= 0 && preselected < filters.size()) dialog.selectNameFilter(filters[preselected]);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  selected_pattern = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
  if (!accepted) return "";
  return from_qstring(dialog.selectedFiles().front());
}

}  // namespace

int control_number_of(const QWidget* widget) {
  for (auto& [number, record] : controls) {
    if (record.widget.data() == widget) return number;
  }
  return 0;
}

bool is_string_control(const QWidget* widget) {
  for (auto& [number, record] : controls) {
    if (record.widget.data() == widget) return record.kind == Kind::STRING;
  }
  return false;
}

int focused_push_button(int window) {
  const QWidget* focus = QApplication::focusWidget();
  const int number = focus ? control_number_of(focus) : 0;
  const ControlRecord* record = find_control(number);
  return record && record->window == window && record->kind == Kind::BUTTON ? number : 0;
}

void click_push_button(int window, int control) {
  ControlRecord* record = find_control(control);
  if (!record || record->window != window || record->kind != Kind::BUTTON) return;
  auto* button = static_cast<QPushButton*>(record->widget.data());
  if (button->isEnabled()) button->click();
}

void forget_window_controls(int window) {
  std::erase_if(controls, [window](const auto& entry) { return entry.second.window == window; });
  std::erase_if(option_groups, [window](const auto& entry) { return entry.first.first == window; });
  std::erase_if(toolbars, [window](const auto& entry) { return entry.second.window == window; });
  std::erase_if(statusbars, [window](const auto& entry) { return entry.second.window == window; });
  for (auto it = menu_bar_window.begin(); it != menu_bar_window.end();) {
    if (it->second == window) {
      forget_menu(it->first);
      it = menu_bar_window.erase(it);
    } else {
      ++it;
    }
  }
}

void forget_all_menus() {
  for (auto& [number, popup] : popups) delete popup.data();
  popups.clear();
  menu_items.clear();
  menu_bar_window.clear();
  controls.clear();
  option_groups.clear();
  toolbars.clear();
  statusbars.clear();
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------------

void control_create_button(int window, int control, int x, int y, int w, int h, const std::string& text,
                           bool left_aligned) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* button = add_control(window, control, Kind::BUTTON, x, y, w, h, new QPushButton(to_qstring(text), parent));
  if (left_aligned) button->setStyleSheet(QStringLiteral("text-align: left"));
  fit_font(button, Kind::BUTTON, window);
  QObject::connect(button, &QPushButton::clicked, click_sender(window, control));
}

void control_create_image_button(int window, int control, int x, int y, int w, int h, int image) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* button = add_control(window, control, Kind::IMAGE_BUTTON, x, y, w, h, new ImageButton(parent, window));
  const QPixmap pixmap = pixmap_of(image);
  if (!pixmap.isNull()) {
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
  }
  QObject::connect(button, &QPushButton::clicked, click_sender(window, control));
}

void control_create_checkbox(int window, int control, int x, int y, int w, int h, const std::string& text) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* box = add_control(window, control, Kind::CHECKBOX, x, y, w, h, new QCheckBox(to_qstring(text), parent));
  fit_font(box, Kind::CHECKBOX, window);
  QObject::connect(box, &QCheckBox::clicked, click_sender(window, control));
}

void control_create_option(int window, int control, int x, int y, int w, int h, const std::string& text, int group) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* option =
      add_control(window, control, Kind::OPTION, x, y, w, h, new QRadioButton(to_qstring(text), parent));
  option->setAutoExclusive(false);
  fit_font(option, Kind::OPTION, window);
  QPointer<QButtonGroup>& buttons = option_groups[{window, group}];
  if (!buttons) {
    buttons = new QButtonGroup(parent);
    buttons->setExclusive(true);
  }
  buttons->addButton(option);
  QObject::connect(option, &QRadioButton::clicked, click_sender(window, control));
}

void control_create_frame(int window, int control, int x, int y, int w, int h, const std::string& caption) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* frame = add_control(window, control, Kind::FRAME, x, y, w, h, new QGroupBox(to_qstring(caption), parent));
  frame->lower();
  fit_font(frame, Kind::FRAME, window);
}

void control_create_label(int window, int control, int x, int y, int w, int h, const std::string& text, bool sunken) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* label = add_control(window, control, Kind::LABEL, x, y, w, h, new QLabel(parent));
  label->setTextFormat(Qt::PlainText);
  label->setText(to_qstring(text));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A static text breaks its lines at the control's width where the control has room for more
  // than one line; a one-line label keeps its text on its line.
  label->setWordWrap(h >= 2 * label->fontMetrics().height());
  if (sunken) make_sunken(label);
  fit_font(label, Kind::LABEL, window);
}

void control_create_image(int window, int control, int x, int y, int w, int h, int image, bool sunken) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* label = add_control(window, control, Kind::IMAGE, x, y, w, h, new QLabel(parent));
  label->setPixmap(pixmap_of(image));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (sunken) make_sunken(label);
}

void control_create_string(int window, int control, int x, int y, int w, int h, const std::string& text,
                           bool right_aligned) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* field = add_control(window, control, Kind::STRING, x, y, w, h, new LineField(to_qstring(text), parent));
  field->setAlignment(right_aligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  field->setCursorPosition(0);
}

void control_create_dropdown(int window, int control, int x, int y, int w, int h) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* list = add_control(window, control, Kind::DROPDOWN, x, y, w, h, new QComboBox(parent));
  QObject::connect(list, &QComboBox::activated, [window, control](int) { queue_event(EVENT_CONTROL, window, control); });
}

void control_create_editor(int window, int control, int x, int y, int w, int h, int font_size, bool monospace) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* editor = add_control(window, control, Kind::EDITOR, x, y, w, h, new PlainTextEditor(parent));
  QFont font = monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : editor->font();
  if (font_size > 0) font.setPointSize(font_size);
  editor->setFont(font);
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void control_create_hyperlink(int window, int control, int x, int y, int w, int h, const std::string& text) {
  QWidget* parent = prepare(window, control);
  if (!parent) return;
  auto* link =
      add_control(window, control, Kind::HYPERLINK, x, y, w, h, new Hyperlink(parent, click_sender(window, control)));
  link->setText(to_qstring(text));
  fit_font(link, Kind::HYPERLINK, window);
}

bool control_exists(int control) { return find_control(control) != nullptr; }

void control_remove(int control) {
  ControlRecord* record = find_control(control);
  if (!record) return;
  QWidget* widget = record->widget.data();
  const int window = record->window;
  const QRect area = widget->geometry();
  controls.erase(control);
  const bool was_closing = closing_window;
  closing_window = true;  // a string field removed by the program sends no focus loss
  delete widget;
  closing_window = was_closing;
  refit_labels_over(window, area, nullptr);
}

void control_move(int control, int x, int y, int w, int h) {
  ControlRecord* record = find_control(control);
  if (!record) return;
  QWidget* widget = record->widget.data();
  const QRect before = widget->geometry();
  widget->setGeometry(x, y, std::max(0, w), std::max(0, h));
  if (widget->geometry() == before) return;
  // The texts of the control and of the labels it left or now lies over are fitted anew.
  const int window = record->window;
  fit_font(widget, record->kind, window);
  refit_labels_over(window, before, widget);
  refit_labels_over(window, widget->geometry(), widget);
}

void control_set_text(int control, const std::string& text) {
  ControlRecord* record = find_control(control);
  if (!record) return;
  const QString value = to_qstring(text);
  QWidget* widget = record->widget.data();
  switch (record->kind) {
    case Kind::BUTTON:
    case Kind::CHECKBOX:
    case Kind::OPTION:
      static_cast<QAbstractButton*>(widget)->setText(value);
      fit_font(widget, record->kind, record->window);
      break;
    case Kind::IMAGE_BUTTON: static_cast<QAbstractButton*>(widget)->setText(value); break;
    case Kind::FRAME:
      static_cast<QGroupBox*>(widget)->setTitle(value);
      fit_font(widget, record->kind, record->window);
      break;
    case Kind::LABEL:
    case Kind::HYPERLINK:
      static_cast<QLabel*>(widget)->setText(value);
      fit_font(widget, record->kind, record->window);
      break;
    case Kind::IMAGE: break;
    case Kind::STRING: {
      auto* field = static_cast<QLineEdit*>(widget);
      field->setText(value);
      if (!field->hasFocus()) field->setCursorPosition(0);
      break;
    }
    case Kind::DROPDOWN: {
      auto* list = static_cast<QComboBox*>(widget);
      const int index = list->findText(value, Qt::MatchExactly);
      if (index >= 0) list->setCurrentIndex(index);
      break;
    }
    case Kind::EDITOR: static_cast<QPlainTextEdit*>(widget)->setPlainText(value); break;
  }
}

std::string control_get_text(int control) {
  ControlRecord* record = find_control(control);
  if (!record) return "";
  QWidget* widget = record->widget.data();
  switch (record->kind) {
    case Kind::BUTTON:
    case Kind::IMAGE_BUTTON:
    case Kind::CHECKBOX:
    case Kind::OPTION: return from_qstring(static_cast<QAbstractButton*>(widget)->text());
    case Kind::FRAME: return from_qstring(static_cast<QGroupBox*>(widget)->title());
    case Kind::LABEL:
    case Kind::HYPERLINK: return from_qstring(static_cast<QLabel*>(widget)->text());
    case Kind::IMAGE: return "";
    case Kind::STRING: return from_qstring(static_cast<QLineEdit*>(widget)->text());
    case Kind::DROPDOWN: return from_qstring(static_cast<QComboBox*>(widget)->currentText());
    case Kind::EDITOR: return from_qstring(static_cast<QPlainTextEdit*>(widget)->toPlainText());
  }
  return "";
}

void control_set_state(int control, int state) {
  ControlRecord* record = find_control(control);
  if (!record) return;
  if (record->kind == Kind::CHECKBOX) {
    static_cast<QCheckBox*>(record->widget.data())->setChecked(state != 0);
  } else if (record->kind == Kind::OPTION) {
    auto* option = static_cast<QRadioButton*>(record->widget.data());
    QButtonGroup* group = option->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && state == 0) group->setExclusive(false);
    option->setChecked(state != 0);
    if (exclusive && state == 0) group->setExclusive(true);
  } else if (record->kind == Kind::DROPDOWN) {
    dropdown_select(control, state);
  }
}

int control_get_state(int control) {
  ControlRecord* record = find_control(control);
  if (!record) return 0;
  if (record->kind == Kind::CHECKBOX || record->kind == Kind::OPTION)
    return static_cast<QAbstractButton*>(record->widget.data())->isChecked() ? 1 : 0;
  if (record->kind == Kind::DROPDOWN) return dropdown_get_selected(control);
  return 0;
}

void control_set_disabled(int control, bool disabled) {
  if (ControlRecord* record = find_control(control)) record->widget->setEnabled(!disabled);
}

void control_set_hidden(int control, bool hidden) {
  if (ControlRecord* record = find_control(control)) record->widget->setHidden(hidden);
}

void control_set_focus(int control) {
  ControlRecord* record = find_control(control);
  if (!record) return;
  record->widget->setFocus(Qt::OtherFocusReason);
  last_focus_control = control;
  // The caret goes to the end of the text, so typing goes on from what the field holds.
  if (record->kind == Kind::STRING) static_cast<QLineEdit*>(record->widget.data())->end(false);
}

int control_get_focus() {
  if (QWidget* focus = QApplication::focusWidget()) return control_number_of(focus);
  // No window is active: the control given the focus last still holds it within its window.
  ControlRecord* record = find_control(last_focus_control);
  if (record && record->widget->window()->focusWidget() == record->widget.data()) return last_focus_control;
  return 0;
}

void control_set_tooltip(int control, const std::string& text) {
  if (ControlRecord* record = find_control(control)) record->widget->setToolTip(to_qstring(text));
}

void dropdown_clear(int control) {
  if (auto* list = control_as<QComboBox>(control, Kind::DROPDOWN)) list->clear();
}

void dropdown_add(int control, const std::string& text) {
  auto* list = control_as<QComboBox>(control, Kind::DROPDOWN);
  if (!list) return;
  const bool was_empty = list->count() == 0;
  list->addItem(to_qstring(text));
  if (was_empty) list->setCurrentIndex(-1);  // a fresh list has nothing selected
  fit_font(control);
}

void dropdown_select(int control, int index) {
  auto* list = control_as<QComboBox>(control, Kind::DROPDOWN);
  if (!list) return;
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int dropdown_get_selected(int control) {
  auto* list = control_as<QComboBox>(control, Kind::DROPDOWN);
  return list ? list->currentIndex() : -1;
}

int dropdown_count(int control) {
  auto* list = control_as<QComboBox>(control, Kind::DROPDOWN);
  return list ? list->count() : 0;
}

void editor_cut(int control) {
  if (auto* editor = control_as<QPlainTextEdit>(control, Kind::EDITOR)) editor->cut();
}

void editor_copy(int control) {
  if (auto* editor = control_as<QPlainTextEdit>(control, Kind::EDITOR)) editor->copy();
}

void editor_paste(int control) {
  if (auto* editor = control_as<QPlainTextEdit>(control, Kind::EDITOR)) editor->paste();
}

void editor_replace_selection(int control, const std::string& text) {
  if (auto* editor = control_as<QPlainTextEdit>(control, Kind::EDITOR)) editor->insertPlainText(to_qstring(text));
}

// ---------------------------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------------------------

void menu_bar_begin(int window, int menu) {
  WindowRecord* record = find_window(window);
  building_bar = nullptr;
  menu_stack.clear();
  building_menu = menu;
  building_window = window;
  if (!record) return;
  forget_menu(menu);
  delete record->menubar.data();
  auto* bar = new QMenuBar(record->top);
  bar->setNativeMenuBar(false);
  record->menubar = bar;
  menu_bar_window[menu] = window;
  building_bar = bar;
}

void menu_title(const std::string& text) {
  if (!building_bar) return;
  menu_stack.clear();
  menu_stack.push_back(building_bar->addMenu(to_qstring(text)));
}

void menu_item(int item, const std::string& text) {
  if (menu_stack.empty() || !menu_stack.back()) return;
  QAction* action = menu_stack.back()->addAction(to_qstring(text));
  const int menu = building_menu;
  const bool popup = !building_bar;
  const int window = building_window;
  QObject::connect(action, &QAction::triggered, [item, popup, window] {
    queue_event(EVENT_MENU, popup ? popup_window : window, item);
  });
  menu_items[item].push_back(MenuItemRecord{action, menu});
}

void menu_separator() {
  if (!menu_stack.empty() && menu_stack.back()) menu_stack.back()->addSeparator();
}

void menu_submenu_begin(const std::string& text) {
  if (menu_stack.empty() || !menu_stack.back()) return;
  menu_stack.push_back(menu_stack.back()->addMenu(to_qstring(text)));
}

void menu_submenu_end() {
  if (menu_stack.size() > 1) menu_stack.pop_back();
}

void menu_bar_end() {
  if (WindowRecord* record = find_window(building_window)) {
    if (record->menubar) record->menubar->show();
    layout_window(*record);
  }
  building_bar = nullptr;
  menu_stack.clear();
  building_menu = 0;
}

void menu_popup_begin(int menu) {
  forget_menu(menu);
  auto it = popups.find(menu);
  if (it != popups.end()) {
    delete it->second.data();
    popups.erase(it);
  }
  auto* popup = new QMenu;
  popups[menu] = popup;
  building_bar = nullptr;
  building_menu = menu;
  building_window = 0;
  menu_stack.clear();
  menu_stack.push_back(popup);
}

void menu_popup_end() {
  menu_stack.clear();
  building_menu = 0;
}

void menu_show_popup(int menu, int window) {
  auto it = popups.find(menu);
  if (it == popups.end() || !it->second) return;
  popup_window = window;
  if (is_scripted()) return;  // the test scripts the choice as the next entry
  it->second->popup(QCursor::pos());
}

void menu_set_item_disabled(int item, bool disabled) {
  for (QAction* action : actions_of(item)) action->setEnabled(!disabled);
}

bool menu_is_item_disabled(int item) {
  const auto found = actions_of(item);
  return !found.empty() && !found.front()->isEnabled();
}

void menu_set_item_checked(int item, bool checked) {
  for (QAction* action : actions_of(item)) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
}

bool menu_is_item_checked(int item) {
  const auto found = actions_of(item);
  return !found.empty() && found.front()->isChecked();
}

std::string menu_get_item_text(int item) {
  const auto found = actions_of(item);
  return found.empty() ? "" : from_qstring(found.front()->text());
}

bool menu_item_exists(int item) { return !actions_of(item).empty(); }

// ---------------------------------------------------------------------------------------------
// Toolbar and status bar
// ---------------------------------------------------------------------------------------------

void toolbar_create(int window, int toolbar) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  auto old = toolbars.find(toolbar);
  if (old != toolbars.end()) {
    delete old->second.bar.data();
    toolbars.erase(old);
  }
  delete record->toolbar.data();
  auto* bar = new QToolBar(record->client);
  bar->setIconSize(QSize(16, 16));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->show();
  record->toolbar = bar;
  toolbars[toolbar] = ToolbarRecord{window, bar, {}};
  layout_window(*record);
}

void toolbar_add_button(int toolbar, int button, int standard_image) {
  auto it = toolbars.find(toolbar);
  if (it == toolbars.end() || !it->second.bar) return;
  QAction* action = it->second.bar->addAction(standard_icon(standard_image), QString());
  const int window = it->second.window;
  QObject::connect(action, &QAction::triggered, [window, button] { queue_event(EVENT_MENU, window, button); });
  it->second.buttons[button] = action;
}

void toolbar_add_separator(int toolbar) {
  auto it = toolbars.find(toolbar);
  if (it != toolbars.end() && it->second.bar) it->second.bar->addSeparator();
}

void toolbar_set_button_tooltip(int toolbar, int button, const std::string& text) {
  if (QAction* action = toolbar_button(toolbar, button)) action->setToolTip(to_qstring(text));
}

std::string toolbar_get_button_tooltip(int toolbar, int button) {
  QAction* action = toolbar_button(toolbar, button);
  return action ? from_qstring(action->toolTip()) : "";
}

void toolbar_set_button_disabled(int toolbar, int button, bool disabled) {
  if (QAction* action = toolbar_button(toolbar, button)) action->setEnabled(!disabled);
}

bool toolbar_is_button_disabled(int toolbar, int button) {
  QAction* action = toolbar_button(toolbar, button);
  return action && !action->isEnabled();
}

void statusbar_create(int window, int statusbar, const std::vector<int>& field_widths, int right_margin) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  record->statusbar_right_margin = std::max(0, right_margin);
  auto old = statusbars.find(statusbar);
  if (old != statusbars.end()) {
    delete old->second.bar.data();
    statusbars.erase(old);
  }
  delete record->statusbar.data();
  auto* bar = new QWidget(record->client);
  StatusbarRecord status{window, bar, {}};
  int x = 0;
  for (std::size_t i = 0; i < field_widths.size(); ++i) {
    auto* field = new QLabel(bar);
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const bool last = i + 1 == field_widths.size();
    const int width = field_widths[i] > 0 ? field_widths[i] : 0;
    field->setGeometry(x, 0, last && field_widths[i] <= 0 ? 4000 : width, 40);
    x += width;
    status.fields.push_back(field);
  }
  bar->show();
  record->statusbar = bar;
  statusbars[statusbar] = status;
  layout_window(*record);
  // The fields take the bar's height.
  for (auto& field : statusbars[statusbar].fields) field->resize(field->width(), bar->height());
}

void statusbar_set_field_text(int statusbar, int field, const std::string& text) {
  auto it = statusbars.find(statusbar);
  if (it == statusbars.end() || field < 0 || field >= static_cast<int>(it->second.fields.size())) return;
  if (QLabel* label = it->second.fields[field].data()) label->setText(to_qstring(text));
}

std::string statusbar_get_field_text(int statusbar, int field) {
  auto it = statusbars.find(statusbar);
  if (it == statusbars.end() || field < 0 || field >= static_cast<int>(it->second.fields.size())) return "";
  QLabel* label = it->second.fields[field].data();
  return label ? from_qstring(label->text()) : "";
}

// ---------------------------------------------------------------------------------------------
// File requesters and clipboard
// ---------------------------------------------------------------------------------------------

std::string requester_open_file(const std::string& title, const std::string& start_path, const std::string& pattern,
                                int preselected_pattern) {
  return run_requester("requester_open_file", title, start_path, pattern, preselected_pattern, false);
}

std::string requester_save_file(const std::string& title, const std::string& start_path, const std::string& pattern,
                                int preselected_pattern) {
  return run_requester("requester_save_file", title, start_path, pattern, preselected_pattern, true);
}

int requester_selected_pattern() { return selected_pattern; }

bool clipboard_has_text() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && !clipboard->text().isEmpty();
}

std::string clipboard_get_text() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? through_cp1252(clipboard->text()) : "";
}

void clipboard_clear() {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}

void clipboard_set_text(const std::string& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(to_qstring(cp1252_to_utf8(utf8_to_cp1252(text))));
}

namespace platform_testing {

QWidget* control_widget(int control) {
  ControlRecord* record = find_control(control);
  return record ? record->widget.data() : nullptr;
}

std::vector<int> window_controls(int window) {
  std::vector<int> numbers;
  for (auto& [number, record] : controls)
    if (record.window == window && record.widget) numbers.push_back(number);
  return numbers;
}

QAction* menu_item_action(int item) {
  const auto found = actions_of(item);
  return found.empty() ? nullptr : found.front();
}

QAction* toolbar_button_action(int toolbar, int button) { return toolbar_button(toolbar, button); }

QMenu* popup_menu(int menu) {
  auto it = popups.find(menu);
  return it == popups.end() ? nullptr : it->second.data();
}

}  // namespace platform_testing

}  // namespace veskaro
