// The floor of the start-up measurement: a bare Qt Widgets program that opens an 840 x 620 main
// window with a menu bar and a status bar, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("bare window");
  window.menuBar()->addMenu("File");
  window.statusBar()->showMessage("");
  window.resize(840, 620);
  window.show();
  return app.exec();
}
