// The QR generator: header layout, ownership of the buffer, and codes that an
// independent reader (zbarimg) decodes back to the text.
#include "ui/docout/ToolRunner.h"
#include "platform/qr/QVNetCi.h"
#include "platform/qr/QrImage.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace qrcodetest {

namespace {

// Takes the picture through a PNG file to the external reader. The folder lives until the function
// returns, so the file still exists while it is decoded; a failed save gives an empty string,
// which matches none of the expected texts.
QString DecodeImage(const QImage& img)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    if (!img.save(path))
        return {};
    return DecodeQrFile(path);
}

} // namespace

TEST(QrCode, SingletonIsOneObject)
{
    QVNetCi* a = QrGenerator();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, QrGenerator());
}

TEST(QrCode, HeaderDescribesTopDownColourTableFreePicture)
{
    BitmapInfoHeader h;
    void* pixels = QrGenerator()->GenQrCode("https://example.invalid/pay?id=42", &h);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_GT(h.biWidth, 0);
    // A negative height marks a DIB whose first row in memory is the top one; equal size means the
    // code is square.
    EXPECT_EQ(h.biHeight, -h.biWidth);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 32);
    EXPECT_EQ(h.biCompression, kBiRgb);
    EXPECT_EQ(h.biClrUsed, 0u);
    // At four bytes a pixel the rows are already aligned to 32 bits, so no padding is added.
    EXPECT_EQ(h.biSizeImage, static_cast<std::uint32_t>(h.biWidth) * h.biWidth * 4);
    // The quiet zone is white, the first finder pattern's corner black.
    const auto* px = static_cast<const std::uint32_t*>(pixels);
    // The quiet zone's width in pixels, so row q, column q is the first pixel of the code itself.
    const int q = QVNetCi::kQuietModules * QVNetCi::kModulePixels;
    // The mask drops the top byte, which carries no colour in this format.
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[static_cast<std::size_t>(q) * h.biWidth + q] & 0xFFFFFF, 0u);
    // The caller owns the buffer and must release it with free, not delete.
    std::free(pixels);
}

TEST(QrCode, NoTextGivesNoBufferAndFreeingItIsHarmless)
{
    const std::string tooLong(8000, 'x'); // beyond the largest QR code
    for (const char* text : { static_cast<const char*>(nullptr), "", tooLong.c_str() }) {
        BitmapInfoHeader h;
        // A marker that shows the header is cleared even when no code is made.
        h.biWidth = 99;
        void* pixels = QrGenerator()->GenQrCode(text, &h);
        EXPECT_EQ(pixels, nullptr);
        EXPECT_EQ(h.biWidth, 0);
        EXPECT_EQ(h.biHeight, 0);
        std::free(pixels);
    }
    EXPECT_EQ(QrGenerator()->GenQrCode("x", nullptr), nullptr);
    EXPECT_TRUE(MakeQrImage("").isNull());
    EXPECT_TRUE(DibToImage(BitmapInfoHeader {}, nullptr).isNull());
}

TEST(QrCode, DecodesBackToTheText)
{
    if (!HaveTool(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "zbarimg not installed";
    const std::string texts[] = {
        "QV-TRANSFER-000123", "https://example.invalid/receive?cust=1001&amount=1234.56",
        "收款人：张三 金额 1,000.00", // UTF-8 bytes, as the client's texts are
    };
    for (const std::string& t : texts) {
        const QImage img = MakeQrImage(t);
        ASSERT_FALSE(img.isNull()) << t;
        EXPECT_EQ(img.width(), img.height());
        EXPECT_EQ(DecodeImage(img), QString::fromStdString(t)) << t;
    }
    const QString ui = QStringLiteral("转让编号 TR-9");
    EXPECT_EQ(DecodeImage(MakeQrImageFromText(ui)), ui);
}

TEST(QrCode, ContentTextIsBase64OfUtf8AndSurvivesTheCode)
{
    const std::string content = "债权转让 No.88";
    const std::string text = QrContentText(content);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString(), content);
    // Empty content stays empty and is not turned into some encoded form.
    EXPECT_EQ(QrContentText(""), "");
    if (!HaveTool(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "zbarimg not installed";
    // Base64 is plain ASCII, so the reader cannot mistake its character set and toLatin1 loses
    // nothing.
    const QString decoded = DecodeImage(MakeQrImage(text));
    EXPECT_EQ(QByteArray::fromBase64(decoded.toLatin1()).toStdString(), content);
}

TEST(QrCode, BottomUpDibIsFlipped)
{
    BitmapInfoHeader h;
    h.biWidth = 1;
    h.biHeight = 2; // bottom-up: the first row in memory is the lowest
    h.biBitCount = 32;
    // The first pixel in memory is black and the second white, so after the flip white is on top.
    const std::uint32_t px[2] = { 0x00000000, 0x00FFFFFF };
    const QImage img = DibToImage(h, px);
    ASSERT_EQ(img.height(), 2);
    // The source's top byte is 0, yet the image comes out opaque.
    EXPECT_EQ(img.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(0, 1), 0xFF000000u);
}

} // namespace qrcodetest
