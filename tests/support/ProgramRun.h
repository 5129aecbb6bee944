#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A program run to its end in `dir`: its exit status (-1 when it crashed or was stopped
// after `limitMs`) and what it wrote.
struct ProgramRun {
    int status = -1;
    QString out, err;
};

inline ProgramRun runProgram(const QString& program, const QString& dir, const QStringList& args, int limitMs = 30000) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
