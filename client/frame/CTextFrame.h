#pragma once
// One item of the scrolling ticker: its text, its key (for notices the notice id), its
// measured extent and the x position of each copy now on screen, oldest first.
#include <QString>
#include <deque>

class CTextFrame {
public:
    CTextFrame(const QString& text, const QString& key)
        : m_strKey(key)
        , m_strText(text)
    {
    }

    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_strKey;
    QString m_strText;
    std::deque<int> m_arrX;
};
