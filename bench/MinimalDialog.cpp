// minimal_dialog: the yardstick of the start-up benchmark, the smallest Qt Widgets
// program with a dialog: it shows one dialog with a label and waits.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Login"), &dialog));
    dialog.resize(400, 300);
    dialog.show();
    return app.exec();
}
