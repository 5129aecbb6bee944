// The floor for viewing the log: read the file, decode it, one setPlainText, and wait
// for the text to be painted. Prints "ms peak_kb rss_kb" like the console bench.
// The box is set up as the console's is (no wrap, both scroll bars always shown), so
// only our own work differs; --qt-defaults leaves the widget as Qt makes it, whose
// scroll bars shown as needed cost more time and about twice the memory on a
// million entries.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstdio>

namespace {

long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QPlainTextEdit box;
    if (!(argc > 1 && QByteArray(argv[1]) == "--qt-defaults")) {
        box.setLineWrapMode(QPlainTextEdit::NoWrap);
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    box.resize(561, 310); // the console's text box
    box.show();
    while (!box.windowHandle() || !box.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();

    PaintWatch watch;
    box.viewport()->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    QFile file(QStringLiteral("time1.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    box.setPlainText(QString::fromLatin1(file.readAll()));
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("%.1f %ld %ld\n", timer.nsecsElapsed() / 1e6, statusKb("VmHWM"), statusKb("VmRSS"));
    return 0;
}
