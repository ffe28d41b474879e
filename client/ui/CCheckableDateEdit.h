#pragma once
// A date picker with a tick box: unticked it shows its date greyed and reports no date
// (the show-none date control of the query forms).
#include <QDateTime>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QDateTimeEdit;

class CCheckableDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit CCheckableDateEdit(QWidget* parent = nullptr, bool withTime = false);

    bool IsChecked() const;
    void SetChecked(bool checked);
    void SetDateTime(const QDateTime& when);
    QDateTime DateTime() const;
    // The date as seconds since 1970 (local); false while unticked.
    bool GetTime(std::int64_t& out) const;
    // The label beside the picker, as the accessible name of its tick box and its edit.
    void SetAccessibleLabel(const QString& label);
    QDateTimeEdit* Editor() const { return edit_; }
    QCheckBox* CheckBox() const { return check_; }

signals:
    void changed();

private:
    QCheckBox* check_;
    QDateTimeEdit* edit_;
};
