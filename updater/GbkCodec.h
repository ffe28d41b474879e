#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Conversion between text and GBK bytes (the code page the update server
// expects in request values). nullopt when the text has no GBK form.
std::optional<QByteArray> ToGbk(const QString& text);
std::optional<QString> FromGbk(const QByteArray& bytes);
