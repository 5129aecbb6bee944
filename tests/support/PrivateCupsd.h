#pragma once

#include <QProcess>
#include <QString>

// One step on the private CUPS server a test runs inside (private-cupsd.sh, named by
// `script`): a queue stopped, started, rejecting, ... True when it worked.
inline bool privateCupsdStep(const QString& script, const QString& command) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(script, {command});
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(1000);
        qWarning("private-cupsd.sh %s did not finish", qPrintable(command));
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
