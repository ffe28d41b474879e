#pragma once
// Contact list of the friend and group windows: group header rows (folder icon,
// name and member count) and member rows (32x32 avatar, name with an optional
// coloured suffix, optional grey second line) shown only under an expanded group.
// Every row's text is the decimal id of its record; each row also keeps the kind and id
// of its record (RecordForRow), since a group and a member may have the same id.
#include "ui/ListBoxExItem.h"

#include <QImage>
#include <QListWidget>

class CListBoxEx : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kImageSize = 32;

    explicit CListBoxEx(QWidget* parent = nullptr);

    // Empties rows, records and the image list. Always succeeds.
    bool ResetAll();
    // Appends a bitmap resource fitted into 32x32; its index, or 0 when it cannot be loaded.
    int AddBitmapImage(int resourceId);
    // Appends a picture file fitted into 32x32; its index, or 2 (default avatar) on failure.
    int AddImageFile(const QString& path);
    // Appends an image fitted into 32x32 (the two above end here); -1 for a null image.
    int AddImage(const QImage& image);
    void AddItem(ListBoxExItem item);
    // Copies the first record whose id is the number in `rowText` into `out`;
    // leaves `out` unchanged (and returns false) when there is none.
    bool FindItem(const QString& rowText, ListBoxExItem& out) const;
    // Shows the group's members below its row `groupRow` / removes them; the caller's
    // record carries the new flags afterwards.
    void ExpandGroup(ListBoxExItem& group, int groupRow);
    void CollapseGroup(ListBoxExItem& group, int groupRow);
    // Reloads the avatars of members still on the default avatar that have a picture path.
    void LoadAvatars();
    // Index of the first row at or after `first` whose text is `text`, or -1.
    int FindRow(const QString& text, int first = 0) const;

    // Row heights for a screen height (pixels).
    static int GroupRowHeight(int screenHeight);
    static int MemberRowHeight(int screenHeight);
    void SetScreenHeight(int pixels);

    // A picture squeezed (each side clamped to 32 on its own) and centred in 32x32.
    static QImage FitInto32(const QImage& source);

    const QList<QImage>& Images() const { return images_; }
    const QList<ListBoxExItem>& Records() const { return records_; }
    // Record of a row (by the kind and id the row keeps), or null.
    const ListBoxExItem* RecordForRow(int row) const;
    // Index of the first row at or after `first` showing the record of that kind and id, or -1.
    int FindRecordRow(int kind, int id, int first = 0) const;

    static QColor GroupRowColor() { return QColor(199, 227, 233); }
    static QColor MemberRowColor() { return QColor(230, 243, 245); }
    static QColor SelectedMemberRowColor() { return QColor(252, 234, 162); }

private:
    static constexpr int kKindRole = Qt::UserRole;
    static constexpr int kIdRole = Qt::UserRole + 1;

    ListBoxExItem* StoredGroup(int id);
    void InsertRow(int row, const ListBoxExItem& item);
    void RepaintRow(int row);

    QList<QImage> images_;
    QList<ListBoxExItem> records_;
    int groupHeight_;
    int memberHeight_;
};
