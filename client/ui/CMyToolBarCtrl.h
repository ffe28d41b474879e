#pragma once
// The page tool bar of the investment and financing views: a plain tool bar.
#include <QToolBar>

class CMyToolBarCtrl : public QToolBar {
    Q_OBJECT
public:
    explicit CMyToolBarCtrl(QWidget* parent = nullptr)
        : QToolBar(parent)
    {
        setObjectName(QStringLiteral("CMyToolBarCtrl"));
    }
};
