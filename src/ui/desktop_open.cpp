/*
 * Starts xdg-open on a file as a child of `owner` and reports failure through `failed`. It reports
 * at once when xdg-open is not on the path; otherwise it reports from the process's finish or
 * start-error signal. Either handler deletes the process object.
 */
#include "ui/desktop_open.h"

#include <QProcess>
#include <QStandardPaths>

namespace kolvar::ui {

void OpenWithDesktop(const std::filesystem::path& file, QObject& owner,
                     std::function<void(const std::string& why)> failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed("xdg-open");
        return;
    }
    auto* process = new QProcess(&owner);
    process->setProgram(opener);
    process->setArguments({QString::fromStdString(file.string())});
    // The opener's output is discarded; standard error is kept apart so the failure text can be
    // read from it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            // Its last line says why; those before are the programs it tried in vain.
            const QStringList lines = QString::fromLocal8Bit(process->readAllStandardError()).trimmed().split('\n');
            failed(lines.isEmpty() ? std::string() : lines.back().trimmed().toStdString());
        }
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash or an exit also ends in `finished`
        // A process that never started emits no `finished`, so it is reported and deleted here.
        failed(process->errorString().toStdString());
        process->deleteLater();
    });
    process->start();
}

} // namespace kolvar::ui
