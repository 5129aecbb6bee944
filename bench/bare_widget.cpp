// The floor for the start-up figure: the least a Qt Widgets program does to get a
// window onto the screen.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
