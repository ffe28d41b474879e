/*
 * Lets the user turn a picture and choose a crop, then keeps that crop as JPEG bytes in memory.
 * SetPicturePath starts a new picture, OnRotate passes turns to the control, and accept encodes
 * the result.
 */
#include "banking/photo/CBankImgDlg.h"

#include "banking/photo/CBankImgCtrl.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* NewButton(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAccessibleName(text);
    return b;
}
} // namespace

CBankImgDlg::CBankImgDlg(QWidget* parent)
    : QDialog(parent)
    , m_picture(new CBankImgCtrl(this))
{
    setObjectName(QStringLiteral("197"));
    setWindowTitle(QStringLiteral("截图"));
    m_picture->setFixedSize(480, 320);
    QPushButton* ok = NewButton(this, 1, QStringLiteral("确定"));
    QPushButton* cancel = NewButton(this, 2, QStringLiteral("取消"));
    QPushButton* rotate = NewButton(this, 1004, QStringLiteral("旋转"));
    connect(ok, &QPushButton::clicked, this, &CBankImgDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CBankImgDlg::reject);
    connect(rotate, &QPushButton::clicked, this, &CBankImgDlg::OnRotate);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rotate);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addLayout(buttons);
}

void CBankImgDlg::SetPicturePath(const QString& path)
{
    // The old bytes and turn are dropped first, so neither carries over to the new picture.
    m_jpeg.clear();
    m_picture->SetRotation(0);
    m_picture->SetPicturePath(path);
}

bool CBankImgDlg::PictureLoaded() const
{
    // A null turned picture is the sign that nothing was loaded.
    return !m_picture->TurnedPicture().isNull();
}

void CBankImgDlg::OnRotate()
{
    m_picture->Rotate();
}

void CBankImgDlg::accept()
{
    // The crop as the control last composed it; repaint first so a frame moved just now counts.
    m_picture->grab();
    // The dialog is accepted even without a picture or crop; m_jpeg is then empty, which is how
    // that case can be told.
    m_jpeg.clear();
    const QImage crop = m_picture->LastCrop();
    if (PictureLoaded() && !crop.isNull()) {
        QBuffer buffer(&m_jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file suffix to derive it from.
        crop.save(&buffer, "JPG");
    }
    QDialog::accept();
}

#include "moc_CBankImgDlg.cpp"
