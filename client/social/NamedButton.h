#pragma once
// A dialog button named after its control id ("btn<id>"), with its caption as accessible
// name; it never becomes the default button by focus (Enter is each dialog's own matter).
#include <QString>

class QWidget;

namespace social {
template <class Button> Button* NamedButton(QWidget* parent, int id, const QString& text)
{
    auto* b = new Button(text, parent);
    b->setObjectName(QStringLiteral("btn%1").arg(id));
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}
} // namespace social
