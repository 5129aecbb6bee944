// The floor for the start-up figure: a plain Qt Widgets program with what the clock's
// main window holds (a main window with a menu bar, labels, SVG pictures painted by
// QSvgRenderer, a one-second timer updating a label), and nothing of the clock itself.

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Picture : public QWidget {
public:
    Picture(const QByteArray& svg, QWidget* parent) : QWidget(parent), m_renderer(svg) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_renderer.render(&painter, rect());
    }

private:
    QSvgRenderer m_renderer;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Punch a Card"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));

    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'>"
                           "<rect x='2' y='2' width='28' height='28' fill='#c0c0c0' stroke='#000'/>"
                           "<circle cx='16' cy='16' r='9' fill='#ff0'/></svg>";
    for (int i = 0; i < 10; ++i) {
        auto* card = new Picture(svg, central);
        card->setGeometry(10 + 60 * (i % 5), 10 + 90 * (i / 5), 48, 48);
        auto* label = new QLabel(QStringLiteral("Card %1").arg(i + 1), central);
        label->setGeometry(10 + 60 * (i % 5), 62 + 90 * (i / 5), 56, 20);
    }
    auto* time = new QLabel(central);
    time->setGeometry(10, 200, 200, 20);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, time, [time] { time->setText(QTime::currentTime().toString()); });
    tick.start(1000);
    window.resize(623, 420);
    window.show();
    return app.exec();
}
