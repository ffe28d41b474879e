/*
 * Runs an outside program directly, without a shell, waits for it and hands back what it printed
 * as text. The QR reader is built on that runner, and the HTML decoder works on text already in
 * memory.
 */
#include "ui/docout/ToolRunner.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

bool HaveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString RunTool(const QString& program, const QStringList& args, const QString& workDir, int timeoutMs)
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    // Two limits apply in turn: 10 seconds to start, then `timeoutMs` to finish.
    if (!p.waitForStarted(10000) || !p.waitForFinished(timeoutMs))
        return {};
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString DecodeQrFile(const QString& imagePath)
{
    // -Sbinary: the code's bytes as they are, without zbar guessing their character set.
    QString out = RunTool(QStringLiteral("zbarimg"),
        { QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), imagePath });
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

QString DecodeHtmlEntities(QString html)
{
    static const QRegularExpression re(QStringLiteral("&#(\\d+);"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = re.match(html, from)).hasMatch()) {
        const char32_t code = char32_t(m.captured(1).toUInt());
        const QString ch = QString::fromUcs4(&code, 1);
        html.replace(m.capturedStart(), m.capturedLength(), ch);
        // Searching resumes behind the inserted character, so a decoded "&" never begins another
        // entity: "&#38;#49;" becomes "&#49;" and stays so.
        from = m.capturedStart() + ch.size();
    }
    return html;
}
