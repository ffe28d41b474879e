#pragma once
// Shared pieces of the .xls tests: texts that exercise the string forms, and
// reading a saved workbook back.
#include "platform/xls/XlsWorkbook.h"
#include "xls/XlrdReader.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// `count` Chinese characters, repeating a run of common ones.
inline QString ChineseText(int count)
{
    static const QString run = QStringLiteral("应收账款债权凭证合同信息客户名称号导出日期持有明细变动");
    QString s;
    s.reserve(count);
    for (int i = 0; i < count; ++i)
        s += run.at(i % run.size());
    return s;
}

// A character outside the basic plane (CJK extension B), two UTF-16 units.
inline QString PairCharacter()
{
    return QString::fromUcs4(U"\U00020000", 1);
}

// Fixture: a temporary folder, and save-then-read-with-xlrd (skipped without xlrd).
class XlsReadBackTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Saves `book` as `name` and returns what xlrd read (empty object on failure,
    // with the test failed).
    QJsonObject SaveAndRead(const XlsWorkbook& book, const QString& name = QStringLiteral("book.xls"))
    {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(book.Save(path, &error)) << error.toStdString();
        const QJsonObject read = ReadWithXlrd(path);
        EXPECT_FALSE(read.contains(QStringLiteral("error")))
            << read.value(QStringLiteral("error")).toString().toStdString();
        return read;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (XlrdPython().isEmpty())
            GTEST_SKIP() << "python3-xlrd is not installed (scripts/setup.sh installs it): cannot read .xls back";
    }

    static QJsonObject Sheet(const QJsonObject& book, int index = 0)
    {
        return book.value(QStringLiteral("sheets")).toArray().at(index).toObject();
    }
};
