#pragma once
// The one document shared by all templates. It holds no data; it exists so that the
// frame, like its views, has a document to belong to.
#include <QObject>

class CclaimdeskDoc : public QObject {
    Q_OBJECT
public:
    explicit CclaimdeskDoc(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    bool OnNewDocument() { return true; }
};
