/*
 * Keeps contact records apart from the list rows that show them. records_ holds groups and
 * members, including members with no row, while a row stores just the kind and id that lead back
 * to its record. The delegate looks that record up at paint time, so changing a record needs only
 * a repaint. Members get rows when their group is expanded and lose them when it collapses.
 * Records refer to pictures by index into images_, where 0 and 1 serve as the group icons and 2 as
 * the default avatar.
 */
#include "ui/CListBoxEx.h"

#include "ui/CImgCtrl.h"
#include "app/Skin.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints from the record behind the row, not from the item text, which is only the id. The box is
// also its parent and so outlives it.
class ListBoxExDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxExDelegate(CListBoxEx* box)
        : QStyledItemDelegate(box)
        , box_(box)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        if (r.height() <= 0)
            return;
        const ListBoxExItem* rec = box_->RecordForRow(index.row());
        if (!rec)
            return;
        const auto& images = box_->Images();
        p->save();
        p->setFont(option.font);
        if (rec->isGroup()) {
            p->fillRect(r, CListBoxEx::GroupRowColor());
            const int img = rec->isExpanded() ? 1 : 0;
            // Centres the 32 pixel icon in taller rows: a height of 50 puts it 9 pixels down. Rows
            // up to 33 pixels draw it at the top.
            const int y = r.height() <= 33 ? r.top() : r.top() + (r.height() - 32) / 2;
            if (img < images.size())
                p->drawImage(QPoint(r.left(), y), images.at(img));
            p->setPen(option.palette.color(QPalette::Text));
            p->drawText(QRect(r.left() + 40, r.top(), r.width() - 40, r.height()),
                Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("%1[%2]").arg(rec->name).arg(rec->memberCount));
        } else {
            const bool selected = option.state & QStyle::State_Selected;
            p->fillRect(r, selected ? CListBoxEx::SelectedMemberRowColor() : CListBoxEx::MemberRowColor());
            const int img = rec->imageIndex;
            // An index outside the image list leaves the avatar out; the name is still drawn in
            // its usual place.
            if (img >= 0 && img < images.size())
                p->drawImage(QPoint(r.left() + 2, r.top() + (rec->secondLine.isEmpty() ? 10 : 4)), images.at(img));
            const QRect textRect(QPoint(r.left() + 45, r.top() + 5), r.bottomRight());
            p->setPen(rec->textColor);
            const QString name = rec->name + rec->nameSuffix;
            if (rec->secondLine.isEmpty()) {
                p->drawText(textRect, Qt::AlignVCenter | Qt::TextSingleLine, name);
            } else {
                p->drawText(textRect, Qt::AlignTop | Qt::TextSingleLine, name);
                p->setPen(QColor(128, 128, 128));
                // The second line starts just below the middle: in a 50 pixel row at 5 + 25 - 2 =
                // 28 pixels from the top.
                const QRect second(QPoint(r.left() + 45, r.top() + 5 + r.height() / 2 - 2), r.bottomRight());
                p->drawText(second, Qt::AlignTop | Qt::TextSingleLine, rec->secondLine);
            }
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // InsertRow and SetScreenHeight store the height in the item, and it takes precedence over
        // the style's own size.
        const QSize hint = index.data(Qt::SizeHintRole).toSize();
        return hint.isValid() ? hint : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    CListBoxEx* box_;
};

} // namespace

CListBoxEx::CListBoxEx(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new ListBoxExDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetScreenHeight(Skin::ScreenHeight());
}

int CListBoxEx::GroupRowHeight(int cy)
{
    // Group rows never go below 32 pixels, the icon height; a screen of 1080 gives 38.4, cut to
    // 38.
    return cy < 900 ? 32 : int(cy / 900.0 * 32);
}

int CListBoxEx::MemberRowHeight(int cy)
{
    // Member rows scale in both directions: 1080 gives 60, 768 gives 42.
    return int(cy / 900.0 * 50);
}

void CListBoxEx::SetScreenHeight(int pixels)
{
    groupHeight_ = GroupRowHeight(pixels);
    memberHeight_ = MemberRowHeight(pixels);
    // Rows already in the list carry their own size hint, so each must be updated along with the
    // stored heights.
    for (int i = 0; i < count(); ++i) {
        const ListBoxExItem* rec = RecordForRow(i);
        item(i)->setSizeHint(QSize(0, rec && rec->isGroup() ? groupHeight_ : memberHeight_));
    }
}

bool CListBoxEx::ResetAll()
{
    clear();
    records_.clear();
    images_.clear();
    return true;
}

QImage CListBoxEx::FitInto32(const QImage& source)
{
    QImage out(kImageSize, kImageSize, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (source.isNull())
        return out;
    // Smaller pictures are not enlarged. One of 100 x 20 becomes 32 x 20, placed 6 pixels from the
    // top.
    const int w = qMin(source.width(), kImageSize);
    const int h = qMin(source.height(), kImageSize);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect((kImageSize - w) / 2, (kImageSize - h) / 2, w, h), source);
    return out;
}

int CListBoxEx::AddImage(const QImage& image)
{
    if (image.isNull())
        return -1;
    images_.append(FitInto32(image));
    return int(images_.size()) - 1;
}

int CListBoxEx::AddBitmapImage(int resourceId)
{
    const int index = AddImage(CImgCtrl::LoadResourceImage(resourceId));
    return index < 0 ? 0 : index;
}

int CListBoxEx::AddImageFile(const QString& path)
{
    QImage img;
    if (path.isEmpty() || !img.load(path))
        return 2;
    const int index = AddImage(img);
    return index < 0 ? 2 : index;
}

// The pointer leads into records_ and must not be kept across an append or a clear.
ListBoxExItem* CListBoxEx::StoredGroup(int id)
{
    for (auto& rec : records_)
        if (rec.isGroup() && rec.id == id)
            return &rec;
    return nullptr;
}

const ListBoxExItem* CListBoxEx::RecordForRow(int row) const
{
    const QListWidgetItem* it = item(row);
    if (!it)
        return nullptr;
    // The row keeps the kind and id of its record: a group and a member may share an id.
    const int kind = it->data(kKindRole).toInt();
    const int id = it->data(kIdRole).toInt();
    for (const auto& rec : records_)
        if (rec.kind == kind && rec.id == id)
            return &rec;
    return nullptr;
}

int CListBoxEx::FindRecordRow(int kind, int id, int first) const
{
    // A negative start is treated as 0, so the -1 of an earlier failed search can be passed on.
    for (int i = qMax(0, first); i < count(); ++i) {
        const QListWidgetItem* it = item(i);
        if (it->data(kKindRole).toInt() == kind && it->data(kIdRole).toInt() == id)
            return i;
    }
    return -1;
}

bool CListBoxEx::FindItem(const QString& rowText, ListBoxExItem& out) const
{
    const int id = rowText.trimmed().toInt();
    for (const auto& rec : records_) {
        if (rec.id == id) {
            out = rec;
            return true;
        }
    }
    return false;
}

int CListBoxEx::FindRow(const QString& text, int first) const
{
    for (int i = qMax(0, first); i < count(); ++i)
        if (item(i)->text() == text)
            return i;
    return -1;
}

void CListBoxEx::InsertRow(int row, const ListBoxExItem& rec)
{
    auto* it = new QListWidgetItem(QString::number(rec.id));
    it->setData(kKindRole, rec.kind);
    it->setData(kIdRole, rec.id);
    it->setSizeHint(QSize(0, rec.isGroup() ? groupHeight_ : memberHeight_));
    insertItem(row, it);
}

void CListBoxEx::RepaintRow(int row)
{
    if (QListWidgetItem* it = item(row))
        viewport()->update(visualItemRect(it));
}

void CListBoxEx::AddItem(ListBoxExItem rec)
{
    // Stored before the group is looked up, since appending may move the records and leave the
    // group pointer dangling.
    records_.append(rec);
    if (rec.isGroup()) {
        InsertRow(count(), rec);
        return;
    }
    ListBoxExItem* group = StoredGroup(rec.groupId);
    if (!group)
        return; // stored without a row: its group is unknown
    // Counted for a collapsed group too, because the header shows the number of stored members,
    // not of visible rows.
    group->memberCount += 1;
    const int groupRow = FindRecordRow(1, group->id);
    RepaintRow(groupRow);
    // A new member goes directly below the header, above those already shown; after a collapse and
    // expand it appears in stored order instead.
    if (group->isExpanded() && groupRow >= 0)
        InsertRow(groupRow + 1, rec);
}

// Inserts the members in stored order. The group must be collapsed beforehand, as rows already
// present are not looked for.
void CListBoxEx::ExpandGroup(ListBoxExItem& group, int groupRow)
{
    int row = groupRow + 1;
    for (const auto& rec : std::as_const(records_))
        if (!rec.isGroup() && rec.groupId == group.id)
            InsertRow(row++, rec);
    group.flags = ListBoxExItem::kExpandedFlags;
    // The whole record is copied back, not just the flags, so the caller's copy must be current:
    // an old memberCount would replace the stored one.
    if (ListBoxExItem* stored = StoredGroup(group.id))
        *stored = group;
    RepaintRow(groupRow);
}

void CListBoxEx::CollapseGroup(ListBoxExItem& group, int groupRow)
{
    for (const auto& rec : std::as_const(records_)) {
        if (rec.isGroup() || rec.groupId != group.id)
            continue;
        // The search starts at the group's own row, since its members are shown below it.
        const int row = FindRecordRow(rec.kind, rec.id, groupRow);
        // takeItem hands over ownership of the item, so it has to be deleted here.
        if (row >= 0)
            delete takeItem(row);
    }
    // Clears only these bits; other flags of the group survive the collapse.
    group.flags &= ~0xABCDu;
    if (ListBoxExItem* stored = StoredGroup(group.id))
        *stored = group;
    RepaintRow(groupRow);
}

void CListBoxEx::LoadAvatars()
{
    for (auto& rec : records_) {
        // Index 2 marks a member still on the default avatar. A failed load returns 2 again, so
        // the next call retries it.
        if (rec.isGroup() || rec.imageIndex != 2 || rec.picturePath.isEmpty())
            continue;
        rec.imageIndex = AddImageFile(rec.picturePath);
    }
    viewport()->update();
}

#include "moc_CListBoxEx.cpp"
