// ctest hands every test program the whole environment list of the test harness, not only
// its first entry: the source and build folders arrive beside the platform choice.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace testenvironmenttest {

TEST(TestEnvironment, EveryEntryReachesTheTestProgram)
{
    EXPECT_EQ(qEnvironmentVariable("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString source = qEnvironmentVariable("QV_TEST_SOURCE_DIR");
    const QString binary = qEnvironmentVariable("QV_TEST_BINARY_DIR");
    ASSERT_FALSE(source.isEmpty());
    ASSERT_FALSE(binary.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(source).filePath(QStringLiteral("scripts/test.sh")))) << source.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(binary).filePath(QStringLiteral("CMakeCache.txt")))) << binary.toStdString();
}

} // namespace testenvironmenttest
